// The print preview window as the user drives it: opened by ShowReport on a receipt, at 100 %,
// maximised and modal, with only print, zoom in, zoom out, full screen and close; printing
// from it goes through the print dialog and prints the template's page.

#include "PageMeasure.h"

#include "app/services/PrintPreviewWindow.h"
#include "app/services/ProductionServices.h"
#include "print/ReceiptDocument.h"
#include "print/ReportOutput.h"
#include "support/TestServices.h"

#include <QAction>
#include <QApplication>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace PageMeasure;

namespace {

// The scripted services with the program's own preview window.
class RealPreview : public TestServices
{
public:
    void preview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint,
                 const std::function<bool(QWidget*)>& print) override
    {
        ++previews;
        ProductionServices().preview(parent, printer, paint, print);
    }
};

ReportTemplate receipt()
{
    QImage scissors(94, 90, QImage::Format_RGB32);
    scissors.fill(Qt::black);
    ReportTemplate report = ReceiptDocument::makeTemplate(scissors);
    ReceiptDocument::fill(report, {.number = QStringLiteral("7"), .payer = {QStringLiteral("Rossi")}},
                          QImage());
    return report;
}

// Runs `drive` on the preview once ShowReport has opened it; false when no preview opened.
bool showReport(ReportTemplate& report, const std::function<void(PrintPreviewWindow&)>& drive)
{
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<PrintPreviewWindow*>(QApplication::activeModalWidget());
        if (!window)
            return;
        opened = true;
        drive(*window);
        // Whatever the test did, the preview ends here.
        if (window->isVisible())
            window->findChild<QAction*>(QStringLiteral("cmdChiudi"))->trigger();
    });
    ShowReport(nullptr, report);
    return opened;
}

QAction* action(PrintPreviewWindow& window, const char* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

class TestPrintPreview : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RealPreview> m_services;

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_services = std::make_unique<RealPreview>();
    }
    void cleanup()
    {
        m_services.reset();
        m_dir.reset();
    }

    // Italian caption and buttons, only the five of them, at 100 %, maximised and modal; the
    // zoom buttons change the zoom and full screen fills the screen.
    void opensAsDescribed()
    {
        ReportTemplate report = receipt();
        QStringList tips;
        int buttons = -1;
        QString caption;
        bool modal = false, maximised = false, fullScreen = false;
        double zoom = 0, zoomedIn = 0, zoomedOut = 0;
        QPrintPreviewWidget::ZoomMode zoomMode = QPrintPreviewWidget::FitToWidth;
        const bool opened = showReport(report, [&](PrintPreviewWindow& window) {
            caption = window.windowTitle();
            modal = window.isModal();
            maximised = window.windowState() & Qt::WindowMaximized;
            for (const QToolBar* bar : window.findChildren<QToolBar*>()) {
                for (const QAction* act : bar->actions()) {
                    if (!act->isSeparator() && act->isVisible())
                        tips << act->toolTip();
                }
            }
            buttons = 0;
            for (const QToolButton* button : window.findChildren<QToolButton*>())
                buttons += button->isVisibleTo(&window) ? 1 : 0;
            zoomMode = window.view()->zoomMode();
            zoom = window.view()->zoomFactor();
            action(window, "cmdIngrandisci")->trigger();
            zoomedIn = window.view()->zoomFactor();
            action(window, "cmdRiduci")->trigger();
            action(window, "cmdRiduci")->trigger();
            zoomedOut = window.view()->zoomFactor();
            action(window, "cmdSchermoIntero")->trigger();
            fullScreen = window.windowState() & Qt::WindowFullScreen;
        });
        QVERIFY(opened);
        QCOMPARE(caption, QStringLiteral(" Anteprima di stampa"));
        QVERIFY(modal);
        QVERIFY(maximised);
        QCOMPARE(tips, QStringList({"Stampa", "Ingrandisci", "Riduci", "Schermo intero", "Chiudi"}));
        QCOMPARE(buttons, 5);
        QCOMPARE(zoomMode, QPrintPreviewWidget::CustomZoom);
        QCOMPARE(zoom, 1.0);
        QCOMPARE_GT(zoomedIn, 1.0);
        QCOMPARE_LT(zoomedOut, 1.0);
        QVERIFY(fullScreen);
        QCOMPARE(m_services->previews, 1);
        QCOMPARE(m_services->printDialogs, 0);
    }

    // The window fits the small screens the office may have.
    void fitsSmallScreens()
    {
        QPrinter printer;
        PrintPreviewWindow window(nullptr, printer, [](QPrinter*) {}, [](QWidget*) { return false; });
        QCOMPARE_LE(window.minimumSizeHint().width(), 1024);
        QCOMPARE_LE(window.minimumSizeHint().height(), 768);
        for (const QSize& screen : {QSize(1366, 768), QSize(1024, 768)}) {
            window.resize(screen);
            QCOMPARE(window.size(), screen);
        }
    }

    // Print in the preview shows the print dialog and prints the portrait receipt on the
    // template's paper, then the preview closes; a cancelled dialog leaves the preview open.
    void printGoesThroughThePrintDialog_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("printed") << false;
        QTest::newRow("cancelled") << true;
    }
    void printGoesThroughThePrintDialog()
    {
        QFETCH(bool, cancel);
        const QString pdf = m_dir->filePath(QStringLiteral("receipt.pdf"));
        ReportTemplate report = receipt();
        bool stillOpen = false;
        QVERIFY(showReport(report, [&](PrintPreviewWindow& window) {
            m_services->printToPdf = cancel ? QString() : pdf;
            action(window, "cmdStampa")->trigger();
            stillOpen = window.isVisible();
        }));
        QCOMPARE(m_services->printDialogs, 1);
        QCOMPARE(stillOpen, cancel);
        QCOMPARE(QFile::exists(pdf), !cancel);
        if (cancel)
            return;
        const QList<PdfPage> pages = readPdf(pdf);
        QCOMPARE(pages.size(), 1);
        QCOMPARE_LE(std::abs(pages[0].size.width() - 210), 0.5);
        QCOMPARE_LE(std::abs(pages[0].size.height() - 297), 0.5);
        // "Ricevuta n. 7" of both copies, 2 px in from their boxes at (121, 16.60) and
        // (121, 172.00).
        const QList<Word> number = pages[0].find(QStringLiteral("Ricevuta"));
        QCOMPARE(number.size(), 2);
        QCOMPARE_LE(std::abs(number[0].rect.left() - (121 + 2 * 25.4 / 96)), 0.3);
        QCOMPARE_LE(std::abs(number[1].rect.top() - number[0].rect.top() - (172.00 - 16.60)),
                    0.3);
    }

    // A print from the preview that fails closes the preview; ShowReport then raises it.
    void printFailureIsRaisedAfterThePreview()
    {
        ReportTemplate report = receipt();
        bool stillOpen = true;
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QVERIFY_THROWS_EXCEPTION(PrintError, showReport(report, [&](PrintPreviewWindow& window) {
            m_services->printToPdf = m_dir->filePath(QStringLiteral("no such folder/r.pdf"));
            action(window, "cmdStampa")->trigger();
            stillOpen = window.isVisible();
        }));
        QVERIFY(!stillOpen);
        QCOMPARE(m_services->printDialogs, 1);
        QVERIFY(m_services->messages.isEmpty());
    }
};

QTEST_MAIN(TestPrintPreview)
#include "tst_print_preview.moc"
