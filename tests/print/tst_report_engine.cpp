// The report engine: templates prepared into pages and painted, measured in millimetres on
// images and PDFs; and the list template's page breaks.

#include "PageMeasure.h"

#include "print/ListReport.h"
#include "print/ReportTemplate.h"

#include <QTemporaryDir>
#include <QTest>

#include <set>

using namespace PageMeasure;

namespace {

// One pixel at 96 per inch: text sits 2 px in from the sides and 1 px down from the top
// of its box; lines and outlines are 1 px wide.
constexpr double OnePx = 25.4 / 96;

const QDate Today(2024, 3, 5);
const QColor Red(255, 0, 0);
const QColor Green(0, 160, 0);
const QColor Blue(0, 0, 255);

QImage solid(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QImage renderFirstPage(ReportTemplate& report)
{
    report.PrepareReport(Today);
    return render(report.preparedPages().front());
}

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Riga %1 dati").arg(i, 3, 10, QChar(u'0'));
    return lines;
}

// A word's line: 1-based number of the list line it belongs to, 0 when none.
int lineNumber(const Word& word)
{
    bool ok = false;
    const int number = word.text.toInt(&ok);
    return ok ? number : 0;
}

} // namespace

#define VERIFY_BOX(actual, expected, tolerance)                                                    \
    QVERIFY2(near(actual, expected, tolerance),                                                    \
             qPrintable(describe(actual) + QStringLiteral(" instead of ") + describe(expected)))

class TestReportEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QList<PdfPage> pdfOf(ReportTemplate& report, const QString& name)
    {
        report.PrepareReport(Today);
        const QString path = m_dir.filePath(name);
        if (!writePdf(report.preparedPages(), path))
            return {};
        return readPdf(path);
    }

