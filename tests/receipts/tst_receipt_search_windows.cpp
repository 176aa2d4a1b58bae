// The receipt search opened from the receipt window, driven as a user does: filters,
// "Cerca", "Trova", and the double click that loads a receipt for "Salva" to overwrite.

#include "app/Startup.h"
#include "app/WindowFlow.h"
#include "common/DataFolder.h"
#include "receipts/ReceiptArchive.h"
#include "support/SearchWindowUser.h"
#include "support/TestFiles.h"
#include "support/TestServices.h"

#include <QProcess>
#include <QTemporaryDir>

using UserActions::control;
using namespace SearchWindowUser;

namespace {

using Filters = QList<std::pair<QString, QString>>;

// Every field is filled. The number is k, the euros are k·50 (k = 3 gives "150" and "150,00"), and
// the payee lines are fixed.
ReceiptRecord receipt(int k, const QString& date, const QString& payer, const QString& payer2,
                      const QString& reason)
{
    ReceiptRecord r;
    r.NumRic = QString::number(k);
    r.Data = date;
    r.Importo = QString::number(k * 50);
    r.Cents = u"00"_qs;
    r.ImpLettere = u"CINQUANTA"_qs;
    r.CentLettere = u"00"_qs;
    r.Intero = r.Importo + u",00"_qs;
    r.Ricevente01 = u"Scuola Quercia"_qs;
    r.Ricevente02 = u"Via Emilia 10"_qs;
    r.Ricevente03 = u"Tel. 0543 000"_qs;
    r.Ricevente04 = u"P. IVA 00000000000"_qs;
    r.Pagatore01 = payer;
    r.Pagatore02 = payer2;
    r.Causale01 = reason;
    r.Causale02 = u"seguito %1"_qs.arg(k);
    return r;
}

// Receipt 5 is dated 2023 but is written to the 2024 archive like the others. Each second payer
// line has a "5" in a different place, receipt 4's payer runs past the 35-character column, and
// its reason begins with an accented capital.
const ReceiptRecord kReceipts[] = {
    receipt(1, u"05/01/2024"_qs, u"Rossi Mario - C.F. RSSMRA85T10A944S"_qs, u"5 Via Roma"_qs,
            u"Iscrizione"_qs),
    receipt(2, u"12/03/2024"_qs, u"Bianchi Luca"_qs, u"15100 Alessandria"_qs,
            u"QUOTA ISCRIZIONE 2024"_qs),
    receipt(3, u"28/03/2024"_qs, u"Verdi Giulia"_qs, u"Via 5 Maggio"_qs, u"Retta mensile"_qs),
    receipt(4, u"02/04/2024"_qs,
            u"Pagatore con un nome lungo oltre la colonna trentacinque"_qs, QString(),
            u"ÈSAME finale"_qs),
    receipt(5, u"30/03/2023"_qs, u"Neri Carla"_qs, QString(), u"Retta"_qs),
};

// "Ric. n. " takes 8 characters, so the next 15, trimmed, are the number column.
QStringList numbersOf(const QStringList& lines)
{
    QStringList numbers;
    for (const QString& line : lines)
        numbers << line.mid(8, 15).trimmed();
    return numbers;
}

} // namespace

// init starts the application afresh with new test services for each test, and m_receipt is the
// receipt window found after start-up.
class TestReceiptSearchWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TestServices> m_services;
    Startup::Windows m_windows;
    QWidget* m_receipt = nullptr;

    QString archive() const { return ReceiptArchive::pathForYear(u"2024"_qs); }
    void writeReceipts()
    {
        ReceiptArchive file(archive());
        for (const ReceiptRecord& r : kReceipts)
            file.append(r);
    }
    QString onReceipt(const QString& name) const { return text(m_receipt, name); }
    // Clicks "cmdTrova" on the receipt window, runs act while the window that opens is showing,
    // and then checks that the window was frmTrovaRic.
    void search(const std::function<void(QDialog*)>& act)
    {
        QCOMPARE(whileOpen(m_receipt, u"cmdTrova"_qs, act), u"frmTrovaRic"_qs);
    }

private slots:
    void init();
    void cleanup();

    void windowAsOpened();
    void allBlankListsTheYearInArchiveOrder();
    void missingArchiveListsNothing();
    void filters_data();
    void filters();
    void enterRingAndFocusFrames();
    void cutPayerIsNotFound();
    void doubleClickLoadsTheReceiptForSalva();
    void equalLinesLoadTheLaterReceipt();
    void printHandsTheListToThePrinter();
    void fitsTheScreens();
};

