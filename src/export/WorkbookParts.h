#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The parts of an Excel workbook package (.xlsx) around its one worksheet: what each part is,
// how they refer to each other, the workbook with the sheet's name and filter, the cell
// styles the sheet uses, and the document's dates.
namespace WorkbookParts {

// The cell styles of styles(), by their index in the sheet's "s" attribute.
enum Style { Plain = 0, Bold = 1, Date = 2, Amount = 3, BoldAmount = 4 };

inline constexpr char kSheetPath[] = "xl/worksheets/sheet1.xml";

// The sheet's name as a workbook accepts it: the name itself when valid, else "Foglio1".
QString sheetName(const QString& wanted);

QByteArray contentTypes();
QByteArray packageRelations();
QByteArray workbookRelations();
// `filterRange` as "$A$1:$C$10".
QByteArray workbook(const QString& sheetName, const QByteArray& filterRange);
QByteArray styles();
QByteArray coreProperties(const QDateTime& created);

// `text` with the characters XML gives a meaning written as entities.
QByteArray escaped(const QString& text);

} // namespace WorkbookParts
