// The spreadsheet file written by the exports.

#include "common/Cp1252.h"
#include "export/SpreadsheetWriter.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

class TestSpreadsheetWriter : public QObject
{
    Q_OBJECT

private slots:
    void wholeDocument();
    void cellsShowExactlyTheirText_data();
    void cellsShowExactlyTheirText();
    void emptyArchiveGivesHeaderAlone();
    void writesFileAndReportsFailure();
};

// Checks the exact bytes for two columns and two rows. Header cells come out bold with their
// widths. The data cell " 1 " loses its edge spaces. The euro sign becomes its single Windows-1252
// byte. The one-cell row {"2"} is still padded to two cells, and the padding cell gets the plain
// style with no text format.
void TestSpreadsheetWriter::wholeDocument()
{
    const QByteArray document = SpreadsheetWriter::document(
        u"Riepilogo Ricevute"_qs, {{u"Ricevuta n."_qs, 200}, {u"Totale: €"_qs, 200}},
        {{u" 1 "_qs, u"150,00"_qs}, {u"2"_qs}});
    // The expected document is one line with no line breaks; any change to markup, attributes or
    // their order breaks this comparison.
    const QByteArray expected =
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
        "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
        "<!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
        "<x:Name>Riepilogo Ricevute</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane>"
        "<x:Number>1</x:Number><x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes>"
        "<x:ProtectContents>False</x:ProtectContents><x:ProtectObjects>False</x:ProtectObjects>"
        "<x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions></x:ExcelWorksheet>"
        "</x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head><body><table x:str>"
        "<tr><td style=\"text-align: left; font-weight: bold;\" width=200>Ricevuta n.</td>"
        "<td style=\"text-align: left; font-weight: bold;\" width=200>Totale: \x80</td></tr>"
        "<tr><td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1033;0;@\">1</td>"
        "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1033;0;@\">150,00</td></tr>"
        "<tr><td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1033;0;@\">2</td>"
        "<td style=\"text-align: left;\"></td></tr>"
        "</table></body></html>";
    QCOMPARE(document, expected);
}

// Each row gives a cell's text, the bytes expected between the td tags, and whether the cell gets
// the text-format style. Digits, dates, amounts, a leading =, + or -, a leading @, and repeated
// blanks get that style. Ordinary words, accents, markup and the empty cell do not.
void TestSpreadsheetWriter::cellsShowExactlyTheirText_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("keptAsText");
    QTest::newRow("accents") << u"Città è"_qs << QByteArray("Citt\xE0 \xE8") << false;
    QTest::newRow("markup") << u"<b>A & B</b>"_qs << QByteArray("&lt;b&gt;A &amp; B&lt;/b&gt;")
                            << false;
    QTest::newRow("entity-looking text") << u"&amp;"_qs << QByteArray("&amp;amp;") << false;
    // Characters outside Windows-1252 become decimal character references; the emoji, a surrogate
    // pair in QString, must give one reference for its code point, not two.
    QTest::newRow("outside the code page") << u"neve ☃"_qs << QByteArray("neve &#9731;") << false;
    QTest::newRow("outside the basic plane") << u"😀"_qs << QByteArray("&#128512;") << false;
    // CR and LF become references, so the document never holds a raw line break.
    QTest::newRow("line break inside") << u"riga\r\nriga"_qs << QByteArray("riga&#13;&#10;riga")
                                       << false;
    // In a run of blanks the first stays a space and each one after it becomes &#32;, so "Via
    // Roma   1" keeps all five spaces.
    QTest::newRow("blanks in a row") << u"Via  Roma   1"_qs
                                     << QByteArray("Via &#32;Roma &#32;&#32;1") << true;
    QTest::newRow("postcode") << u"00184"_qs << QByteArray("00184") << true;
    QTest::newRow("amount") << u"150,00"_qs << QByteArray("150,00") << true;
    QTest::newRow("date") << u"12/03/2024"_qs << QByteArray("12/03/2024") << true;
    QTest::newRow("formula") << u"=SOMMA(A1)"_qs << QByteArray("=SOMMA(A1)") << true;
    QTest::newRow("plus") << u"+Rossi"_qs << QByteArray("+Rossi") << true;
    QTest::newRow("minus") << u"-x"_qs << QByteArray("-x") << true;
    QTest::newRow("at") << u"@casa"_qs << QByteArray("@casa") << true;
    QTest::newRow("name") << u"Rossi Mario"_qs << QByteArray("Rossi Mario") << false;
    QTest::newRow("e-mail") << u"mario@rossi.it"_qs << QByteArray("mario@rossi.it") << false;
    QTest::newRow("empty") << QString() << QByteArray() << false;
}

