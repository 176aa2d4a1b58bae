// Printing through a real CUPS queue whose driver reports hardware margins: the receipt must
// land at its template geometry from the paper's edge, as in a direct PDF, not shifted by
// the margins. The queues use the cups-pdf backend, so each print comes back as a PDF file.

#include "PageMeasure.h"

#include "app/services/ProductionServices.h"
#include "print/ListReport.h"
#include "print/ReceiptDocument.h"
#include "print/ReportOutput.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTransform>

#include <optional>
#include <span>

#include <unistd.h>

using namespace PageMeasure;

namespace {

constexpr int CommandTimeoutMs = 30000;
constexpr int JobTimeoutMs = 60000;
const QString CupsPdfBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString CupsPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

struct Command
{
    bool ok = false; // started, finished in time, exit code 0
    QString output;
};

Command run(const QString& program, const QStringList& arguments, int timeoutMs = CommandTimeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The tools' answers in English, whatever the user's language.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs))
        return {false, process.errorString()};
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return {false, QStringLiteral("%1 did not finish in time").arg(program)};
    }
    return {process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            QString::fromLocal8Bit(process.readAll())};
}

bool schedulerRunning()
{
    return run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, 10000)
        .output.contains(QStringLiteral("is running"));
}

// A CUPS scheduler for the test: the one already running, or one started here and stopped
// when the test ends. Its queues print through cups-pdf into a folder of the test's own.
class CupsFixture
{
public:
    ~CupsFixture()
    {
        for (const QString& queue : m_queues) {
            run(QStringLiteral("cancel"), {QStringLiteral("-a"), queue});
            run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
            QFile::remove(configPath(queue));
        }
        if (m_ownScheduler.state() != QProcess::NotRunning) {
            m_ownScheduler.terminate();
            if (!m_ownScheduler.waitForFinished(15000)) {
                m_ownScheduler.kill();
                m_ownScheduler.waitForFinished(5000);
            }
        }
    }

    // Why CUPS cannot run here; empty when it runs.
    QString start()
    {
        for (const QString& tool : {QStringLiteral("lpstat"), QStringLiteral("lpadmin"),
                                    QStringLiteral("cancel"), QStringLiteral("pdftoppm")}) {
            if (QStandardPaths::findExecutable(tool).isEmpty())
                return tool + QStringLiteral(" is not installed");
        }
        if (!QFileInfo::exists(CupsPdfBackend) || !QFileInfo::exists(CupsPdfPpd))
            return QStringLiteral("the cups-pdf printer driver is not installed");
        if (!m_out.isValid())
            return QStringLiteral("no temporary folder");
        if (!QFileInfo(QStringLiteral("/etc/cups")).isWritable())
            return QStringLiteral("the test's queues need write access to /etc/cups (root)");
        if (schedulerRunning())
            return {};
        const QString cupsd = QStandardPaths::findExecutable(
            QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (cupsd.isEmpty())
            return QStringLiteral("no CUPS scheduler is running and cupsd is not installed");
        if (geteuid() != 0)
            return QStringLiteral("no CUPS scheduler is running and only root can start one");
        m_ownScheduler.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_ownScheduler.start(cupsd, {QStringLiteral("-f")});
        if (!m_ownScheduler.waitForStarted(CommandTimeoutMs))
            return QStringLiteral("cupsd does not start: ") + m_ownScheduler.errorString();
        QElapsedTimer waited;
        waited.start();
        while (!schedulerRunning()) {
            if (m_ownScheduler.state() == QProcess::NotRunning || waited.elapsed() > 30000)
                return QStringLiteral("cupsd was started but does not answer");
            QTest::qWait(200);
        }
        return {};
    }

    // Adds the queue `name` whose driver reports `imageableArea` ("left bottom right top" in
    // points) for A4; its prints land in outputFolder(). An error text, empty on success.
    QString addQueue(const QString& name, const QString& imageableArea)
    {
        QFile ppd(CupsPdfPpd);
        if (!ppd.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot read ") + CupsPdfPpd;
        QString text = QString::fromLatin1(ppd.readAll());
        static const QRegularExpression a4Area(
            QStringLiteral(R"(\*ImageableArea A4/A4: "[^"]*")"));
        if (!text.contains(a4Area))
            return QStringLiteral("the cups-pdf PPD has no A4 imageable area");
        text.replace(a4Area, QStringLiteral("*ImageableArea A4/A4: \"%1\"").arg(imageableArea));
        const QString ppdCopy = m_out.filePath(name + QStringLiteral(".ppd"));
        QFile copy(ppdCopy);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(text.toLatin1()) < 0)
            return QStringLiteral("cannot write ") + ppdCopy;
        copy.close();

        // cups-pdf reads /etc/cups/cups-pdf-<name>.conf for the device cups-pdf:/<name>.
        QFile config(configPath(name));
        if (!config.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write ") + config.fileName();
        m_queues << name;
        QDir().mkpath(outputFolder(name));
        QFile::setPermissions(outputFolder(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                      QFileDevice::WriteOther | QFileDevice::ExeOther);
        config.write(QStringLiteral("Out %1\nAnonDirName %1\nLabel 1\n")
                         .arg(outputFolder(name))
                         .toLocal8Bit());
        config.close();

        const Command added = run(
            QStringLiteral("lpadmin"),
            {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
             QStringLiteral("cups-pdf:/") + name, QStringLiteral("-P"), ppdCopy});
        return added.ok ? QString() : QStringLiteral("lpadmin failed: ") + added.output;
    }

    QString outputFolder(const QString& queue) const { return m_out.filePath(queue); }

    void clearOutput(const QString& queue) const
    {
        const QDir folder(outputFolder(queue));
        for (const QString& pdf : folder.entryList({QStringLiteral("*.pdf")}, QDir::Files))
            QFile::remove(folder.filePath(pdf));
    }

    // The PDF that the queue wrote for its job, once the job is done; empty after the time
    // limit.
    QString waitForPdf(const QString& queue) const
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < JobTimeoutMs) {
            const bool pending =
                !run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}, 10000)
                     .output.trimmed()
                     .isEmpty();
            const QFileInfoList pdfs = QDir(outputFolder(queue))
                                           .entryInfoList({QStringLiteral("*.pdf")}, QDir::Files,
                                                          QDir::Time);
            if (!pending && !pdfs.isEmpty())
                return pdfs.first().filePath();
            QTest::qWait(250);
        }
        return {};
    }

private:
    static QString configPath(const QString& queue)
    {
        return QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(queue);
    }

    QTemporaryDir m_out{QDir::tempPath() + QStringLiteral("/orvanta-cups-XXXXXX")};
    QProcess m_ownScheduler;
    QStringList m_queues;
};

// The print dialog as the user sees it, with the given queue chosen and accepted.
class QueueServices : public TestServices
{
public:
    QString queue;

