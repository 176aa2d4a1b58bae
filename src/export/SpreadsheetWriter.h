#pragma once

#include "export/ByteBuffer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The spreadsheet file of the exports: an HTML table with the Office spreadsheet namespaces,
// saved under a .xls name, in Windows-1252 and all on one line.
//
// Every cell reaches a spreadsheet program as exactly its text:
// - "&", "<" and ">" are written as entities, a character outside Windows-1252 and a control
//   character (a line break inside a field) as a numeric character reference, and a blank
//   that follows another blank as "&#32;", which HTML readers do not fold into the first;
// - a cell that a spreadsheet program could read as a number, a date or a formula (it holds
//   a digit, or starts with "=", "+", "-" or "@") carries the text format, in the attribute
//   LibreOffice reads (sdnum) and in the style other spreadsheet programs read.
// What a column's cells hold. The .xls keeps every cell as text; the workbook (.xlsx) writes
// dates and amounts as such.
enum class CellKind { Text, Date, Amount };

struct SpreadsheetColumn
{
    QString title;
    int width;
    CellKind kind = CellKind::Text;
};

// Builds the document piece by piece: the head and the header row when it is created, then
// the rows one cell at a time.
class SpreadsheetDocument
{
public:
    SpreadsheetDocument(const QString& sheetName, const QList<SpreadsheetColumn>& columns,
                        qsizetype expectedSize = 0);

    void beginRow();
    // A cell of any text; blanks and control characters at its ends are left out.
    void cell(QStringView text);
    // A cell of Windows-1252 text, already trimmed, as an archive holds it.
    void cellCp1252(QByteArrayView text);
    void endRow();

    // The complete document; the builder is empty afterwards.
    QByteArray finish();

private:
    ByteBuffer m_out;
};

namespace SpreadsheetWriter {

QByteArray document(const QString& sheetName, const QList<SpreadsheetColumn>& columns,
                    const QList<QStringList>& rows);

// Replaces the file at `path` whole with `document` (a temporary file beside it renamed over
// it once complete); false when it cannot be written, which leaves the old file as it was.
bool write(const QString& path, const QByteArray& document);

} // namespace SpreadsheetWriter