// lblFile is set to the 2024 archive path, and the receipt window is activated and waited for
// before a test interacts with it.
void TestReceiptSearchWindows::init()
{
    DataFolder::setPath(m_dir.path());
    QFile::remove(archive());
    m_services = std::make_unique<TestServices>();
    m_windows = Startup::start();
    m_receipt = WindowFlow::find(u"frmRicevuta"_qs);
    QVERIFY(m_receipt);
    control<QLabel>(m_receipt, u"lblFile"_qs)->setText(archive());
    WindowFlow::moveTo(m_receipt, WindowFlow::find(u"frmPassword"_qs));
    m_receipt->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_receipt));
}

// The windows are cleared before the services they were started with are reset.
void TestReceiptSearchWindows::cleanup()
{
    m_windows.clear();
    m_services.reset();
}

// The window opens with the results panel and the waiting label hidden and the focus on the number
// filter. The filters are laid out as number beside date, then the payer lines, then the reason
// lines.
void TestReceiptSearchWindows::windowAsOpened()
{
    search([&](QDialog* window) {
        QCOMPARE(window->windowTitle(), u" Trova ricevute in archivio"_qs);
        QCOMPARE(text(window, u"lblMemory"_qs), u"ricevuta"_qs);
        QCOMPARE(window->focusWidget(), control(window, u"txtNumRic"_qs));
        QVERIFY(!control(window, u"panContainer"_qs)->isVisible());
        QVERIFY(!control(window, u"lblAttendere"_qs)->isVisible());
        // Two columns: number and date, the payer lines, the reason lines.
        const auto at = [&](const char* name) {
            QWidget* c = control(window, QString::fromLatin1(name));
            return c->mapTo(window, QPoint());
        };
        QCOMPARE(at("txtNumRic").y(), at("txtData").y());
        QCOMPARE(at("txtPagatore01").y(), at("txtPagatore02").y());
        QCOMPARE(at("txtCausale01").y(), at("txtCausale02").y());
        QVERIFY(at("txtNumRic").x() < at("txtData").x());
        QVERIFY(at("txtNumRic").y() < at("txtPagatore01").y());
        QVERIFY(at("txtPagatore01").y() < at("txtCausale01").y());
        click(window, u"btnAnnulla"_qs);
        QVERIFY(!window->isVisible());
    });
}

// With every filter blank, all five receipts are listed in archive order, including the one dated
// 2023. lblConta shows 0 filters in use, and the focus moves to the find box.
void TestReceiptSearchWindows::allBlankListsTheYearInArchiveOrder()
{
    writeReceipts();
    search([&](QDialog* window) {
        cerca(window);
        QCOMPARE(numbersOf(lines(window)),
                 (QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs}));
        QCOMPARE(lines(window).first(),
                 u"Ric. n. 1                Data: 05/01/2024  Da: Rossi Mario - C.F. "
                 "RSSMRA85T10A944S  Per: Iscrizione                                Totale: € "
                 "50,00"_qs);
        QCOMPARE(text(window, u"lblTrovate"_qs), u"Il presente riepilogo contiene 5 schede."_qs);
        QCOMPARE(text(window, u"lblConta"_qs), u"0"_qs);
        QVERIFY(control(window, u"txtTrova"_qs)->hasFocus());
        QVERIFY(control(window, u"imgLogo"_qs)->isVisible());
        QVERIFY(control(window, u"icoIstruzioni01"_qs)->isVisible());
    });
}

// "Cerca" on a missing archive creates it as a zero-byte file and raises no message.
void TestReceiptSearchWindows::missingArchiveListsNothing()
{
    search([&](QDialog* window) {
        cerca(window);
        QCOMPARE(lines(window), QStringList());
        QCOMPARE(text(window, u"lblTrovate"_qs), u"Il presente riepilogo contiene 0 schede."_qs);
    });
    QVERIFY(QFileInfo::exists(archive()));
    QCOMPARE(QFileInfo(archive()).size(), 0);
    QVERIFY(m_services->messages.isEmpty());
}

