// Preview and print of templates through the platform services, and the list windows' print.

#include "PageMeasure.h"

#include "print/ListPrint.h"
#include "print/ReportOutput.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace PageMeasure;

namespace {

// One pixel at 96 per inch: text sits 2 px in from the sides and 1 px down from the top
// of its box; lines and outlines are 1 px wide.
constexpr double OnePx = 25.4 / 96;

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Riga %1").arg(i, 3, 10, QChar(u'0'));
    return lines;
}

QStringList wordsOf(const QList<PdfPage>& pages)
{
    QStringList words;
    for (const PdfPage& page : pages) {
        for (const Word& word : page.words)
            words << word.text;
    }
    return words;
}

} // namespace

class TestReportOutput : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestServices> m_services;

    QString pdfPath(const QString& name) const { return m_dir->filePath(name); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_services = std::make_unique<TestServices>();
        m_services->todayIs = QDate(2024, 3, 5);
    }
    void cleanup()
    {
        m_services.reset();
        m_dir.reset();
    }

    // Cancelling the print dialog prints nothing and says nothing.
    void cancelledPrintDoesNothing()
    {
        printList(nullptr, QStringLiteral("Riepilogo ricevute di pagamento"), numberedLines(3));
        QCOMPARE(m_services->printDialogs, 1);
        QVERIFY(m_services->messages.isEmpty());
        QCOMPARE(m_services->previews, 0);
        QVERIFY(QDir(m_dir->path()).isEmpty());
    }

    // The printed list lands on landscape A4 exactly where the template places it.
    void printedListLandsWhereTheTemplateSays()
    {
        m_services->printToPdf = pdfPath(QStringLiteral("list.pdf"));
        printList(nullptr, QStringLiteral("Riepilogo schede studenti in archivio"),
                  {QStringLiteral("ROSSI MARIO"), QStringLiteral("BIANCHI ANNA")});
        QCOMPARE(m_services->printDialogs, 1);
        QVERIFY(m_services->messages.isEmpty());

        const QList<PdfPage> pdf = readPdf(m_services->printToPdf);
        QCOMPARE(pdf.size(), 1);
        const double tolerance = 0.3;
        QCOMPARE_LE(std::abs(pdf[0].size.width() - 297), 0.5);
        QCOMPARE_LE(std::abs(pdf[0].size.height() - 210), 0.5);

        // Title: centred in its box at (10 + 2, 10 + 1), 273 mm wide, 1 px below its top.
        const QList<Word>& words = pdf[0].words;
        QCOMPARE(words.first().text, QStringLiteral("Riepilogo"));
        const double titleMiddle = (words[0].rect.left() + words[4].rect.right()) / 2;
        QCOMPARE_LE(std::abs(titleMiddle - (12 + 273.0 / 2)), tolerance);
        QCOMPARE_LE(std::abs(words[0].rect.top() - (11 + OnePx)), tolerance);

        // Lines: from (10 + 3, 10 + 8), 2 px in and 1 px down, one every 12.822 px.
        const QList<Word> rossi = pdf[0].find(QStringLiteral("ROSSI"));
        const QList<Word> bianchi = pdf[0].find(QStringLiteral("BIANCHI"));
        QCOMPARE(rossi.size(), 1);
        QCOMPARE(bianchi.size(), 1);
        QCOMPARE_LE(std::abs(rossi[0].rect.left() - (13 + 2 * OnePx)), tolerance);
        QCOMPARE_LE(std::abs(rossi[0].rect.top() - (18 + OnePx)), tolerance);
        QCOMPARE_LE(std::abs(bianchi[0].rect.left() - rossi[0].rect.left()), tolerance);
        QCOMPARE_LE(std::abs(bianchi[0].rect.top() - rossi[0].rect.top() - 3.3925), tolerance);

        // Footer: its band right under the data band (2 lines + 10 px), text 2 mm lower.
        const QList<Word> date = pdf[0].find(QStringLiteral("05/03/2024"));
        QCOMPARE(date.size(), 1);
        const double footerTop = 18 + 2 * 3.3925 + 2.6458;
        QCOMPARE_LE(std::abs(date[0].rect.top() - (footerTop + 2 + OnePx)), tolerance);
        const QList<Word> stampa = pdf[0].find(QStringLiteral("Stampa"));
        QCOMPARE(stampa.size(), 1);
        const double footerMiddle = (stampa[0].rect.left() + date[0].rect.right()) / 2;
        QCOMPARE_LE(std::abs(footerMiddle - (13 + 272.0 / 2)), tolerance);
    }

    // The trial list ends with 26 hyphens and the total after the label and six blanks.
    void trialTotalClosesTheList()
    {
        m_services->printToPdf = pdfPath(QStringLiteral("trials.pdf"));
        printList(nullptr, QStringLiteral("Prove sostenute da ROSSI MARIO"), {},
                  QStringLiteral("  0 "));
        const QList<PdfPage> pdf = readPdf(m_services->printToPdf);
        QCOMPARE(pdf.size(), 1);
        QCOMPARE(wordsOf(pdf), QStringList({"Prove", "sostenute", "da", "ROSSI", "MARIO",
                                            QString(26, u'-'), "TOTALE", "PROVE:", "0", "Stampa",
                                            "eseguita", "in", "data", "05/03/2024"}));
        const Word hyphens = pdf[0].find(QString(26, u'-')).first();
        const Word label = pdf[0].find(QStringLiteral("TOTALE")).first();
        const Word count = pdf[0].find(QStringLiteral("0")).first();
        QCOMPARE_LE(std::abs(label.rect.top() - hyphens.rect.top() - 3.3925), 0.3);
        // Monospaced: "0" is the 20th character of "TOTALE PROVE:      0".
        const double charWidth = hyphens.rect.width() / 26;
        QCOMPARE_LE(std::abs(count.rect.left() - (label.rect.left() + 19 * charWidth)), 0.3);
    }

    // A long list goes over two pages with every line once; the print uses the pages
    // prepared last.
    void longListPrintsEveryLineOnce()
    {
        m_services->printToPdf = pdfPath(QStringLiteral("long.pdf"));
        ReportTemplate frxReport = ListReport::makeTemplate();
        printList(nullptr, frxReport, QStringLiteral("Riepilogo"), numberedLines(100));
        const QList<PdfPage> pdf = readPdf(m_services->printToPdf);
        QCOMPARE(pdf.size(), 2);
        const QStringList words = wordsOf(pdf);
        for (int i = 1; i <= 100; ++i)
            QCOMPARE(words.count(QStringLiteral("%1").arg(i, 3, 10, QChar(u'0'))), 1);
        QCOMPARE(words.count(QStringLiteral("05/03/2024")), 1);
        QCOMPARE(pdf[1].words.last().text, QStringLiteral("05/03/2024"));
    }

    // The preview prepares again, so it shows the values set since the last preparation, and
    // its printer has the template's paper.
    void previewPreparesAgain()
    {
        m_services->printToPdf = pdfPath(QStringLiteral("preview.pdf"));
        ReportTemplate frxReport = ListReport::makeTemplate();
        ListReport::fill(frxReport, QStringLiteral("Prima"), numberedLines(1));
        frxReport.PrepareReport(QDate(2000, 1, 1));
        ListReport::fill(frxReport, QStringLiteral("Seconda"), numberedLines(60));
        ShowReport(nullptr, frxReport);
        QCOMPARE(m_services->previews, 1);
        QCOMPARE(m_services->printDialogs, 0);
        const QList<PdfPage> pdf = readPdf(m_services->printToPdf);
        QCOMPARE(pdf.size(), 2);
        QCOMPARE_LE(std::abs(pdf[0].size.width() - 297), 0.5);
        const QStringList words = wordsOf(pdf);
        QCOMPARE(words.first(), QStringLiteral("Seconda"));
        QCOMPARE(words.count(QStringLiteral("Riga")), 60);
        QCOMPARE(words.last(), QStringLiteral("05/03/2024"));
    }

    // Page objects of a portrait template print at their place plus the margins.
    void printedPageObjectsFollowTheMargins()
    {
        m_services->printToPdf = pdfPath(QStringLiteral("card.pdf"));
        ReportTemplate report(QStringLiteral("Tesserino"));
        report.page().addMemo(QStringLiteral("txtTesserato"), {40.00, 25.00, 55.00, 4.00},
                              QStringLiteral("ROSSI"), {.font = {.size = 9, .bold = true}});
        report.page().setTopMargin(5);
        report.page().setLeftMargin(-3);
        report.PrepareReport(m_services->todayIs);
        Print(nullptr, report);
        const QList<PdfPage> pdf = readPdf(m_services->printToPdf);
        QCOMPARE(pdf.size(), 1);
        QCOMPARE_LE(std::abs(pdf[0].size.width() - 210), 0.5);
        const QList<Word> name = pdf[0].find(QStringLiteral("ROSSI"));
        QCOMPARE(name.size(), 1);
        QCOMPARE_LE(std::abs(name[0].rect.left() - (37 + 2 * OnePx)), 0.3);
        QCOMPARE_LE(std::abs(name[0].rect.top() - (30 + OnePx)), 0.3);
    }

    // A printer that cannot take the document raises PrintError to the caller; no message.
    void printingFailureIsRaised()
    {
        m_services->printToPdf = pdfPath(QStringLiteral("missing-folder/list.pdf"));
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QVERIFY_THROWS_EXCEPTION(PrintError,
                                 printList(nullptr, QStringLiteral("Riepilogo"), numberedLines(2)));
        QVERIFY(m_services->messages.isEmpty());
        ReportTemplate frxReport = ListReport::makeTemplate();
        QVERIFY_THROWS_EXCEPTION(PrintError, ShowReport(nullptr, frxReport));
    }
};

QTEST_MAIN(TestReportOutput)
#include "tst_report_output.moc"
