// The Excel workbook written by the exports, read back by LibreOffice Calc.

#include "export/CalcSheet.h"
#include "export/WorkbookWriter.h"
#include "support/FullDisk.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A text in a column of some kind, and the cell LibreOffice must find.
struct Case
{
    // Its integer value is used as the column index, so the test relies on Text, Date and Amount
    // being 0, 1 and 2, matching the column order built below.
    CellKind kind;
    QString written;
    // The value type LibreOffice reports: "string", "date" or "float", or empty when no cell is
    // found at all.
    QString type;
    // The stored value: an ISO date or a number with a dot as decimal point; empty for strings.
    QString value;
    // The text LibreOffice shows for the cell, after its own formatting.
    QString shown;
};

// Text cells never turn into numbers, dates, booleans, percentages or formulas. Edge blanks and
// tabs are dropped, but inner runs of spaces stay. CRLF comes back as LF. Date cells become dates
// only for two-digit dd/mm/yyyy days that exist, from 01/03/1900 on. Amount cells accept a comma
// decimal with no thousands dot, and are shown Italian style with two decimals. Any other date or
// amount text stays a string as typed.
const QList<Case> kCases = {
    // text columns: every text stays exactly itself
    {CellKind::Text, u"00184"_qs, u"string"_qs, {}, u"00184"_qs},
    {CellKind::Text, u"=1+1"_qs, u"string"_qs, {}, u"=1+1"_qs},
    {CellKind::Text, u"=SOMMA(A1:A2)"_qs, u"string"_qs, {}, u"=SOMMA(A1:A2)"_qs},
    {CellKind::Text, u"<b>Rossi & C.</b>"_qs, u"string"_qs, {}, u"<b>Rossi & C.</b>"_qs},
    {CellKind::Text, u"&amp;"_qs, u"string"_qs, {}, u"&amp;"_qs},
    {CellKind::Text, u"Città è più"_qs, u"string"_qs, {}, u"Città è più"_qs},
    {CellKind::Text, u"€ 5"_qs, u"string"_qs, {}, u"€ 5"_qs},
    {CellKind::Text, u"neve ☃ 😀"_qs, u"string"_qs, {}, u"neve ☃ 😀"_qs},
    {CellKind::Text, u"12/03/2024"_qs, u"string"_qs, {}, u"12/03/2024"_qs},
    {CellKind::Text, u"150,00"_qs, u"string"_qs, {}, u"150,00"_qs},
    {CellKind::Text, u"-3"_qs, u"string"_qs, {}, u"-3"_qs},
    {CellKind::Text, u"+39 333 1234567"_qs, u"string"_qs, {}, u"+39 333 1234567"_qs},
    {CellKind::Text, u"1e5"_qs, u"string"_qs, {}, u"1e5"_qs},
    {CellKind::Text, u"50%"_qs, u"string"_qs, {}, u"50%"_qs},
    {CellKind::Text, u"VERO"_qs, u"string"_qs, {}, u"VERO"_qs},
    {CellKind::Text, u"3:30"_qs, u"string"_qs, {}, u"3:30"_qs},
    {CellKind::Text, u"@casa"_qs, u"string"_qs, {}, u"@casa"_qs},
    {CellKind::Text, u"Via  Roma   1"_qs, u"string"_qs, {}, u"Via  Roma   1"_qs},
    {CellKind::Text, u"  ai bordi \t"_qs, u"string"_qs, {}, u"ai bordi"_qs},
    // texts that read like the workbook's character codes stay as typed
    {CellKind::Text, u"_x0041_ e _x00e8_"_qs, u"string"_qs, {}, u"_x0041_ e _x00e8_"_qs},
    {CellKind::Text, u"_x_ _x12_ __x0041__"_qs, u"string"_qs, {}, u"_x_ _x12_ __x0041__"_qs},
    {CellKind::Text, u"riga uno\r\nriga due"_qs, u"string"_qs, {}, u"riga uno\nriga due"_qs},
    // a control character cannot be in XML: the file stays readable and only it is not shown
    {CellKind::Text, u"a\tb\u0001c"_qs, u"string"_qs, {}, u"a\tbc"_qs},
    {CellKind::Text, QString(), {}, {}, {}},
    // date columns: real dates where the text is one, as dd/mm/yyyy
    {CellKind::Date, u"12/03/2024"_qs, u"date"_qs, u"2024-03-12"_qs, u"12/03/2024"_qs},
    {CellKind::Date, u"29/02/2024"_qs, u"date"_qs, u"2024-02-29"_qs, u"29/02/2024"_qs},
    {CellKind::Date, u"01/03/1900"_qs, u"date"_qs, u"1900-03-01"_qs, u"01/03/1900"_qs},
    {CellKind::Date, u"28/02/1900"_qs, u"string"_qs, {}, u"28/02/1900"_qs},
    {CellKind::Date, u"31/12/1899"_qs, u"string"_qs, {}, u"31/12/1899"_qs},
    {CellKind::Date, u"31/02/2024"_qs, u"string"_qs, {}, u"31/02/2024"_qs},
    {CellKind::Date, u"1/2/2001"_qs, u"string"_qs, {}, u"1/2/2001"_qs},
    {CellKind::Date, u"12-03-2024"_qs, u"string"_qs, {}, u"12-03-2024"_qs},
    {CellKind::Date, u"=1+1"_qs, u"string"_qs, {}, u"=1+1"_qs},
    // amount columns: numbers with two decimals, the Italian way
    {CellKind::Amount, u"10,50"_qs, u"float"_qs, u"10.5"_qs, u"10,50"_qs},
    {CellKind::Amount, u"150"_qs, u"float"_qs, u"150"_qs, u"150,00"_qs},
    {CellKind::Amount, u"1234,5"_qs, u"float"_qs, u"1234.5"_qs, u"1.234,50"_qs},
    {CellKind::Amount, u"-3,25"_qs, u"float"_qs, u"-3.25"_qs, u"-3,25"_qs},
    {CellKind::Amount, u"1.234,5"_qs, u"string"_qs, {}, u"1.234,5"_qs},
    {CellKind::Amount, u"dieci"_qs, u"string"_qs, {}, u"dieci"_qs},
    {CellKind::Amount, u"=1+1"_qs, u"string"_qs, {}, u"=1+1"_qs},
};