// inUse is the number of non-blank filters. "03/2024" lists 2 and 3 but not 5 (30/03/2023). A
// small "è" does not match "ÈSAME", but the capital "È" does. " 5" matches "Via 5 Maggio" but
// neither "5 Via Roma" nor "15100". Blank-only filters are not counted.
void TestReceiptSearchWindows::filters_data()
{
    QTest::addColumn<Filters>("typed");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("inUse");
    QTest::newRow("month and year") << Filters{{u"txtData"_qs, u"03/2024"_qs}}
                                    << QStringList{u"2"_qs, u"3"_qs} << u"1"_qs;
    QTest::newRow("reason part in any letter case")
        << Filters{{u"txtCausale01"_qs, u"iscr"_qs}} << QStringList{u"1"_qs, u"2"_qs} << u"1"_qs;
    QTest::newRow("small accented letter is not the capital")
        << Filters{{u"txtCausale01"_qs, u"è"_qs}} << QStringList{} << u"1"_qs;
    QTest::newRow("accented capital") << Filters{{u"txtCausale01"_qs, u"È"_qs}}
                                      << QStringList{u"4"_qs} << u"1"_qs;
    QTest::newRow("a leading blank takes part")
        << Filters{{u"txtPagatore02"_qs, u" 5"_qs}} << QStringList{u"3"_qs} << u"1"_qs;
    QTest::newRow("blanks only take no part")
        << Filters{{u"txtNumRic"_qs, u"   "_qs}, {u"txtData"_qs, u"03/2024"_qs}}
        << QStringList{u"2"_qs, u"3"_qs} << u"1"_qs;
    QTest::newRow("all filters in use must match")
        << Filters{{u"txtData"_qs, u"03/2024"_qs}, {u"txtPagatore01"_qs, u"VERDI"_qs}}
        << QStringList{u"3"_qs} << u"2"_qs;
    QTest::newRow("second reason line") << Filters{{u"txtCausale02"_qs, u"seguito 4"_qs}}
                                        << QStringList{u"4"_qs} << u"1"_qs;
}

void TestReceiptSearchWindows::filters()
{
    QFETCH(Filters, typed);
    QFETCH(QStringList, listed);
    QFETCH(QString, inUse);
    writeReceipts();
    search([&](QDialog* window) {
        cerca(window, typed);
        QCOMPARE(numbersOf(lines(window)), listed);
        QCOMPARE(text(window, u"lblConta"_qs), inUse);
        QCOMPARE(text(window, u"lblTrovate"_qs),
                 u"Il presente riepilogo contiene %1 schede."_qs.arg(listed.size()));
    });
}

// Enter moves the focus through the six filters in order. The loop runs one step more than the
// ring's length, so the last check is the wrap from Causale02 back to NumRic. Only the focused
// filter's frame, named "eff" plus the name without "txt", is visible.
void TestReceiptSearchWindows::enterRingAndFocusFrames()
{
    const QStringList ring{u"txtNumRic"_qs,     u"txtData"_qs,      u"txtPagatore01"_qs,
                           u"txtPagatore02"_qs, u"txtCausale01"_qs, u"txtCausale02"_qs};
    search([&](QDialog* window) {
        for (int i = 0; i <= ring.size(); ++i) {
            const QString& name = ring[i % ring.size()];
            QVERIFY2(control(window, name)->hasFocus(), qPrintable(name));
            for (const QString& other : ring) {
                const QString frame = u"eff"_qs + other.mid(3);
                QCOMPARE(control(window, frame)->isVisible(), other == name);
            }
            UserActions::pressEnter(control(window, name));
        }
    });
}

// The line cuts the payer at 35 characters, ending at "oltre la", so finding "trentacinque" fails
// and leaves row 0 selected, while "lungo" finds row 3.
void TestReceiptSearchWindows::cutPayerIsNotFound()
{
    writeReceipts();
    search([&](QDialog* window) {
        cerca(window);
        QVERIFY(lines(window).at(3).contains(u"Da: Pagatore con un nome lungo oltre la  Per: "_qs));
        trova(window, u"trentacinque"_qs);
        QCOMPARE(selectedRow(window), 0); // the first line, selected for the find, stays
        trova(window, u"lungo"_qs);
        QCOMPARE(selectedRow(window), 3);
    });
}