private slots:
    // Page objects sit at their template place measured from the margin area's corner;
    // raising or lowering the margins moves all of them by the same amount.
    void objectsFollowTheMargins_data()
    {
        QTest::addColumn<QMarginsF>("margins");
        QTest::newRow("no margins") << QMarginsF();
        QTest::newRow("minus 3 mm") << QMarginsF(-3, -3, 0, 0);
        QTest::newRow("fractional") << QMarginsF(5.5, 2.25, 7, 9);
    }
    void objectsFollowTheMargins()
    {
        QFETCH(QMarginsF, margins);
        ReportTemplate report(QStringLiteral("Prova"));
        TemplatePage& page = report.page();
        page.setMargins(margins);
        page.addMemo(QStringLiteral("txtFondo"), {20, 30, 40, 10}, QString(), {.fill = Blue});
        page.addShape(QStringLiteral("shpRiquadro"), {70, 30, 30, 20}, Red, Red);
        page.addPicture(QStringLiteral("imgFoto"), {20, 50, 20, 20})
            .setPicture(solid(10, 10, Green));
        page.addLine(QStringLiteral("lineSotto"), {20, 80, 100, 0});
        page.addLine(QStringLiteral("lineDestra"), {130, 20, 0, 50});

        const QImage image = renderFirstPage(report);
        const QPointF shift(margins.left(), margins.top());
        const double halfLine = OnePx / 2;
        const double tolerance = 0.15;
        VERIFY_BOX(colourBox(image, Blue), QRectF(20, 30, 40, 10).translated(shift), tolerance);
        VERIFY_BOX(colourBox(image, Red),
                   QRectF(70, 30, 30, 20)
                       .translated(shift)
                       .adjusted(-halfLine, -halfLine, halfLine, halfLine),
                   tolerance);
        VERIFY_BOX(colourBox(image, Green), QRectF(20, 50, 20, 20).translated(shift), tolerance);
        VERIFY_BOX(inkBox(image, QRectF(0, 75, 125, 10).translated(shift)),
                   QRectF(20, 80, 100, 0)
                       .translated(shift)
                       .adjusted(-halfLine, -halfLine, halfLine, halfLine),
                   tolerance);
        VERIFY_BOX(inkBox(image, QRectF(125, 15, 10, 60).translated(shift)),
                   QRectF(130, 20, 0, 50)
                       .translated(shift)
                       .adjusted(-halfLine, -halfLine, halfLine, halfLine),
                   tolerance);
    }

    // A picture takes the largest size of its own proportions that fits the box: wide ones
    // fill the width, tall ones the height, tiny ones grow; centred or in the top-left corner.
    void picturesFitTheirBox_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<bool>("centre");
        QTest::addColumn<QRectF>("expected");
        const QRectF box(10, 10, 40, 20);
        QTest::newRow("wide, top-left") << QSize(400, 100) << false << QRectF(10, 10, 40, 10);
        QTest::newRow("wide, centred") << QSize(400, 100) << true << QRectF(10, 15, 40, 10);
        QTest::newRow("tall, top-left") << QSize(50, 200) << false << QRectF(10, 10, 5, 20);
        QTest::newRow("tall, centred") << QSize(50, 200) << true << QRectF(27.5, 10, 5, 20);
        QTest::newRow("tiny, top-left") << QSize(4, 1) << false << QRectF(10, 10, 40, 10);
        QTest::newRow("tiny, centred") << QSize(2, 2) << true << QRectF(20, 10, 20, 20);
        QTest::newRow("same shape") << QSize(80, 40) << false << box;
    }
    void picturesFitTheirBox()
    {
        QFETCH(QSize, pixels);
        QFETCH(bool, centre);
        QFETCH(QRectF, expected);
        ReportTemplate report(QStringLiteral("Prova"));
        report.page()
            .addPicture(QStringLiteral("imgLogo"), {10, 10, 40, 20}, centre)
            .setPicture(solid(pixels.width(), pixels.height(), Green));
        VERIFY_BOX(colourBox(renderFirstPage(report), Green), expected, 0.15);
    }

    // The template keeps its own copy of an assigned bitmap; no bitmap prints nothing.
    void picturesAreCopied()
    {
        ReportTemplate report(QStringLiteral("Prova"));
        QImage bitmap = solid(20, 20, Green);
        report.page().addPicture(QStringLiteral("imgFoto"), {10, 10, 20, 20}).setPicture(bitmap);
        report.page().addPicture(QStringLiteral("imgVuota"), {40, 10, 20, 20});
        bitmap.fill(Red);
        const QImage image = renderFirstPage(report);
        VERIFY_BOX(colourBox(image, Green), QRectF(10, 10, 20, 20), 0.15);
        QVERIFY(colourBox(image, Red).isEmpty());
        QVERIFY(paintBox(image, QRectF(35, 0, 50, 50)).isEmpty());
    }

    void findObjectIgnoresLetterCase_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("found");
        QTest::newRow("page object, lower case") << "txtlingue"
                                                 << "txtLingue";
        QTest::newRow("page object, upper case") << "TXTLINGUE"
                                                 << "txtLingue";
        QTest::newRow("band") << "masterdata"
                              << "MasterData";
        QTest::newRow("object in a band") << "TXTRIEPILOGO"
                                          << "txtRiepilogo";
        QTest::newRow("unknown") << "txtLingua"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void findObjectIgnoresLetterCase()
    {
        QFETCH(QString, asked);
        QFETCH(QString, found);
        ReportTemplate report(QStringLiteral("Prova"));
        report.page().addMemo(QStringLiteral("txtLingue"), {0, 0, 10, 5}, QString());
        report.page()
            .addDataBand(QStringLiteral("MasterData"), 10, true)
            .addMemo(QStringLiteral("txtRiepilogo"), {0, 0, 10, 5}, QString());
        const ReportObject* object = report.FindObject(asked);
        QCOMPARE(object ? object->name() : QString(), found);
    }

    // Text starts 2 px (0.53 mm) inside the box's sides and 1 px (0.26 mm) below its top,
    // or is centred, as its alignment says (positions read back from a PDF).
    void textSitsInsideItsBox_data()
    {
        QTest::addColumn<HAlign>("hAlign");
        QTest::addColumn<VAlign>("vAlign");
        QTest::newRow("left, top") << HAlign::Left << VAlign::Top;
        QTest::newRow("right, top") << HAlign::Right << VAlign::Top;
        QTest::newRow("centre, centre") << HAlign::Centre << VAlign::Centre;
    }
    void textSitsInsideItsBox()
    {
        QFETCH(HAlign, hAlign);
        QFETCH(VAlign, vAlign);
        const QRectF boxRect(30, 40, 120, 12);
        ReportTemplate report(QStringLiteral("Prova"));
        report.page().addMemo(QStringLiteral("txtProva"), boxRect, QStringLiteral("Prova"),
                              {.font = {.size = 12}, .hAlign = hAlign, .vAlign = vAlign});
        const QList<PdfPage> pdf = pdfOf(report, QStringLiteral("inset.pdf"));
        QCOMPARE(pdf.size(), 1);
        const QList<Word> words = pdf[0].find(QStringLiteral("Prova"));
        QCOMPARE(words.size(), 1);
        const QRectF word = words[0].rect;
        const QRectF inner = boxRect.adjusted(2 * OnePx, OnePx, -2 * OnePx, 0);
        const double tolerance = 0.1;
        switch (hAlign) {
        case HAlign::Left:
            QCOMPARE_LE(std::abs(word.left() - inner.left()), tolerance);
            break;
        case HAlign::Right:
            QCOMPARE_LE(std::abs(word.right() - inner.right()), tolerance);
            break;
        case HAlign::Centre:
            QCOMPARE_LE(std::abs(word.center().x() - inner.center().x()), tolerance);
            break;
        }
        if (vAlign == VAlign::Top)
            QCOMPARE_LE(std::abs(word.top() - inner.top()), tolerance);
        else
            QCOMPARE_LE(std::abs(word.center().y() - inner.center().y()), tolerance);
    }

    // Nothing of a text prints outside its box: a long line is cut at the right edge, lines
    // below the box are cut at its bottom.
    void textIsClippedToItsBox_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<HAlign>("hAlign");
        // Underscores join into one bar, so the ink shows exactly where the text is cut.
        const QString longLine(120, u'_');
        QTest::newRow("long line, left") << QStringList{longLine} << HAlign::Left;
        QTest::newRow("long line, right") << QStringList{longLine} << HAlign::Right;
        QTest::newRow("long line, centred") << QStringList{longLine} << HAlign::Centre;
        QTest::newRow("too many lines") << QStringList(6, QStringLiteral("MMM")) << HAlign::Left;
    }
    void textIsClippedToItsBox()
    {
        QFETCH(QStringList, lines);
        QFETCH(HAlign, hAlign);
        const QRectF boxRect(20, 20, 30, 6);
        ReportTemplate report(QStringLiteral("Prova"));
        MemoObject& memo = report.page().addMemo(QStringLiteral("txtProva"), boxRect, QString(),
                                                 {.font = {.size = 10}, .hAlign = hAlign});
        for (const QString& line : lines)
            memo.addLine(line);
        const QRectF ink = inkBox(renderFirstPage(report));
        QVERIFY2(boxRect.adjusted(-0.05, -0.05, 0.05, 0.05).contains(ink),
                 qPrintable(describe(ink)));
        if (lines.size() == 1) {
            // Cut, not wrapped: the ink reaches the cut side(s) and stays on one line.
            if (hAlign != HAlign::Left)
                QCOMPARE_LE(ink.left() - boxRect.left(), 0.2);
            if (hAlign != HAlign::Right)
                QCOMPARE_LE(boxRect.right() - ink.right(), 0.2);
            QCOMPARE_LE(ink.height(), 4.0);
        } else {
            QCOMPARE_LE(boxRect.bottom() - ink.bottom(), 0.2);
        }
    }

    // Word wrap breaks a too-long line between words only in text boxes that have it.
    void wordWrapOnlyWhereSet_data()
    {
        QTest::addColumn<bool>("wordWrap");
        QTest::newRow("word wrap") << true;
        QTest::newRow("no word wrap") << false;
    }
    void wordWrapOnlyWhereSet()
    {
        QFETCH(bool, wordWrap);
        const QRectF boxRect(20, 100, 40, 30);
        const QStringList words = QStringLiteral("uno due tre quattro cinque sei sette otto nove "
                                                 "dieci undici dodici")
                                      .split(u' ');
        ReportTemplate report(QStringLiteral("Prova"));
        report.page().addMemo(QStringLiteral("txtProva"), boxRect, words.join(u' '),
                              {.font = {.size = 10}, .wordWrap = wordWrap});
        const QList<PdfPage> pdf = pdfOf(report, QStringLiteral("wrap.pdf"));
        QCOMPARE(pdf.size(), 1);
        QStringList read;
        std::set<int> rows;
        for (const Word& word : pdf[0].words) {
            read << word.text;
            rows.insert(qRound(word.rect.top() * 10));
            if (wordWrap)
                QCOMPARE_LE(word.rect.right(), boxRect.right() - 2 * OnePx + 0.1);
        }
        QCOMPARE(read, words);
        if (wordWrap)
            QCOMPARE_GT(rows.size(), size_t(2));
        else
            QCOMPARE(rows.size(), size_t(1));
    }

    // [DATE] becomes the day of preparation as dd/mm/yyyy, only where expressions are on.
    void dateExpression_data()
    {
        QTest::addColumn<bool>("expressions");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");
        QTest::newRow("on") << true << "Stampa eseguita in data [DATE]"
                            << "Stampa eseguita in data 05/03/2024";
        QTest::newRow("on, other brackets kept") << true << "[DATE] [NOME]"
                                                 << "05/03/2024 [NOME]";
        QTest::newRow("off") << false << "data [DATE]"
                             << "data [DATE]";
    }
    void dateExpression()
    {
        QFETCH(bool, expressions);
        QFETCH(QString, text);
        QFETCH(QString, printed);
        ReportTemplate report(QStringLiteral("Prova"));
        report.page().addMemo(QStringLiteral("txtData"), {10, 10, 150, 6}, text,
                              {.expressions = expressions});
        const QList<PdfPage> pdf = pdfOf(report, QStringLiteral("date.pdf"));
        QCOMPARE(pdf.size(), 1);
        QStringList read;
        for (const Word& word : pdf[0].words)
            read << word.text;
        QCOMPARE(read.join(u' '), printed);
    }

    void orientationSwapsThePaper()
    {
        ReportTemplate frxReport = ListReport::makeTemplate();
        TemplatePage& page = frxReport.page();
        QCOMPARE(page.paperSize(), QSizeF(297, 210));
        page.setOrientation(TemplatePage::Orientation::Landscape);
        QCOMPARE(page.paperSize(), QSizeF(297, 210));
        page.setOrientation(TemplatePage::Orientation::Portrait);
        QCOMPARE(page.paperSize(), QSizeF(210, 297));
        frxReport.PrepareReport(Today);
        QCOMPARE(frxReport.preparedPages().front().paperSize, QSizeF(210, 297));
    }

    // The list template: the title bar at the top of the first page, the lines in the data
    // band under it, continuing on further pages only between lines, each line printed
    // once, then the footer right under the last line.
    void listBreaksBetweenLines_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        // 53 lines fill the first page under the title, 56 the next ones.
        QTest::newRow("one line") << 1 << 1;
        QTest::newRow("band fits, footer does not") << 52 << 2;
        QTest::newRow("first page full, footer next") << 53 << 2;
        QTest::newRow("one line over") << 54 << 2;
        QTest::newRow("hundred lines") << 100 << 2;
        QTest::newRow("three pages") << 160 << 3;
    }
    void listBreaksBetweenLines()
    {
        QFETCH(int, count);
        QFETCH(int, pages);
        ReportTemplate frxReport = ListReport::makeTemplate();
        ListReport::fill(frxReport, QStringLiteral("Riepilogo schede"), numberedLines(count));
        const QList<PdfPage> pdf = pdfOf(frxReport, QStringLiteral("list.pdf"));
        QCOMPARE(pdf.size(), pages);

        // The band: lines × 12.822 px + 10 px, all of it printed.
        double bandHeight = 0;
        for (const PreparedPage& page : frxReport.preparedPages()) {
            for (const PlacedBand& band : page.bands) {
                if (band.name == QLatin1String("MasterData"))
                    bandHeight += band.area.height();
            }
        }
        QCOMPARE_LE(std::abs(bandHeight - (count * 3.3925 + 2.6458)), 0.01);

        const double limit = 210 - 10 + 0.05; // the bottom margin
        int expected = 1;
        double lastLineBottom = 0; // on the last page
        for (int p = 0; p < pdf.size(); ++p) {
            const QList<Word> titles = pdf[p].find(QStringLiteral("schede"));
            QCOMPARE(titles.size(), p == 0 ? 1 : 0);
            bool firstOnPage = true;
            for (const Word& word : pdf[p].words) {
                const int number = lineNumber(word);
                if (number == 0)
                    continue;
                QCOMPARE(number, expected++);
                QCOMPARE_LE(word.rect.bottom(), limit);
                if (firstOnPage) {
                    // Under the title on the first page, at the top margin on the next ones.
                    const double top = p == 0 ? 10 + 8 + OnePx : 10;
                    QCOMPARE_LE(std::abs(word.rect.top() - top), 0.3);
                    firstOnPage = false;
                }
                if (p == pdf.size() - 1)
                    lastLineBottom = word.rect.bottom();
            }
        }
        QCOMPARE(expected, count + 1);

        const QList<Word> footer = pdf.last().find(QStringLiteral("05/03/2024"));
        QCOMPARE(footer.size(), 1);
        QCOMPARE_GE(footer[0].rect.top(), lastLineBottom);
        QCOMPARE_LE(footer[0].rect.bottom(), limit);
    }

    // A list of the whole archive: every page holds only the lines it shows, all inside its
    // part of the band, each line once and in order.
    void longListPagesHoldOnlyTheirLines()
    {
        const int count = 5000;
        ReportTemplate frxReport = ListReport::makeTemplate();
        ListReport::fill(frxReport, QStringLiteral("Riepilogo"), numberedLines(count));
        frxReport.PrepareReport(Today);
        int expected = 1;
        for (const PreparedPage& page : frxReport.preparedPages()) {
            QRectF band;
            for (const PlacedBand& placed : page.bands) {
                if (placed.name == QLatin1String("MasterData"))
                    band = placed.area;
            }
            for (const DrawItem& item : page.items) {
                if (item.name != QLatin1String("txtRiepilogo"))
                    continue;
                QCOMPARE_LE(item.lines.size(), size_t(56));
                for (const PreparedTextLine& line : item.lines) {
                    QCOMPARE(line.text,
                             QStringLiteral("Riga %1 dati").arg(expected, 3, 10, QChar(u'0')));
                    QCOMPARE_GE(line.rect.top(), band.top() - 1e-6);
                    QCOMPARE_LE(line.rect.bottom(), band.bottom() + 1e-6);
                    ++expected;
                }
            }
        }
        QCOMPARE(expected, count + 1);
    }

    // An empty list prints the title bar, a data band 2.646 mm high and the footer bar.
    void emptyList()
    {
        ReportTemplate frxReport = ListReport::makeTemplate();
        ListReport::fill(frxReport, QStringLiteral("Riepilogo ricevute di pagamento"), {});
        frxReport.PrepareReport(Today);
        QCOMPARE(frxReport.preparedPages().size(), size_t(1));
        const PreparedPage& page = frxReport.preparedPages().front();
        QCOMPARE(page.bands.size(), size_t(3));
        VERIFY_BOX(page.bands[0].area, QRectF(10, 10, 277, 8), 0.001);
        VERIFY_BOX(page.bands[1].area, QRectF(10, 18, 277, 2.6458), 0.001);
        VERIFY_BOX(page.bands[2].area, QRectF(10, 20.6458, 277, 8), 0.001);

        const QImage image = render(page);
        const QColor slateGray = WebColour::SlateGray;
        VERIFY_BOX(colourBox(image, slateGray, QRectF(0, 0, 297, 19)), QRectF(12, 11, 273, 5),
                   0.15);
        VERIFY_BOX(colourBox(image, slateGray, QRectF(0, 19, 297, 191)),
                   QRectF(13, 22.6458, 272, 5), 0.15);

        const QList<PdfPage> pdf = pdfOf(frxReport, QStringLiteral("empty.pdf"));
        QCOMPARE(pdf.size(), 1);
        QStringList read;
        for (const Word& word : pdf[0].words)
            read << word.text;
        QCOMPARE(read.join(u' '), QStringLiteral("Riepilogo ricevute di pagamento "
                                                 "Stampa eseguita in data 05/03/2024"));
    }

    // A list line longer than the text box is cut at its right edge and never wraps.
    void longListLineIsCut()
    {
        ReportTemplate frxReport = ListReport::makeTemplate();
        ListReport::fill(frxReport, QStringLiteral("Riepilogo"), {QString(200, u'X')});
        const QImage image = renderFirstPage(frxReport);
        const QRectF ink = inkBox(image, QRectF(0, 18, 297, 10));
        QCOMPARE_LE(std::abs(ink.right() - (10 + 3 + 273)), 0.2);
        QCOMPARE_LE(ink.height(), 3.3925);
    }

    // Each list print sets every value again: nothing of a longer earlier list remains.
    void refillingReplacesTheList()
    {
        ReportTemplate frxReport = ListReport::makeTemplate();
        ListReport::fill(frxReport, QStringLiteral("Prima"), numberedLines(100));
        ListReport::fill(frxReport, QStringLiteral("Seconda"), numberedLines(2));
        const QList<PdfPage> pdf = pdfOf(frxReport, QStringLiteral("refill.pdf"));
        QCOMPARE(pdf.size(), 1);
        QStringList read;
        for (const Word& word : pdf[0].words)
            read << word.text;
        QCOMPARE(read.join(u' '), QStringLiteral("Seconda Riga 001 dati Riga 002 dati "
                                                 "Stampa eseguita in data 05/03/2024"));
    }
};

QTEST_MAIN(TestReportEngine)
#include "tst_report_engine.moc"