// Names the case's column kind in failure messages only.
QString kindName(CellKind kind)
{
    return kind == CellKind::Date ? u"date"_qs : kind == CellKind::Amount ? u"amount"_qs : u"text"_qs;
}

} // namespace

class TestWorkbookWriter : public QObject
{
    Q_OBJECT

private slots:
    void libreOfficeReadsEveryCell();
    void emptyArchiveGivesHeaderAndZeroTotal();
    void largeSheetReadsBackWhole();
    void failureKeepsThePreviousFile();
    void fullDiskKeepsThePreviousFile();
};

// One workbook of three columns (text, date, amount); each case is one row with its text in
// the column of its kind. LibreOffice finds the sheet, the header, every cell's type, value
// and shown text, the autofilter over header and data, and the total under the amounts.
void TestWorkbookWriter::libreOfficeReadsEveryCell()
{
    // CalcSheet::soffice gives an empty path when LibreOffice is not found; the test is then
    // skipped instead of failing.
    if (CalcSheet::soffice().isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: tools/install-deps installs it");
    // The header " Testo " keeps its edge blanks when read back, unlike data cells, so header text
    // is not trimmed.
    const QList<SpreadsheetColumn> columns = {{u" Testo "_qs, 400},
                                              {u"Data"_qs, 200, CellKind::Date},
                                              {u"Totale: €"_qs, 200, CellKind::Amount}};
    QList<QStringList> rows;
    double sum = 0;
    for (const Case& c : kCases) {
        // Three empty strings; only the case's own column is filled.
        QStringList row(3);
        row[int(c.kind)] = c.written;
        rows << row;
        // Only amounts expected as floats count toward the total. Strings such as "dieci" or
        // "1.234,5" do not, so the sum is 10.5 + 150 + 1234.5 - 3.25 = 1391.75.
        if (c.kind == CellKind::Amount && c.type == u"float")
            sum += c.value.toDouble();
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Ricevute_2024.xlsx"_qs);
    QVERIFY(WorkbookWriter::write(path, u"Riepilogo Ricevute"_qs, columns, rows));

    QString error;
    const QList<CalcSheet::Sheet> sheets = CalcSheet::read({path}, &error);
    QVERIFY2(sheets.size() == 1, qPrintable(error));
    const CalcSheet::Sheet& sheet = sheets[0];
    QCOMPARE(sheet.name, u"Riepilogo Ricevute"_qs);
    // One header row, one row per case and one total row: with the 40 cases, 42 rows.
    QCOMPARE(sheet.rows.size(), 1 + kCases.size() + 1);
    QStringList header;
    for (const CalcSheet::Cell& cell : sheet.rows[0])
        header << cell.text;
    QCOMPARE(header, QStringList({" Testo ", "Data", "Totale: €"}));
    // The autofilter spans the header and the data but not the total row, e.g. A1:C41 for 40
    // cases.
    QCOMPARE(sheet.filterRange, u"A1:C%1"_qs.arg(1 + kCases.size()));

    for (int r = 0; r < kCases.size(); ++r) {
        const Case& c = kCases[r];
        const QList<CalcSheet::Cell>& row = sheet.rows[r + 1];
        // The reader may drop trailing empty cells, so a missing cell is taken as a default Cell.
        // That is what the empty text case expects.
        const CalcSheet::Cell cell = int(c.kind) < row.size() ? row[int(c.kind)] : CalcSheet::Cell{};
        const QByteArray what = (kindName(c.kind) + u": "_qs + c.written).toUtf8();
        QVERIFY2(cell.type == c.type, what + " is " + cell.type.toUtf8());
        QVERIFY2(cell.value == c.value, what + " has value " + cell.value.toUtf8());
        QVERIFY2(cell.text == c.shown, what + " shows " + cell.text.toUtf8());
        // Even "=1+1" must arrive as text, so no data cell may carry a formula.
        QVERIFY2(cell.formula.isEmpty(), what);
        // The cells of the other two columns must stay wholly empty.
        for (int other = 0; other < row.size(); ++other)
            QVERIFY2(other == int(c.kind) || row[other] == CalcSheet::Cell{}, what);
    }

    // The total row has the label in column A, nothing asserted in B, and a float formula in C
    // over the data rows only, from C2 to C41 for 40 cases.
    const QList<CalcSheet::Cell>& total = sheet.rows.last();
    QCOMPARE(total.size(), 3);
    QCOMPARE(total[0].text, u"Totale"_qs);
    QCOMPARE(total[2].type, u"float"_qs);
    QCOMPARE(total[2].formula, u"of:=SUM([.C2:.C%1])"_qs.arg(1 + kCases.size()));
    QCOMPARE(total[2].value.toDouble(), sum);
    // The expected shown total is 1391.75 formatted Italian style with two decimals, "1.391,75".
    // Any no-break space used as a group separator is turned into a dot.
    QCOMPARE(total[2].text, QLocale(QLocale::Italian).toString(sum, 'f', 2).replace(u"\u00a0"_qs, u"."_qs));
}

// No rows: the header, and a total of zero with no formula over an empty range.
void TestWorkbookWriter::emptyArchiveGivesHeaderAndZeroTotal()
{
    // The students sheet has no amount column and gets no total row: one row of two cells. The
    // receipts sheet has one and gets a total row valued 0 with no formula, since there is no data
    // range to sum.
    if (CalcSheet::soffice().isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: tools/install-deps installs it");
    QTemporaryDir dir;
    const QString students = dir.filePath(u"Archivio_Studenti.xlsx"_qs);
    const QString receipts = dir.filePath(u"Ricevute_2023.xlsx"_qs);
    QVERIFY(WorkbookWriter::write(students, u"Archivio Studenti"_qs,
                                  {{u"Cognome e nome"_qs, 250}, {u"Data nascita"_qs, 200, CellKind::Date}}, {}));
    QVERIFY(WorkbookWriter::write(receipts, u"Riepilogo Ricevute"_qs,
                                  {{u"Ricevuta n."_qs, 200}, {u"Totale: €"_qs, 200, CellKind::Amount}}, {}));
    QString error;
    // CalcSheet::read takes several files in one call and returns their sheets in the order of the
    // paths.
    const QList<CalcSheet::Sheet> sheets = CalcSheet::read({students, receipts}, &error);
    QVERIFY2(sheets.size() == 2, qPrintable(error));
    QCOMPARE(sheets[0].rows.size(), 1);
    QCOMPARE(sheets[0].rows[0].size(), 2);
    QCOMPARE(sheets[1].rows.size(), 2);
    QCOMPARE(sheets[1].rows[1][0].text, u"Totale"_qs);
    QCOMPARE(sheets[1].rows[1][1].value, u"0"_qs);
    QVERIFY(sheets[1].rows[1][1].formula.isEmpty());
}

// Rows enough for a sheet of several megabytes, compressed in many pieces: LibreOffice
// reads every row back, the last one and the total included.
void TestWorkbookWriter::largeSheetReadsBackWhole()
{
    if (CalcSheet::soffice().isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: tools/install-deps installs it");
    // 12000 rows of 1,25 make a total of 15000.
    const int count = 12000;
    QList<QStringList> rows;
    for (int r = 1; r <= count; ++r)
        rows << QStringList{u"Studente n. %1 di via Garibaldi & C. à"_qs.arg(r), u"12/03/2024"_qs, u"1,25"_qs};
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Ricevute_2024.xlsx"_qs);
    QVERIFY(WorkbookWriter::write(path, u"Riepilogo Ricevute"_qs,
                                  {{u"Testo"_qs, 400}, {u"Data"_qs, 200, CellKind::Date},
                                   {u"Totale: €"_qs, 200, CellKind::Amount}},
                                  rows));
    QString error;
    const QList<CalcSheet::Sheet> sheets = CalcSheet::read({path}, &error);
    QVERIFY2(sheets.size() == 1, qPrintable(error));
    const QList<QList<CalcSheet::Cell>>& read = sheets[0].rows;
    QCOMPARE(read.size(), 1 + count + 1);
    // Samples every 997th data row, starting at 1. Index r in the read rows is data row r, because
    // row 0 is the header.
    for (int r = 1; r <= count; r += 997) {
        QCOMPARE(read[r][0].text, rows[r - 1][0]);
        QCOMPARE(read[r][1].value, u"2024-03-12"_qs);
    }
    // read[count] is the last data row; read.last() is the total row after it.
    QCOMPARE(read[count][0].text, rows.last()[0]);
    QCOMPARE(read.last()[2].formula, u"of:=SUM([.C2:.C%1])"_qs.arg(1 + count));
    // LibreOffice reports the whole total without decimals.
    QCOMPARE(read.last()[2].value, u"15000"_qs);
    QCOMPARE(sheets[0].filterRange, u"A1:C%1"_qs.arg(1 + count));
}

// A workbook that cannot be saved reports it and leaves the file in its place untouched.
void TestWorkbookWriter::failureKeepsThePreviousFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Archivio_Studenti.xlsx"_qs);
    QVERIFY(TestFiles::put(path, "previous export"));
    // A directory is in the way of the target name, so saving there must fail.
    QVERIFY(QDir().mkdir(dir.filePath(u"cartella.xlsx"_qs)));
    QVERIFY(!WorkbookWriter::write(dir.filePath(u"cartella.xlsx"_qs), u"S"_qs, {{u"N"_qs, 200}}, {{u"x"_qs}}));
    QVERIFY(!WorkbookWriter::write(dir.filePath(u"manca/file.xlsx"_qs), u"S"_qs, {{u"N"_qs, 200}}, {{u"x"_qs}}));
    // Neither failed write touched the earlier file.
    QCOMPARE(TestFiles::bytes(path), "previous export");
    QVERIFY(WorkbookWriter::write(path, u"S"_qs, {{u"N"_qs, 200}}, {{u"x"_qs}}));
    // A successful write replaces it with a ZIP archive, whose local file headers begin with "PK".
    QVERIFY(TestFiles::bytes(path).startsWith("PK"));
}

// A disk that fills up while the sheet is written: the export fails, the previous file stays
// and nothing is left beside it.
void TestWorkbookWriter::fullDiskKeepsThePreviousFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Archivio_Studenti.xlsx"_qs);
    QVERIFY(TestFiles::put(path, "previous export"));
    QList<QStringList> rows;
    // 20000 rows make a workbook several times larger than the 64 KiB limit used below.
    for (int r = 0; r < 20000; ++r)
        rows << QStringList{u"Rossi Mario %1"_qs.arg(r), u"%1 Via Roma"_qs.arg(r * 7919)};
    const QString elsewhere = dir.filePath(u"altrove.xlsx"_qs);
    // A first, unlimited write elsewhere proves the workbook exceeds four times the limit, so the
    // limited write runs out of room partway through. The file is removed so that the final
    // directory listing shows only the earlier export.
    QVERIFY(WorkbookWriter::write(elsewhere, u"Archivio Studenti"_qs, {{u"A"_qs, 200}, {u"B"_qs, 200}}, rows));
    QCOMPARE_GT(QFileInfo(elsewhere).size(), 4 * 64 * 1024);
    QVERIFY(QFile::remove(elsewhere));
    {
        // The braces bound the FileSizeLimit object's lifetime to this one write.
        FileSizeLimit full(64 * 1024);
        QVERIFY(!WorkbookWriter::write(path, u"Archivio Studenti"_qs, {{u"A"_qs, 200}, {u"B"_qs, 200}}, rows));
    }
    QCOMPARE(TestFiles::bytes(path), "previous export");
    // Hidden files are listed too, so a leftover temporary file beside the export would show.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Archivio_Studenti.xlsx"_qs});
}

QTEST_GUILESS_MAIN(TestWorkbookWriter)
#include "tst_workbook_writer.moc"