// A double click closes the search and copies every layout field into the matching "txt" box of
// the receipt window, with lblPosizione set to 3. "Salva" then rewrites record 3 in place: the
// file size is unchanged and record 4 is untouched.
void TestReceiptSearchWindows::doubleClickLoadsTheReceiptForSalva()
{
    writeReceipts();
    const ReceiptRecord& chosen = kReceipts[2];
    search([&](QDialog* window) {
        cerca(window, {{u"txtPagatore01"_qs, u"verdi"_qs}});
        doubleClick(window, 0);
        QVERIFY(!window->isVisible());
    });
    for (std::size_t i = 0; i < ReceiptRecord::layout.fieldCount(); ++i) {
        const auto& field = ReceiptRecord::layout.field(i);
        QCOMPARE(onReceipt(u"txt"_qs + QString::fromLatin1(field.name)), chosen.*field.member);
    }
    QCOMPARE(onReceipt(u"lblPosizione"_qs), u"3"_qs);

    // A loaded receipt: "Salva" overwrites it in place.
    const qint64 size = QFileInfo(archive()).size();
    UserActions::fill(control<QLineEdit>(m_receipt, u"txtCausale02"_qs), u"saldo marzo"_qs);
    click(m_receipt, u"cmdSalva"_qs);
    QCOMPARE(m_services->lastMessage(),
             u"Le modifiche apportate alla scheda corrente sono state salvate in archivio."_qs);
    QCOMPARE(QFileInfo(archive()).size(), size);
    ReceiptArchive file(archive());
    ReceiptRecord expected = chosen;
    expected.Causale02 = u"saldo marzo"_qs;
    QCOMPARE(file.read(3), expected);
    QCOMPARE(file.read(4), kReceipts[3]);
}

// A sixth record repeats receipt 1's line, and a double click on the first of the two equal lines
// loads the later one, at position 6.
void TestReceiptSearchWindows::equalLinesLoadTheLaterReceipt()
{
    writeReceipts();
    ReceiptRecord twin = kReceipts[0];
    twin.Causale02 = u"copia successiva"_qs;
    ReceiptArchive(archive()).append(twin);
    search([&](QDialog* window) {
        cerca(window, {{u"txtNumRic"_qs, u"1"_qs}});
        QCOMPARE(lines(window).size(), 2);
        QCOMPARE(lines(window).at(0), lines(window).at(1));
        doubleClick(window, 0);
    });
    QCOMPARE(onReceipt(u"lblPosizione"_qs), u"6"_qs);
    QCOMPARE(onReceipt(u"txtCausale02"_qs), u"copia successiva"_qs);
}

// printToPdf sends the print to a PDF, whose text is read back with the external pdftotext tool.
// Only the filtered March 2024 lines are printed, and the search window stays open.
void TestReceiptSearchWindows::printHandsTheListToThePrinter()
{
    writeReceipts();
    const QString pdf = m_dir.filePath(u"ricevute.pdf"_qs);
    m_services->printToPdf = pdf;
    search([&](QDialog* window) {
        cerca(window, {{u"txtData"_qs, u"03/2024"_qs}});
        click(window, u"btnStampa"_qs);
        QVERIFY(window->isVisible());
    });
    QCOMPARE(m_services->printDialogs, 1);
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_qs, {u"-layout"_qs, pdf, u"-"_qs});
    QVERIFY(pdftotext.waitForFinished(10000));
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QVERIFY(printed.contains(u"Riepilogo ricevute di pagamento"_qs));
    QVERIFY(printed.contains(u"Bianchi Luca"_qs));
    QVERIFY(!printed.contains(u"Neri Carla"_qs));
}

// The window must fit the larger screen. The filter controls, and after "Cerca" the result
// controls, must lie within both screen sizes; outside gives an empty string when none of the
// named controls sticks out.
void TestReceiptSearchWindows::fitsTheScreens()
{
    writeReceipts();
    search([&](QDialog* window) {
        QVERIFY(window->width() <= 1366 && window->height() <= 740);
        const QStringList filters{u"txtNumRic"_qs, u"txtData"_qs, u"txtCausale02"_qs,
                                  u"btnCerca"_qs, u"btnAnnulla"_qs};
        for (const QSize size : {QSize(1366, 740), QSize(1024, 700)})
            QCOMPARE(outside(window, size, filters), QString());
        cerca(window);
        const QStringList results{u"txtTrova"_qs, u"btnTrova"_qs, u"lstRecords"_qs,
                                  u"lblTrovate"_qs, u"btnStampa"_qs, u"btnChiudi"_qs};
        for (const QSize size : {QSize(1366, 740), QSize(1024, 700)})
            QCOMPARE(outside(window, size, results), QString());
    });
}

// QTEST_MAIN instead of the GUI-less main used in the other two files, because these tests open
// real windows.
QTEST_MAIN(TestReceiptSearchWindows)
#include "tst_receipt_search_windows.moc"