// Builds a one-column sheet holding the cell alone. It then expects that cell's whole td, style
// included, somewhere in the document.
void TestSpreadsheetWriter::cellsShowExactlyTheirText()
{
    QFETCH(QString, cell);
    QFETCH(QByteArray, written);
    QFETCH(bool, keptAsText);
    const QByteArray plain = "<td style=\"text-align: left;\">";
    const QByteArray text =
        "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1033;0;@\">";
    const QByteArray expected = (keptAsText ? text : plain) + written + "</td>";

    const QByteArray document =
        SpreadsheetWriter::document(u"Foglio"_qs, {{u"Note"_qs, 400}}, {{cell}});
    // On failure the whole document is printed, to show what the cell became.
    QVERIFY2(document.contains(expected), document);
    QVERIFY(!document.contains('\n') && !document.contains('\r'));

    // Archive text, handed over as the Windows-1252 bytes it is stored in, gives the same.
    bool lossless = false;
    // Only texts that fit Windows-1252 can take the byte path. The lossless flag reports that, so
    // rows such as the snowman or the emoji skip the comparison below.
    const QByteArray stored = Cp1252::encode(cell, &lossless);
    if (lossless) {
        // Same sheet built cell by cell: beginRow, cellCp1252, endRow, then finish. Its bytes must
        // equal the QString path's, so both paths must escape and pick styles the same way.
        SpreadsheetDocument fromBytes(u"Foglio"_qs, {{u"Note"_qs, 400}});
        fromBytes.beginRow();
        fromBytes.cellCp1252(stored);
        fromBytes.endRow();
        QCOMPARE(fromBytes.finish(), document);
    }
}

// With no rows there is exactly one tr, the header, with its two bold cells. The table closes
// right after the last header cell, and à is written as its Windows-1252 byte.
void TestSpreadsheetWriter::emptyArchiveGivesHeaderAlone()
{
    const QByteArray document = SpreadsheetWriter::document(
        u"Archivio Studenti"_qs, {{u"Cognome e nome"_qs, 250}, {u"Esercente potestà"_qs, 350}}, {});
    QCOMPARE(document.count("<tr>"), 1);
    QCOMPARE(document.count("font-weight: bold;"), 2);
    QVERIFY(document.contains("width=350>Esercente potest\xE0</td></tr></table></body></html>"));
    QVERIFY(!document.contains('\n') && !document.contains('\r'));
}

// The existing file is longer than the new document, so an exact byte match shows the old tail was
// not left behind.
void TestSpreadsheetWriter::writesFileAndReportsFailure()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Archivio_Studenti.xls");
    QVERIFY(TestFiles::put(path, "old content that is longer than nothing"));
    const QByteArray document =
        SpreadsheetWriter::document(u"S"_qs, {{u"N"_qs, 200}}, {{u"x"_qs}});
    QVERIFY(SpreadsheetWriter::write(path, document));
    QCOMPARE(TestFiles::bytes(path), document);
    // A path inside a directory that does not exist makes write return false.
    QVERIFY(!SpreadsheetWriter::write(dir.filePath("missing/file.xls"), document));
}

QTEST_GUILESS_MAIN(TestSpreadsheetWriter)
#include "tst_spreadsheet_writer.moc"