    bool choosePrinter(QWidget* parent, QPrinter& printer) override
    {
        ++printDialogs;
        printer.setPrinterName(queue);
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()))
                dialog->accept();
        });
        return ProductionServices().choosePrinter(parent, printer);
    }
};

// The page of `pdf` rasterised at PageMeasure's 10 pixels a millimetre.
QImage rasterise(const QString& pdf)
{
    const QString base = pdf + QStringLiteral(".raster");
    const Command made = run(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-q"), QStringLiteral("-r"), QString::number(Dpi),
                              QStringLiteral("-gray"),
                              QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base},
                             60000);
    return made.ok ? QImage(base + QStringLiteral(".png")) : QImage();
}

QImage scissors()
{
    QImage image(94, 90, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// Areas of a document (mm from the paper's top-left corner) that lie inside the printable
// area of every queue below; where a whole outline lies in the area, its template box.
struct Area
{
    const char* name;
    QRectF area;
    std::optional<QRectF> outline;
};
const Area kReceiptAreas[] = {
    {"number box of the payer's copy", {118, 13, 79, 24}, QRectF(119, 14, 77, 22)},
    {"left edge of the payer's copy", {8, 20, 4, 100}, {}},
    {"payer box of the payer's copy", {13, 38, 184, 41}, QRectF(14, 39, 182, 39)},
    {"stamp box of the payer's copy", {13, 80, 57, 42}, QRectF(14, 81, 55, 40)},
    {"cut line and scissors", {8, 140, 195, 16}, {}},
    {"top edge of the payee's copy", {20, 163, 170, 4}, {}},
    {"right edge of the payee's copy", {198, 170, 4, 100}, {}},
    {"signature of the payee's copy", {95, 268, 98, 8}, {}},
};
// The landscape list: title bar at (12, 11), lines from (13, 18), footer under them.
const Area kListAreas[] = {
    {"title", {100, 12.5, 100, 4}, {}},
    {"first lines", {12, 17.5, 60, 30}, {}},
    {"last lines and footer", {12, 40, 280, 30}, {}},
};

// The queues of the test: the printable area of A4 (595 x 842 pt) that their driver reports,
// as left, bottom, right, top in points.
const struct
{
    const char* name;
    const char* imageableArea;
} kQueues[] = {
    {"6.35/12.7 mm margins", "18 36 577 806"},
    {"4.1 mm margins", "11.62 11.62 583.38 830.38"},
    {"uneven margins", "8 30 570 826"},
};

QString queueName(int index)
{
    return QStringLiteral("orvanta-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(index);
}

void addQueueRows()
{
    QTest::addColumn<QString>("queue");
    for (int i = 0; i < int(std::size(kQueues)); ++i)
        QTest::newRow(kQueues[i].name) << queueName(i);
}

} // namespace

class TestCupsPrint : public QObject
{
    Q_OBJECT

    std::unique_ptr<CupsFixture> m_cups;

    // Prints the prepared `report` through Print to `queue` and checks that every area looks
    // as in the direct PDF of the same pages (within 0.3 mm) on paper of `paper` mm.
    void printAndCompare(ReportTemplate& report, const QString& queue, const QSizeF& paper,
                         const std::span<const Area>& areas)
    {
        m_cups->clearOutput(queue);
        QueueServices services;
        services.queue = queue;
        Print(nullptr, report);
        QCOMPARE(services.printDialogs, 1);
        const QString printed = m_cups->waitForPdf(queue);
        QVERIFY2(!printed.isEmpty(), "cups-pdf wrote no PDF in time");

        const QString direct = m_cups->outputFolder(queue) + QStringLiteral("/direct.pdf");
        QVERIFY(writePdf(report.preparedPages(), direct));

        // A4 paper; a landscape page comes on it turned a quarter anticlockwise, as the sheet
        // leaves the printer: turn it back.
        const QList<PdfPage> printedPages = readPdf(printed);
        QCOMPARE(printedPages.size(), 1);
        QSizeF sheet = printedPages[0].size;
        const bool turned = (sheet.width() > sheet.height()) != (paper.width() > paper.height());
        if (turned)
            sheet.transpose();
        QCOMPARE_LE(std::abs(sheet.width() - paper.width()), 0.5);
        QCOMPARE_LE(std::abs(sheet.height() - paper.height()), 0.5);

        QImage printedImage = rasterise(printed);
        if (turned)
            printedImage = printedImage.transformed(QTransform().rotate(90));
        const QImage directImage = rasterise(direct);
        QVERIFY(!printedImage.isNull() && !directImage.isNull());
        for (const Area& area : areas) {
            const QRectF expected = inkBox(directImage, area.area);
            const QRectF actual = inkBox(printedImage, area.area);
            const QString what = QStringLiteral("%1: printed %2, direct %3")
                                     .arg(QString::fromLatin1(area.name), describe(actual),
                                          describe(expected));
            QVERIFY2(!expected.isEmpty(), qPrintable(what));
            if (area.outline)
                QVERIFY2(near(expected, *area.outline, 0.3), qPrintable(what));
            QVERIFY2(near(actual, expected, 0.3), qPrintable(what));
        }
    }

private slots:
    void initTestCase()
    {
        m_cups = std::make_unique<CupsFixture>();
        const QString unavailable = m_cups->start();
        if (!unavailable.isEmpty()) {
            m_cups.reset();
            QSKIP(qPrintable(QStringLiteral("CUPS cannot run here: ") + unavailable));
        }
        for (int i = 0; i < int(std::size(kQueues)); ++i) {
            const QString failure =
                m_cups->addQueue(queueName(i), QString::fromLatin1(kQueues[i].imageableArea));
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        }
    }
    void cleanupTestCase() { m_cups.reset(); }

    // The receipt through Print to a queue reporting margins lands where the direct PDF puts
    // it, on portrait A4: the margins shift nothing.
    void receiptLandsAtTheTemplateGeometry_data() { addQueueRows(); }
    void receiptLandsAtTheTemplateGeometry()
    {
        QFETCH(QString, queue);
        ReportTemplate receipt = ReceiptDocument::makeTemplate(scissors());
        ReceiptDocument::fill(receipt,
                              {.number = QStringLiteral("7"),
                               .date = QStringLiteral("05/03/2024"),
                               .payee = {QStringLiteral("Istituto Aurora")},
                               .payer = {QStringLiteral("Rossi Mario")},
                               .reason = {QStringLiteral("Iscrizione 2024")},
                               .euroWords = QStringLiteral("CENTOVENTI"),
                               .centWords = QStringLiteral("50"),
                               .euros = QStringLiteral("120"),
                               .cents = QStringLiteral("50")},
                              QImage());
        receipt.PrepareReport(QDate(2024, 3, 5));
        printAndCompare(receipt, queue, {210, 297}, kReceiptAreas);
    }

    // The list, landscape, lands as in the direct PDF on the same queues.
    void listLandsAtTheTemplateGeometry_data() { addQueueRows(); }
    void listLandsAtTheTemplateGeometry()
    {
        QFETCH(QString, queue);
        ReportTemplate list = ListReport::makeTemplate();
        QStringList lines;
        for (int i = 1; i <= 12; ++i)
            lines << QStringLiteral("ROSSI MARIO %1").arg(i).leftJustified(60) +
                         QStringLiteral("Esito: positivo");
        ListReport::fill(list, QStringLiteral("Riepilogo schede studenti in archivio"), lines);
        list.PrepareReport(QDate(2024, 3, 5));
        printAndCompare(list, queue, {297, 210}, kListAreas);
    }
};

QTEST_MAIN(TestCupsPrint)
#include "tst_cups_print.moc"
