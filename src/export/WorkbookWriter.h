#pragma once

#include "export/SpreadsheetWriter.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <string>

// The Excel workbook (.xlsx) of the exports, written through libxlsxwriter in its
// constant-memory mode: each row goes to disk as soon as the next one begins.
//
// One sheet, named as the .xls worksheet, with the header row bold, frozen and carrying an
// autofilter over the data, and the columns as wide as in the .xls. Cells are taken as the
// .xls writer takes them (blanks and control characters at the ends left out) and become:
// - in a date column, a real date shown as dd/mm/yyyy when the text is such a date;
// - in an amount column, a number with two decimals when the text is one ("150", "10,50");
//   the workbook then ends with a row "Totale" holding the sum of the column's amounts;
// - anything else a string cell of exactly the text: nothing is ever read as a formula.
class WorkbookDocument
{
public:
    // Starts the workbook in a temporary folder; nothing is written at `path` until save().
    WorkbookDocument(const QString& sheetName, const QList<SpreadsheetColumn>& columns);
    ~WorkbookDocument();
    WorkbookDocument(const WorkbookDocument&) = delete;
    WorkbookDocument& operator=(const WorkbookDocument&) = delete;

    void beginRow();
    void cell(QStringView text);
    // A cell of Windows-1252 text, already trimmed, as an archive holds it.
    void cellCp1252(QByteArrayView text);
    void endRow();

    // Completes the workbook and replaces the file at `path` whole with it (AtomicFile);
    // false when it cannot be written, which leaves the old file as it was.
    bool save(const QString& path);

private:
    struct State;
    void write(quint16 column, const std::string& utf8); // a string cell of the current row

    std::unique_ptr<State> m_state;
};

namespace WorkbookWriter {

bool write(const QString& path, const QString& sheetName,
           const QList<SpreadsheetColumn>& columns, const QList<QStringList>& rows);

} // namespace WorkbookWriter
