#pragma once

#include "export/SpreadsheetWriter.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

// The Excel workbook (.xlsx) of the exports. The sheet's markup is made piece by piece and
// each piece compressed while the next rows are written, so memory follows the compressed
// size, not the sheet's; the finished file replaces the old one whole.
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
    // Starts the workbook that save() puts at `path`; until then the file there is untouched.
    WorkbookDocument(const QString& path, const QString& sheetName,
                     const QList<SpreadsheetColumn>& columns);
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
    bool save();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

namespace WorkbookWriter {

bool write(const QString& path, const QString& sheetName,
           const QList<SpreadsheetColumn>& columns, const QList<QStringList>& rows);

} // namespace WorkbookWriter
