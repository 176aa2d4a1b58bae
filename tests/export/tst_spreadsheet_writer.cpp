// The spreadsheet file written by the exports.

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

void TestSpreadsheetWriter::wholeDocument()
{
    const QByteArray document = SpreadsheetWriter::document(
        u"Riepilogo Ricevute"_qs, {{u"Ricevuta n."_qs, 200}, {u"Totale: €"_qs, 200}},
        {{u" 1 "_qs, u"150,00"_qs}, {u"2"_qs}});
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
        "<tr><td style=\"text-align: left;\">1</td><td style=\"text-align: left;\">150,00</td></tr>"
        "<tr><td style=\"text-align: left;\">2</td><td style=\"text-align: left;\"></td></tr>"
        "</table></body></html>";
    QCOMPARE(document, expected);
}

void TestSpreadsheetWriter::cellsShowExactlyTheirText_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("accents") << u"Città è"_qs << QByteArray("Citt\xE0 \xE8");
    QTest::newRow("markup") << u"<b>A & B</b>"_qs << QByteArray("&lt;b&gt;A &amp; B&lt;/b&gt;");
    QTest::newRow("entity-looking text") << u"&amp;"_qs << QByteArray("&amp;amp;");
    QTest::newRow("outside the code page") << u"neve ☃"_qs << QByteArray("neve &#9731;");
    QTest::newRow("outside the basic plane") << u"😀"_qs << QByteArray("&#128512;");
    QTest::newRow("line break inside") << u"riga\r\nriga"_qs << QByteArray("riga\r\nriga");
}

void TestSpreadsheetWriter::cellsShowExactlyTheirText()
{
    QFETCH(QString, cell);
    QFETCH(QByteArray, written);
    const QByteArray document =
        SpreadsheetWriter::document(u"Foglio"_qs, {{u"Note"_qs, 400}}, {{cell}});
    QVERIFY2(document.contains("<td style=\"text-align: left;\">" + written + "</td>"), document);
}

void TestSpreadsheetWriter::emptyArchiveGivesHeaderAlone()
{
    const QByteArray document = SpreadsheetWriter::document(
        u"Archivio Studenti"_qs, {{u"Cognome e nome"_qs, 250}, {u"Esercente potestà"_qs, 350}}, {});
    QCOMPARE(document.count("<tr>"), 1);
    QCOMPARE(document.count("font-weight: bold;"), 2);
    QVERIFY(document.contains("width=350>Esercente potest\xE0</td></tr></table></body></html>"));
    QVERIFY(!document.contains('\n') && !document.contains('\r'));
}

void TestSpreadsheetWriter::writesFileAndReportsFailure()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Archivio_Studenti.xls");
    QVERIFY(TestFiles::put(path, "old content that is longer than nothing"));
    const QList<SpreadsheetColumn> columns{{u"N"_qs, 200}};
    QVERIFY(SpreadsheetWriter::write(path, u"S"_qs, columns, {{u"x"_qs}}));
    QCOMPARE(TestFiles::bytes(path), SpreadsheetWriter::document(u"S"_qs, columns, {{u"x"_qs}}));
    QVERIFY(!SpreadsheetWriter::write(dir.filePath("missing/file.xls"), u"S"_qs, columns, {}));
}

QTEST_GUILESS_MAIN(TestSpreadsheetWriter)
#include "tst_spreadsheet_writer.moc"
