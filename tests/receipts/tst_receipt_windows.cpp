// The receipt year menu, the receipt window and its numbering and logo windows, driven as a
// user does; what they write is checked in the bytes on disk.

#include "app/FieldConventions.h"
#include "app/WindowFlow.h"
#include "app/widgets/Picture.h"
#include "common/DataFolder.h"
#include "receipts/ReceiptArchive.h"
#include "receipts/ReceiptLogo.h"
#include "receipts/ReceiptSettings.h"
#include "receipts/TfrmLogo.h"
#include "receipts/TfrmMenuRicevute.h"
#include "receipts/TfrmRicevuta.h"
#include "support/TestFiles.h"
#include "support/TestServices.h"
#include "support/UserActions.h"

#include <QDialog>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using Kind = Services::MessageKind;
using UserActions::control;
using UserActions::hover;

namespace {

// Drives TfrmMenuRicevute and TfrmRicevuta, and the numbering and logo dialogs that the receipt
// window opens, with clicks, key presses and typing from UserActions, then checks the windows
// shown, the focus, the messages TestServices records and the bytes written to the archive,
// settings and logo files. Each test gets fresh windows, services and an empty data folder from
// init, and cleanup destroys them. stored() reads a field straight from record k of kRecordSize
// bytes, and receipt() builds the record another session would have appended. Modal dialogs are
// handled through whileOpen, which arms UserActions::whenModal before the click that shows them.
constexpr int kRecordSize = 1528;

// Byte offsets of the record fields, as the archive file lays them out.
enum Offset
{
    // Only the fields the tests read are listed; the values equal the layout offsets that
    // tst_receipt_storage checks, e.g. Intero at 308 and Ricevente01 at 320.
    NumRic = 0,
    Data = 31,
    Importo = 42,
    Cents = 51,
    ImpLettere = 54,
    CentLettere = 305,
    Intero = 308,
    Ricevente01 = 320,
    Ricevente04 = 473,
    Pagatore01 = 524,
    Pagatore02 = 775,
    Causale01 = 1026,
};

// Message texts compared whole with TestServices' last message, so every character and line break
// must match.
const QString kEmptyArchive = u"L'archivio non contiene nessuna ricevuta."_qs;
// The \n\r\n\r pairs are part of the expected text; the comparison is exact.
const QString kArchiveError =
    u"Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di "
    "installazione del programma."_qs;
const QString kInserted = u"La scheda corrente è stata inserita in archivio."_qs;
const QString kUpdated = u"Le modifiche apportate alla scheda corrente sono state salvate in "
                         "archivio."_qs;
const QString kNoNumber = u"Attenzione: per salvare la scheda è necessario indicare il numero "
                          "progressivo della ricevuta."_qs;

// The text of the field at `offset` of receipt `k` in the archive file, as stored.
QByteArray stored(const QString& file, int k, int offset)
{
    // `at` is the field's length byte: record k starts at (k - 1) × 1528, so Pagatore01 of record
    // 2 is at 1528 + 524 = 2052.
    const QByteArray bytes = TestFiles::bytes(file);
    const qsizetype at = qsizetype(k - 1) * kRecordSize + offset;
    // A record past the end gives a marker text, so a comparison fails with a readable value
    // instead of reading out of range.
    if (at >= bytes.size())
        return "<no record>";
    // The length byte is read as unsigned so lengths up to 250 come out right; the text starts one
    // byte after it.
    return bytes.mid(at + 1, uchar(bytes.at(at)));
}

// Receipt k as another session of the program would have written it.
ReceiptRecord receipt(int k)
{
    // Every field depends on k, so each record can be told apart on screen and in the file; the
    // day is 0 followed by k, so only k of 1 to 9 gives a two-digit day.
    ReceiptRecord r;
    r.NumRic = QString::number(k);
    r.Data = u"0%1/01/2024"_qs.arg(k);
    r.Importo = QString::number(k * 10);
    r.Cents = u"00"_qs;
    r.ImpLettere = u"DIECI"_qs;
    r.CentLettere = u"00"_qs;
    // Intero joins the euros and ",00", e.g. 20,00 for k = 2.
    r.Intero = r.Importo + u",00"_qs;
    r.Ricevente01 = u"Scuola dell'anno %1"_qs.arg(k);
    r.Ricevente02 = u"Via %1"_qs.arg(k);
    r.Ricevente03 = u"Tel. %1"_qs.arg(k);
    r.Ricevente04 = u"P. IVA %1"_qs.arg(k);
    r.Pagatore01 = u"Pagatore %1"_qs.arg(k);
    r.Pagatore02 = u"seconda riga %1"_qs.arg(k);
    r.Causale01 = u"Causale %1"_qs.arg(k);
    r.Causale02 = u"seguito %1"_qs.arg(k);
    return r;
}

// A one-colour 32-bit RGB image, used to write logo and picture files for the logo tests.
QImage solid(const QSize& size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Per-channel tolerance, because saving as JPEG and reading back can shift colours slightly.
bool sameColour(QColor a, QColor b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class TestReceiptWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Stands in for the program's services: the tests read the messages, kinds and file dialog
    // titles it records, and set today's date and the names a file dialog returns.
    std::unique_ptr<TestServices> m_services;
    // Stands for the launcher: the window frmAvvio that closing goes back to.
    std::unique_ptr<QWidget> m_launcher;
    std::unique_ptr<TfrmMenuRicevute> m_menu;
    std::unique_ptr<TfrmRicevuta> m_receipt;

    // Object names of the visible top-level widgets; a comparison with a one-name list also proves
    // every other window is hidden.
    static QStringList visibleWindows()
    {
        QStringList names;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible())
                names << widget->objectName();
        }
        return names;
    }

    QLineEdit* onMenu(const QString& name) const { return control<QLineEdit>(m_menu.get(), name); }
    QLineEdit* field(const QString& name) const
    {
        return control<QLineEdit>(m_receipt.get(), name);
    }
    // Reads a QLabel of that name when there is one, otherwise the QLineEdit, so callers need not
    // know which kind shows a field such as txtImpLettere.
    QString text(const QString& name) const
    {
        if (auto* label = m_receipt->findChild<QLabel*>(name))
            return label->text();
        return field(name)->text();
    }
    QWidget* focused() const { return QApplication::focusWidget(); }

    void click(QWidget* window, const QString& name)
    {
        QTest::mouseClick(control(window, name), Qt::LeftButton, {}, QPoint(5, 5));
    }
    void onReceipt(const QString& button) { click(m_receipt.get(), button); }

    // The archive of the year openYear opens by default.
    QString archive() const { return ReceiptArchive::pathForYear(u"2024"_qs); }
    void putReceipts(int count)
    {
        // Records 1 to count are appended through an archive object of the test's own, before the
        // window reads the file, as another session would.
        ReceiptArchive file(archive());
        for (int k = 1; k <= count; ++k)
            file.append(receipt(k));
    }

    // The launcher's receipts tile, then the year and "Apri".
    void showMenu()
    {
        // The menu is reached the way the launcher's tile reaches it, so it is shown and the
        // launcher hidden.
        WindowFlow::moveTo(m_menu.get(), m_launcher.get());
        QVERIFY(QTest::qWaitForWindowActive(m_menu.get()));
    }
    void openYear(const QString& year = u"2024"_qs)
    {
        showMenu();
        UserActions::fill(onMenu(u"txtAnnoPreventivi"_qs), year);
        click(m_menu.get(), u"btnApriPreventivi"_qs);
        // Apri leaves only the receipt window on screen: the menu hides itself.
        QCOMPARE(visibleWindows(), QStringList{u"frmRicevuta"_qs});
        QVERIFY(QTest::qWaitForWindowActive(m_receipt.get()));
    }

    // A new receipt with the mandatory fields filled, ready for "Salva".
    void fillNewReceipt()
    {
        // Nuovo proposes the number; payer and reason are filled because Salva refuses a receipt
        // without them.
        onReceipt(u"cmdNuovo"_qs);
        UserActions::fill(field(u"txtPagatore01"_qs), u"Rossi Mario"_qs);
        UserActions::fill(field(u"txtCausale01"_qs), u"Iscrizione"_qs);
    }

    // Runs `act` on the modal window that clicking `button` of the receipt window shows, and
    // closes the window if `act` left it open. False when no window showed.
    bool whileOpen(const QString& button, const std::function<void(QDialog*)>& act)
    {
        // The handler is armed before the click that shows the window, and `shown` tells whether
        // it ran by the time the click returns.
        bool shown = false;
        UserActions::whenModal([&](QWidget* modal) {
            shown = true;
            QVERIFY(QTest::qWaitForWindowActive(modal));
            act(qobject_cast<QDialog*>(modal));
            // When act stops early on a failed check or leaves the window open, it is closed here
            // so the click can return and the test go on.
            if (modal->isVisible())
                modal->close();
        });
        onReceipt(button);
        return shown;
    }

private slots:
    void init();
    void cleanup();

    void menuShowsTheCurrentYear();
    void menuYearTakesDigitsOnly();
    void menuEnterShowsTheFocusOnApri();
    void menuRefusesYearsNotOfFourDigits_data();
    void menuRefusesYearsNotOfFourDigits();
    void menuOpensTheYearArchive_data();
    void menuOpensTheYearArchive();
    void menuCloseGoesWhereMemorySays_data();
    void menuCloseGoesWhereMemorySays();
    void helpShowsTheReceiptsTopic_data();
    void helpShowsTheReceiptsTopic();

    void receiptShowResetsTheForm();
    void receiptToolBarOrderAndHints();
    void receiptEnterRing();
    void navigationInEmptyArchive_data();
    void navigationInEmptyArchive();
    void navigationMoves_data();
    void navigationMoves();
    void navigationArchiveFailure_data();
    void navigationArchiveFailure();

    void newProposesStartPlusCount_data();
    void newProposesStartPlusCount();
    void newSaveNewNumbersOnward();
    void newWithBadStartShowsArchiveError_data();
    void newWithBadStartShowsArchiveError();
    void saveTidiesTheAmount_data();
    void saveTidiesTheAmount();
    void saveRefusesMissingOrWrongFields_data();
    void saveRefusesMissingOrWrongFields();
    void saveOverwritesLoadedReceipt();
    void saveAppendsAfterAnotherWorkstation();
    void saveArchiveFailureKeepsPosition();
    void duplicateUnsavedWarns();
    void duplicateLoadedMakesNewReceipt();
    void wordsFollowEurosAsTyped();
    void centsBoxFollowedAndTidiedOnLeaving_data();
    void centsBoxFollowedAndTidiedOnLeaving();
    void clickOnWordsExplains_data();
    void clickOnWordsExplains();
    void closingSavesPayeeLinesOnScreen_data();
    void closingSavesPayeeLinesOnScreen();

    void numberingShowsStoredStart_data();
    void numberingShowsStoredStart();
    void numberingAppliesTidiedStart_data();
    void numberingAppliesTidiedStart();
    void numberingCancelWritesNothing();
    void numberingClosedBeforeActiveEndsCleanly();

    void logoShowsFileOrDefault_data();
    void logoShowsFileOrDefault();
    void logoAppliedAtItsOwnSize_data();
    void logoAppliedAtItsOwnSize();
    void logoCancelAndFailedSaveKeepFile();
};

void TestReceiptWindows::init()
{
    // Each test starts from an empty data folder, so no archive, settings or logo file exists
    // unless the test writes one.
    m_dir = std::make_unique<QTemporaryDir>();
    DataFolder::setPath(m_dir->path());
    m_services = std::make_unique<TestServices>();
    m_launcher = std::make_unique<QWidget>();
    m_launcher->setObjectName(u"frmAvvio"_qs);
    m_menu = std::make_unique<TfrmMenuRicevute>();
    m_receipt = std::make_unique<TfrmRicevuta>();
    // The launcher is on screen because closing the menu or the receipt window goes back to it.
    m_launcher->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_launcher.get()));
}

void TestReceiptWindows::cleanup()
{
    // Windows go before the services and the folder they use; resetting m_dir removes every file a
    // test wrote.
    m_receipt.reset();
    m_menu.reset();
    m_launcher.reset();
    m_services.reset();
    m_dir.reset();
}

// ---- year menu ----------------------------------------------------------------------------

void TestReceiptWindows::menuShowsTheCurrentYear()
{
    m_services->todayIs = QDate(2031, 12, 31);
    // A year left from an earlier visit, which showing the menu must replace with the year of the
    // services' today.
    onMenu(u"txtAnnoPreventivi"_qs)->setText(u"1999"_qs);
    showMenu();
    QCOMPARE(visibleWindows(), QStringList{u"frmMenuRicevute"_qs});
    QCOMPARE(m_menu->windowTitle(), u" Orvanta - Emissione Ricevute"_qs);
    QVERIFY(m_menu->windowState() & Qt::WindowMaximized);
    QCOMPARE(onMenu(u"txtAnnoPreventivi"_qs)->text(), u"2031"_qs);
    QCOMPARE(onMenu(u"txtAnnoPreventivi"_qs)->maxLength(), 4);
    QVERIFY(onMenu(u"txtAnnoPreventivi"_qs)->hasFocus());
    // The hidden label lblMemory decides where closing the menu goes; a plain show sets it to
    // avvio.
    auto* memory = control<QLabel>(m_menu.get(), u"lblMemory"_qs);
    QCOMPARE(memory->text(), u"avvio"_qs);
    QVERIFY(memory->isHidden());
    QCOMPARE(control<QLabel>(m_menu.get(), u"lblInfo"_qs)->text(),
             u"In questo ambiente è possibile archiviare e stampare ricevute di pagamento "
             "generiche."_qs);
}

void TestReceiptWindows::menuYearTakesDigitsOnly()
{
    showMenu();
    QLineEdit* year = onMenu(u"txtAnnoPreventivi"_qs);
    // Letters, punctuation and spaces are dropped as they are typed, leaving the four digits 2025.
    UserActions::fill(year, u"2a,-0 .2x5"_qs);
    QCOMPARE(year->text(), u"2025"_qs);
    UserActions::type(year, u"9"_qs); // a fifth digit does not fit
    QCOMPARE(year->text(), u"2025"_qs);
    // Editing keys still work: Left then Backspace removes the second 2 of 2025, giving 205; Right
    // then Left return before the 5, and Delete leaves 20.
    QTest::keyClick(year, Qt::Key_Left);
    QTest::keyClick(year, Qt::Key_Backspace);
    QCOMPARE(year->text(), u"205"_qs);
    QTest::keyClick(year, Qt::Key_Right);
    QTest::keyClick(year, Qt::Key_Left);
    QTest::keyClick(year, Qt::Key_Delete);
    QCOMPARE(year->text(), u"20"_qs);
    // Enter on a short year only moves the focus to Apri, with no message; the four-digit check
    // waits for Apri itself.
    UserActions::pressEnter(year);
    QCOMPARE(focused(), control(m_menu.get(), u"btnApriPreventivi"_qs));
    QVERIFY(m_services->messages.isEmpty());
}

void TestReceiptWindows::menuEnterShowsTheFocusOnApri()
{
    showMenu();
    auto* mark = control(m_menu.get(), u"effApriPreventivi"_qs);
    UserActions::fill(onMenu(u"txtAnnoPreventivi"_qs), u"2024"_qs);
    // The mark beside Apri appears only once Apri has the focus.
    QVERIFY(mark->isHidden());
    UserActions::pressEnter(onMenu(u"txtAnnoPreventivi"_qs));
    QCOMPARE(focused(), control(m_menu.get(), u"btnApriPreventivi"_qs));
    QVERIFY(mark->isVisible());
    const QImage shown = m_menu->grab().toImage();
    // Three pixels into the mark, halfway down, the window's grab must show the yellow of
    // FieldConventions.
    const QPoint beside = mark->mapTo(m_menu.get(), QPoint(3, mark->height() / 2));
    QCOMPARE(shown.pixelColor(beside), FieldConventions::yellow);
}

void TestReceiptWindows::menuRefusesYearsNotOfFourDigits_data()
{
    QTest::addColumn<QString>("year");
    QTest::newRow("empty") << "";
    QTest::newRow("one digit") << "7";
    QTest::newRow("three digits") << "202";
}

void TestReceiptWindows::menuRefusesYearsNotOfFourDigits()
{
    QFETCH(QString, year);
    showMenu();
    UserActions::fill(onMenu(u"txtAnnoPreventivi"_qs), year);
    click(m_menu.get(), u"btnApriPreventivi"_qs);
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->lastKind(), Kind::Warning);
    QCOMPARE(m_services->lastMessage(),
             u"Attenzione: indicare l'anno solare utilizzando quattro cifre."_qs);
    // The menu stays, the focus returns to the year, lblMemory is unchanged and the receipt
    // window's file label stays empty, so no archive path was set.
    QVERIFY(onMenu(u"txtAnnoPreventivi"_qs)->hasFocus());
    QCOMPARE(control<QLabel>(m_menu.get(), u"lblMemory"_qs)->text(), u"avvio"_qs);
    QCOMPARE(visibleWindows(), QStringList{u"frmMenuRicevute"_qs});
    QCOMPARE(text(u"lblFile"_qs), QString());
}

void TestReceiptWindows::menuOpensTheYearArchive_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("current year") << "2024" << false;
    // Only the count of digits is checked: 0000 opens 0000.ric.
    QTest::newRow("0000") << "0000" << false;
    QTest::newRow("1900 by Enter twice") << "1900" << true;
}

void TestReceiptWindows::menuOpensTheYearArchive()
{
    QFETCH(QString, year);
    QFETCH(bool, byKeyboard);
    showMenu();
    QLineEdit* box = onMenu(u"txtAnnoPreventivi"_qs);
    UserActions::fill(box, year);
    if (byKeyboard) {
        UserActions::pressEnter(box);
        // The first Enter moves the focus to Apri, the second presses it.
        UserActions::pressEnter(focused());
    } else {
        click(m_menu.get(), u"btnApriPreventivi"_qs);
    }
    QCOMPARE(visibleWindows(), QStringList{u"frmRicevuta"_qs});
    // Opening a year sets lblMemory to ricevute, which sends a later close of the menu to the
    // receipt window.
    QCOMPARE(control<QLabel>(m_menu.get(), u"lblMemory"_qs)->text(), u"ricevute"_qs);
    QCOMPARE(text(u"lblFile"_qs), QDir(m_dir->path()).filePath(year + u".ric"_qs));
    QCOMPARE(m_receipt->windowTitle(), u" Orvanta - Archivio ricevute anno "_qs + year);
    QVERIFY(!QFileInfo::exists(text(u"lblFile"_qs))); // the menu creates no archive
    QVERIFY(m_services->messages.isEmpty());
}

void TestReceiptWindows::menuCloseGoesWhereMemorySays_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<QString>("memory");
    QTest::addColumn<QStringList>("visible");
    const QStringList launcher{u"frmAvvio"_qs};
    // Empty memory keeps the avvio set on showing, so both ways of closing return to the launcher;
    // " ricevute " with spaces still reaches the receipt window, so the word is trimmed; any other
    // word leaves no window visible.
    QTest::newRow("Esci") << false << "" << launcher;
    QTest::newRow("close box") << true << "" << launcher;
    QTest::newRow("memory ricevute") << true << " ricevute " << QStringList{u"frmRicevuta"_qs};
    QTest::newRow("another word") << true << "tessera" << QStringList{};
}

void TestReceiptWindows::menuCloseGoesWhereMemorySays()
{
    QFETCH(bool, closeBox);
    QFETCH(QString, memory);
    QFETCH(QStringList, visible);
    showMenu();
    if (!memory.isEmpty())
        control<QLabel>(m_menu.get(), u"lblMemory"_qs)->setText(memory);
    if (closeBox)
        m_menu->close();
    else
        click(m_menu.get(), u"imgEsci"_qs);
    QCOMPARE(visibleWindows(), visible);
}

void TestReceiptWindows::helpShowsTheReceiptsTopic_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("year menu") << true;
    QTest::newRow("receipt window") << false;
}

void TestReceiptWindows::helpShowsTheReceiptsTopic()
{
    QFETCH(bool, fromMenu);
    QString title;
    QString window;
    // The help window is modal, so its name and title are taken and it is closed inside the
    // handler.
    UserActions::whenModal([&](QWidget* modal) {
        window = modal->objectName();
        title = control<QLabel>(modal, u"lblTitolo"_qs)->text();
        modal->close();
    });
    if (fromMenu) {
        showMenu();
        click(m_menu.get(), u"imgGuida"_qs);
    } else {
        openYear();
        onReceipt(u"cmdGuida"_qs);
    }
    QCOMPARE(window, u"frmGuida"_qs);
    QCOMPARE(title, u"App Emissione Ricevute"_qs);
}

// ---- receipt window: display and navigation --------------------------------------------------

void TestReceiptWindows::receiptShowResetsTheForm()
{
    // Before any show, the status bar and the title hold their starting texts.
    QCOMPARE(text(u"panInfo"_qs), u"Pronto per archiviare una nuova ricevuta..."_qs);
    QCOMPARE(m_receipt->windowTitle(), u" Orvanta"_qs);
    // Rigo 3 is absent, so txtRicevente03 must be emptied rather than keep the 7 left on screen;
    // the byte after Citt must come back as the à of Città.
    QVERIFY(TestFiles::put(
        ReceiptSettings::path(),
        "[Ricevente]\r\nRigo 1=Scuola Alfa\r\nRigo 2=Via Roma 1\r\nRigo 4=Citt\xE0\r\n"));
    // What an earlier visit left on screen.
    for (const QString& name :
         {u"txtNumRic"_qs, u"txtPagatore01"_qs, u"txtPagatore02"_qs, u"txtCausale01"_qs,
          u"txtCausale02"_qs, u"txtImporto"_qs, u"txtRicevente03"_qs})
        field(name)->setText(u"7"_qs);
    field(u"txtCents"_qs)->setText(u"5"_qs);
    control<QLabel>(m_receipt.get(), u"lblPosizione"_qs)->setText(u"3"_qs);
    control<QLabel>(m_receipt.get(), u"txtImpLettere"_qs)->setText(u"SETTE"_qs);
    control<QLabel>(m_receipt.get(), u"lblInizio"_qs)->setText(u"100"_qs);

    openYear();
    QVERIFY(m_receipt->windowState() & Qt::WindowMaximized);
    QCOMPARE(text(u"txtRicevente01"_qs), u"Scuola Alfa"_qs);
    QCOMPARE(text(u"txtRicevente02"_qs), u"Via Roma 1"_qs);
    QCOMPARE(text(u"txtRicevente03"_qs), QString());
    QCOMPARE(text(u"txtRicevente04"_qs), u"Città"_qs);
    for (const QString& name : {u"txtNumRic"_qs, u"txtPagatore01"_qs, u"txtPagatore02"_qs,
                                u"txtCausale01"_qs, u"txtCausale02"_qs, u"txtImporto"_qs,
                                u"txtImpLettere"_qs, u"txtIntero"_qs, u"lblPosizione"_qs})
        QVERIFY2(text(name).isEmpty(), qPrintable(name));
    QCOMPARE(text(u"txtCents"_qs), u"00"_qs);
    QCOMPARE(text(u"txtCentLettere"_qs), u"00"_qs);
    QCOMPARE(text(u"txtData"_qs), u"05/03/2024"_qs);
    QCOMPARE(text(u"lblInizio"_qs), u"100"_qs); // labels outside the reset keep their value
    QCOMPARE(focused(), field(u"txtPagatore01"_qs));
    // Showing the window reads no archive, so the file is not created.
    QVERIFY(!QFileInfo::exists(archive()));

    // Each limit equals the capacity of the field in the record layout, so nothing typed is cut
    // when it is saved.
    const std::pair<const char*, int> maxLengths[] = {
        {"txtNumRic", 30},      {"txtData", 10},        {"txtRicevente01", 50},
        {"txtRicevente02", 50}, {"txtRicevente03", 50}, {"txtRicevente04", 50},
        {"txtPagatore01", 250}, {"txtPagatore02", 250}, {"txtCausale01", 250},
        {"txtCausale02", 250},  {"txtImporto", 8},      {"txtCents", 2},
    };
    for (const auto& [name, length] : maxLengths)
        QCOMPARE(field(QString::fromLatin1(name))->maxLength(), length);
    for (const char* name : {"lblFile", "lblInizio", "txtIntero"})
        QVERIFY(control(m_receipt.get(), QString::fromLatin1(name))->isHidden());
    for (const char* name : {"lblPosizione", "txtImpLettere", "txtCentLettere", "panInfo"})
        QVERIFY(control(m_receipt.get(), QString::fromLatin1(name))->isVisible());
}

void TestReceiptWindows::receiptToolBarOrderAndHints()
{
    openYear();
    const std::pair<const char*, const char*> toolBar[] = {
        {"cmdNuovo", "Prepara la schermata per l'emissione di una nuova ricevuta."},
        {"cmdDuplica", "Prepara la schermata per l'emissione di una nuova ricevuta duplicando i "
                       "dati correnti."},
        {"cmdSalva", "Salva o aggiorna la ricevuta corrente."},
        {"cmdTrova", "Trova una ricevuta in archivio."},
        {"cmdAnteprima", "Visualizza l'anteprima di stampa della ricevuta corrente."},
        {"cmdStampa", "Stampa la ricevuta corrente."},
        {"cmdPrimo", "Visualizza la prima ricevuta in archivio."},
        {"cmdIndietro", "Visualizza la ricevuta precedente in archivio."},
        {"lblPosizione", nullptr},
        {"cmdAvanti", "Visualizza la ricevuta successiva in archivio."},
        {"cmdUltimo", "Visualizza l'ultima ricevuta in archivio."},
        {"cmdEsporta", "Esporta l'archivio corrente in un foglio di lavoro di Microsoft Excel."},
        {"cmdNumerazione", "Imposta il numero iniziale per la numerazione automatica delle "
                           "ricevute."},
        {"cmdGuida", "Visualizza la guida in linea sensibile al contesto."},
        {"cmdEsci", "Esci da questo ambiente di lavoro."},
    };
    QWidget* bar = control(m_receipt.get(), u"panToolbar"_qs);
    // Each item's x must be greater than the previous one's, so the items sit left to right in the
    // listed order.
    int right = -1;
    for (const auto& [name, hint] : toolBar) {
        QWidget* item = control(m_receipt.get(), QString::fromLatin1(name));
        QCOMPARE(item->parentWidget(), bar);
        QVERIFY2(item->x() > right, name); // left to right in this order
        right = item->x();
    }

    // cmdLogo and impPagatore have hints too, but are not part of the ordered toolbar row.
    std::vector<std::pair<const char*, const char*>> hints(std::begin(toolBar), std::end(toolBar));
    hints.push_back({"cmdLogo", "Carica il logo della Ditta del beneficiario."});
    hints.push_back({"impPagatore", "Importa i dati dall'archivio degli studenti."});
    // The receipt is laid out for an office screen, wider than the test's screen.
    m_receipt->setWindowState(Qt::WindowNoState);
    m_receipt->resize(1366, 740);
    auto* status = control<QLabel>(m_receipt.get(), u"panInfo"_qs);
    // Hovering an item shows its hint in panInfo; moving onto panContainer must clear it, so each
    // hint is checked from an empty status.
    for (const auto& [name, hint] : hints) {
        // lblPosizione shows the position and has no hint.
        if (!hint)
            continue;
        hover(control(m_receipt.get(), QString::fromLatin1(name)));
        QCOMPARE(status->text(), QString::fromUtf8(hint));
        hover(control(m_receipt.get(), u"panContainer"_qs));
        QCOMPARE(status->text(), QString());
    }
}

void TestReceiptWindows::receiptEnterRing()
{
    openYear();
    // Enter moves the focus along this ring; after txtRicevente04 it wraps to txtNumRic.
    const QStringList ring{u"txtNumRic"_qs,      u"txtData"_qs,        u"txtPagatore01"_qs,
                           u"txtPagatore02"_qs,  u"txtCausale01"_qs,   u"txtCausale02"_qs,
                           u"txtImporto"_qs,     u"txtCents"_qs,       u"txtRicevente01"_qs,
                           u"txtRicevente02"_qs, u"txtRicevente03"_qs, u"txtRicevente04"_qs};
    field(ring.first())->setFocus();
    for (qsizetype i = 0; i < ring.size(); ++i) {
        QCOMPARE(focused()->objectName(), ring[i]);
        UserActions::pressEnter(focused());
    }
    QCOMPARE(focused()->objectName(), ring.first());
}

void TestReceiptWindows::navigationInEmptyArchive_data()
{
    QTest::addColumn<QString>("button");
    for (const char* button : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo"})
        QTest::newRow(button) << button;
}

void TestReceiptWindows::navigationInEmptyArchive()
{
    QFETCH(QString, button);
    openYear();
    // Text typed on screen must survive the message, as nothing is loaded.
    UserActions::fill(field(u"txtPagatore01"_qs), u"sullo schermo"_qs);
    onReceipt(button);
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->lastKind(), Kind::Information);
    QCOMPARE(m_services->lastMessage(), kEmptyArchive);
    QCOMPARE(text(u"lblPosizione"_qs), QString());
    QCOMPARE(text(u"txtPagatore01"_qs), u"sullo schermo"_qs);
    // The first use of the year's archive creates it empty.
    QVERIFY(QFileInfo::exists(archive()));
    QCOMPARE(QFileInfo(archive()).size(), 0);
}

void TestReceiptWindows::navigationMoves_data()
{
    QTest::addColumn<QStringList>("before"); // buttons pressed to get somewhere first
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("shown"); // 0: the screen stays as it was
    // Rows start from a new receipt, or first move with the listed buttons; from a new receipt
    // both Avanti and Indietro show record 1.
    const QStringList none;
    const QStringList onFirst{u"cmdPrimo"_qs};
    const QStringList onSecond{u"cmdPrimo"_qs, u"cmdAvanti"_qs};
    const QStringList onLast{u"cmdUltimo"_qs};
    QTest::newRow("next from a new receipt") << none << "cmdAvanti" << 1;
    QTest::newRow("previous from a new receipt") << none << "cmdIndietro" << 1;
    QTest::newRow("first") << onLast << "cmdPrimo" << 1;
    QTest::newRow("last") << none << "cmdUltimo" << 3;
    QTest::newRow("next") << onSecond << "cmdAvanti" << 3;
    QTest::newRow("previous") << onLast << "cmdIndietro" << 2;
    QTest::newRow("next on the last") << onLast << "cmdAvanti" << 0;
    // Avanti on the last and Indietro on the first leave the screen and the position as they were,
    // with no message.
    QTest::newRow("previous on the first") << onFirst << "cmdIndietro" << 0;
}

void TestReceiptWindows::navigationMoves()
{
    QFETCH(QStringList, before);
    QFETCH(QString, button);
    QFETCH(int, shown);
    putReceipts(3);
    openYear();
    for (const QString& step : before)
        onReceipt(step);
    const QString position = text(u"lblPosizione"_qs);
    // Typing after moving makes any reload visible: when nothing is shown the typed payer must
    // still be there.
    UserActions::fill(field(u"txtPagatore01"_qs), u"sullo schermo"_qs);

    onReceipt(button);
    QVERIFY2(m_services->messages.isEmpty(), qPrintable(m_services->lastMessage()));
    if (shown == 0) {
        QCOMPARE(text(u"lblPosizione"_qs), position);
        QCOMPARE(text(u"txtPagatore01"_qs), u"sullo schermo"_qs);
        return;
    }
    QCOMPARE(text(u"lblPosizione"_qs), QString::number(shown));
    // Every field shows the stored receipt, the payee lines and the amount as stored too.
    const ReceiptRecord expected = receipt(shown);
    const auto& layout = ReceiptRecord::layout;
    // Each layout field has a box named txt plus its name, and the pointer to member reads the
    // same field from the expected record.
    for (std::size_t i = 0; i < layout.fieldCount(); ++i) {
        const QString name = u"txt"_qs + QString::fromLatin1(layout.field(i).name);
        QCOMPARE(text(name), expected.*layout.field(i).member);
    }
}

void TestReceiptWindows::navigationArchiveFailure_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Kind>("kind");
    // Primo reports the failure as a warning and the other three as an error, all with the same
    // text.
    QTest::newRow("first") << "cmdPrimo" << Kind::Warning;
    QTest::newRow("previous") << "cmdIndietro" << Kind::Error;
    QTest::newRow("next") << "cmdAvanti" << Kind::Error;
    QTest::newRow("last") << "cmdUltimo" << Kind::Error;
}

void TestReceiptWindows::navigationArchiveFailure()
{
    QFETCH(QString, button);
    QFETCH(Kind, kind);
    // A folder with the archive's name lets the window open but makes every read of the archive
    // fail.
    QVERIFY(QDir().mkpath(archive())); // a folder where the archive should be
    openYear();
    UserActions::fill(field(u"txtPagatore01"_qs), u"sullo schermo"_qs);
    onReceipt(button);
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->lastKind(), kind);
    QCOMPARE(m_services->lastMessage(), kArchiveError);
    QCOMPARE(text(u"txtPagatore01"_qs), u"sullo schermo"_qs);
    QCOMPARE(text(u"lblPosizione"_qs), QString());
    QVERIFY(QFileInfo(archive()).isDir());
}

// ---- receipt window: new, save, duplicate ----------------------------------------------------

void TestReceiptWindows::newProposesStartPlusCount_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("receipts");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("start");
    // Nuovo proposes start plus the records stored: 1 + 0 = 1, 1 + 2 = 3, 100 + 5 = 105, 0 + 0 =
    // 0; with no settings or an empty Inizio the start is 1, shown in lblInizio.
    QTest::newRow("no settings, empty archive") << QByteArray() << 0 << "1"
                                                << "1";
    QTest::newRow("empty start, two receipts")
        << QByteArray("[Numerazione Ricevute]\r\nInizio=\r\n") << 2 << "3"
        << "1";
    QTest::newRow("start 100, five receipts")
        << QByteArray("[Numerazione Ricevute]\r\nInizio=100\r\n") << 5 << "105"
        << "100";
    QTest::newRow("start 0, empty archive")
        << QByteArray("[Numerazione Ricevute]\r\nInizio=0\r\n") << 0 << "0"
        << "0";
}

void TestReceiptWindows::newProposesStartPlusCount()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, receipts);
    QFETCH(QString, number);
    QFETCH(QString, start);
    if (!settings.isEmpty())
        QVERIFY(TestFiles::put(ReceiptSettings::path(), settings));
    putReceipts(receipts);
    openYear();
    // A screen full of data: a stored receipt, or one being typed.
    if (receipts > 0) {
        onReceipt(u"cmdUltimo"_qs);
    } else {
        UserActions::fill(field(u"txtPagatore01"_qs), u"Rossi"_qs);
        UserActions::fill(field(u"txtImporto"_qs), u"12"_qs);
    }
    const QString payee = text(u"txtRicevente01"_qs);
    // A typed date shows that Nuovo puts back the date it proposes.
    UserActions::fill(field(u"txtData"_qs), u"01/01/2020"_qs);

    onReceipt(u"cmdNuovo"_qs);
    QVERIFY2(m_services->messages.isEmpty(), qPrintable(m_services->lastMessage()));
    QCOMPARE(text(u"txtNumRic"_qs), number);
    QCOMPARE(text(u"lblInizio"_qs), start);
    QCOMPARE(text(u"txtData"_qs), u"05/03/2024"_qs);
    QCOMPARE(text(u"txtCents"_qs), u"00"_qs);
    QCOMPARE(text(u"txtCentLettere"_qs), u"00"_qs);
    QCOMPARE(text(u"txtIntero"_qs), u"0,00"_qs);
    for (const QString& name :
         {u"txtImporto"_qs, u"txtImpLettere"_qs, u"txtPagatore01"_qs, u"txtPagatore02"_qs,
          u"txtCausale01"_qs, u"txtCausale02"_qs, u"lblPosizione"_qs})
        QVERIFY2(text(name).isEmpty(), qPrintable(name));
    // The payee lines are kept from the screen, whether they came from a stored receipt or from
    // the settings.
    QCOMPARE(text(u"txtRicevente01"_qs), payee);
    QCOMPARE(focused(), field(u"txtPagatore01"_qs));
    // Nuovo writes nothing: the file holds only the records put there.
    QCOMPARE(QFileInfo(archive()).size(), qint64(receipts) * kRecordSize);
}

void TestReceiptWindows::newSaveNewNumbersOnward()
{
    openYear();
    fillNewReceipt();
    QCOMPARE(text(u"txtNumRic"_qs), u"1"_qs);
    onReceipt(u"cmdSalva"_qs);
    QCOMPARE(m_services->lastKind(), Kind::Information);
    QCOMPARE(m_services->lastMessage(), kInserted);
    QCOMPARE(text(u"lblPosizione"_qs), u"1"_qs);
    QCOMPARE(QFileInfo(archive()).size(), kRecordSize);
    QCOMPARE(stored(archive(), 1, NumRic), "1");
    QCOMPARE(stored(archive(), 1, Data), "05/03/2024");
    QCOMPARE(stored(archive(), 1, Pagatore01), "Rossi Mario");
    QCOMPARE(stored(archive(), 1, Causale01), "Iscrizione");

    // After the save, Nuovo numbers from the new count, 1 + 1 = 2, and clears the position.
    onReceipt(u"cmdNuovo"_qs);
    QCOMPARE(text(u"txtNumRic"_qs), u"2"_qs);
    QCOMPARE(text(u"lblPosizione"_qs), QString());
}

void TestReceiptWindows::newWithBadStartShowsArchiveError_data()
{
    QTest::addColumn<QString>("start");
    QTest::newRow("letters") << "abc";
    QTest::newRow("decimals") << "1,5";
    // None of these starts reads as a whole number, including twenty digits.
    QTest::newRow("too many digits") << "99999999999999999999";
}

void TestReceiptWindows::newWithBadStartShowsArchiveError()
{
    QFETCH(QString, start);
    QVERIFY(TestFiles::put(ReceiptSettings::path(),
                           "[Numerazione Ricevute]\r\nInizio=" + start.toLatin1() + "\r\n"));
    openYear();
    UserActions::fill(field(u"txtNumRic"_qs), u"77"_qs);
    UserActions::fill(field(u"txtPagatore01"_qs), u"Rossi"_qs);
    onReceipt(u"cmdNuovo"_qs);
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->lastKind(), Kind::Error);
    QCOMPARE(m_services->lastMessage(), kArchiveError);
    // The form was already emptied; the number is the one shown before.
    QCOMPARE(text(u"txtPagatore01"_qs), QString());
    QCOMPARE(text(u"txtNumRic"_qs), u"77"_qs);
    // lblInizio shows the start as stored, even though it could not be used.
    QCOMPARE(text(u"lblInizio"_qs), start);
}

void TestReceiptWindows::saveTidiesTheAmount_data()
{
    QTest::addColumn<QString>("euros");        // typed; empty: left as "Nuovo" made it
    QTest::addColumn<QString>("cents");        // typed over "00"; the focus stays in the box
    QTest::addColumn<QByteArrayList>("saved"); // Importo, Cents, ImpLettere, CentLettere, Intero
    // One cents digit counts as tenths, 5 becoming 50; empty euros are saved as 0 with no words,
    // and Intero joins euros and cents.
    QTest::newRow("all left empty") << ""
                                    << "" << QByteArrayList{"0", "00", "", "00", "0,00"};
    QTest::newRow("cents left as proposed")
        << "80"
        << "00" << QByteArrayList{"80", "00", "OTTANTA", "00", "80,00"};
    QTest::newRow("one cents digit")
        << "120"
        << "5" << QByteArrayList{"120", "50", "CENTOVENTI", "50", "120,50"};
    QTest::newRow("eight digits")
        << "12345678"
        << "99"
        << QByteArrayList{"12345678", "99",
                          "DODICIMILIONITRECENTOQUARANTACINQUEMILASEICENTOSETTANTAOTTO", "99",
                          "12345678,99"};
}

void TestReceiptWindows::saveTidiesTheAmount()
{
    QFETCH(QString, euros);
    QFETCH(QString, cents);
    QFETCH(QByteArrayList, saved);
    openYear();
    fillNewReceipt();
    if (!euros.isEmpty())
        UserActions::fill(field(u"txtImporto"_qs), euros);
    // Salva must tidy the cents even though the focus never left their box.
    UserActions::fill(field(u"txtCents"_qs), cents);
    onReceipt(u"cmdSalva"_qs);
    QCOMPARE(m_services->lastMessage(), kInserted);
    // Offsets and box names follow the order of `saved`; both the file and the screen must show
    // the tidied values.
    const int offsets[] = {Importo, Cents, ImpLettere, CentLettere, Intero};
    const char* shown[] = {"txtImporto", "txtCents", "txtImpLettere", "txtCentLettere",
                           "txtIntero"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(stored(archive(), 1, offsets[i]), saved[i]);
        QCOMPARE(text(QString::fromLatin1(shown[i])).toLatin1(), saved[i]);
    }
}

void TestReceiptWindows::saveRefusesMissingOrWrongFields_data()
{
    QTest::addColumn<QString>("spoilt");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning");
    const QString noDate = u"Attenzione: per salvare la scheda è necessario indicare la data di "
                           "emissione della ricevuta."_qs;
    const QString noSuchDate = u"Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare "
                               "la scheda è necessario indicare una data valida nel formato "
                               "gg/mm/anno."_qs;
    // A number made only of spaces counts as missing, as does a payer of one space.
    QTest::newRow("no number") << "txtNumRic"
                               << "" << kNoNumber;
    QTest::newRow("blank number") << "txtNumRic"
                                  << "   " << kNoNumber;
    QTest::newRow("no date") << "txtData"
                             << "" << noDate;
    // Days that do not exist in the month are refused, as is text that is no date at all.
    QTest::newRow("31 February") << "txtData"
                                 << "31/02/2024" << noSuchDate;
    QTest::newRow("29 February 2023") << "txtData"
                                      << "29/02/2023" << noSuchDate;
    QTest::newRow("not a date") << "txtData"
                                << "domani" << noSuchDate;
    QTest::newRow("no payer") << "txtPagatore01"
                              << " "
                              << u"Attenzione: per salvare la scheda è necessario indicare il nome "
                                 "del Pagatore."_qs;
    QTest::newRow("no reason") << "txtCausale01"
                               << ""
                               << u"Attenzione: per salvare la scheda è necessario indicare la "
                                  "causale del pagamento."_qs;
}

void TestReceiptWindows::saveRefusesMissingOrWrongFields()
{
    QFETCH(QString, spoilt);
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    openYear();
    fillNewReceipt();
    UserActions::fill(field(spoilt), typed);
    // The focus is moved away and cents typed, so the warning is seen to put the focus back on the
    // faulty box and the amount to be tidied even though nothing is saved.
    field(u"txtPagatore02"_qs)->setFocus();
    UserActions::fill(field(u"txtCents"_qs), u"5"_qs);
    onReceipt(u"cmdSalva"_qs);
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->lastKind(), Kind::Warning);
    QCOMPARE(m_services->lastMessage(), warning);
    QCOMPARE(focused(), field(spoilt));
    // Nothing written, but the amount is tidied all the same.
    QCOMPARE(QFileInfo(archive()).size(), 0);
    QCOMPARE(text(u"lblPosizione"_qs), QString());
    QCOMPARE(text(u"txtImporto"_qs), u"0"_qs);
    // The single typed digit 5 became 50, and Intero reads 0,50.
    QCOMPARE(text(u"txtCents"_qs), u"50"_qs);
    QCOMPARE(text(u"txtIntero"_qs), u"0,50"_qs);
}

void TestReceiptWindows::saveOverwritesLoadedReceipt()
{
    putReceipts(3);
    const QByteArray before = TestFiles::bytes(archive());
    openYear();
    onReceipt(u"cmdPrimo"_qs);
    onReceipt(u"cmdAvanti"_qs);
    UserActions::fill(field(u"txtPagatore01"_qs), u"Bianchi Anna"_qs);
    onReceipt(u"cmdSalva"_qs);
    QCOMPARE(m_services->lastKind(), Kind::Information);
    QCOMPARE(m_services->lastMessage(), kUpdated);
    QCOMPARE(text(u"lblPosizione"_qs), u"2"_qs);
    QByteArray after = TestFiles::bytes(archive());
    // Only record 2 changed: the bytes of records 1 and 3 equal those before.
    QCOMPARE(after.size(), 3 * kRecordSize);
    QCOMPARE(after.first(kRecordSize), before.first(kRecordSize));
    QCOMPARE(after.sliced(2 * kRecordSize), before.sliced(2 * kRecordSize));
    QCOMPARE(stored(archive(), 2, Pagatore01), "Bianchi Anna");
    // Fields not retyped keep their stored values.
    QCOMPARE(stored(archive(), 2, NumRic), "2");
    QCOMPARE(stored(archive(), 2, Ricevente04), "P. IVA 2");

    // A second "Salva" overwrites the same receipt again.
    UserActions::fill(field(u"txtCausale01"_qs), u"Gita"_qs);
    onReceipt(u"cmdSalva"_qs);
    QCOMPARE(m_services->lastMessage(), kUpdated);
    QCOMPARE(QFileInfo(archive()).size(), 3 * kRecordSize);
    QCOMPARE(stored(archive(), 2, Causale01), "Gita");
}

void TestReceiptWindows::saveAppendsAfterAnotherWorkstation()
{
    openYear();
    fillNewReceipt();
    QCOMPARE(text(u"txtNumRic"_qs), u"1"_qs);
    // Meanwhile another workstation saves its own receipt in the same archive.
    ReceiptRecord theirs = receipt(1);
    theirs.Pagatore01 = u"Verdi Luca"_qs;
    QCOMPARE(ReceiptArchive(archive()).append(theirs), qint64(1));

    onReceipt(u"cmdSalva"_qs);
    QCOMPARE(m_services->lastMessage(), kInserted);
    QCOMPARE(text(u"lblPosizione"_qs), u"2"_qs);
    QCOMPARE(text(u"txtNumRic"_qs), u"1"_qs); // the number shown stays the one proposed
    // Salva appends after the other workstation's record instead of writing over record 1, so both
    // receipts carry the number 1.
    QCOMPARE(QFileInfo(archive()).size(), 2 * kRecordSize);
    QCOMPARE(stored(archive(), 1, Pagatore01), "Verdi Luca");
    QCOMPARE(stored(archive(), 2, Pagatore01), "Rossi Mario");
    QCOMPARE(stored(archive(), 2, NumRic), "1");
}

void TestReceiptWindows::saveArchiveFailureKeepsPosition()
{
    openYear();
    fillNewReceipt();
    QVERIFY(QFile::remove(archive()));
    // A folder replaces the archive file, so Salva cannot write.
    QVERIFY(QDir().mkpath(archive()));
    onReceipt(u"cmdSalva"_qs);
    // The failure is a warning here, and the form and empty position stay for another try.
    QCOMPARE(m_services->lastKind(), Kind::Warning);
    QCOMPARE(m_services->lastMessage(), kArchiveError);
    QCOMPARE(text(u"lblPosizione"_qs), QString());
    QCOMPARE(text(u"txtPagatore01"_qs), u"Rossi Mario"_qs);
}

void TestReceiptWindows::duplicateUnsavedWarns()
{
    openYear();
    fillNewReceipt();
    // Duplica on a receipt never saved only warns, changing neither number, payer nor position.
    onReceipt(u"cmdDuplica"_qs);
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->lastKind(), Kind::Warning);
    QCOMPARE(m_services->lastMessage(),
             u"Attenzione: questa funzione serve a duplicare una ricevuta che è già stata salvata "
             "in archivio.\n\r\n\rVisualizzare la ricevuta da duplicare e fare clic sul pulsante "
             "Duplica."_qs);
    QCOMPARE(text(u"txtNumRic"_qs), u"1"_qs);
    QCOMPARE(text(u"txtPagatore01"_qs), u"Rossi Mario"_qs);
    QCOMPARE(text(u"lblPosizione"_qs), QString());
}

void TestReceiptWindows::duplicateLoadedMakesNewReceipt()
{
    putReceipts(1);
    openYear();
    onReceipt(u"cmdPrimo"_qs);
    // Duplica on a loaded receipt clears number and position, puts in the proposed date, keeps the
    // other fields and focuses the number.
    onReceipt(u"cmdDuplica"_qs);
    QCOMPARE(m_services->lastKind(), Kind::Information);
    QCOMPARE(m_services->lastMessage(),
             u"E' ora possibile apportare le proprie modifiche alla ricevuta corrente.\n\r\n\rAl "
             "termine premere Salva per registrare i dati in archivio."_qs);
    QCOMPARE(text(u"lblPosizione"_qs), QString());
    QCOMPARE(text(u"txtNumRic"_qs), QString());
    QCOMPARE(text(u"txtData"_qs), u"05/03/2024"_qs);
    QCOMPARE(text(u"txtPagatore01"_qs), u"Pagatore 1"_qs);
    QCOMPARE(text(u"txtImporto"_qs), u"10"_qs);
    QCOMPARE(focused(), field(u"txtNumRic"_qs));

    onReceipt(u"cmdSalva"_qs); // no number is proposed for a duplicate
    QCOMPARE(m_services->lastMessage(), kNoNumber);
    // Still one record: the refused save wrote nothing.
    QCOMPARE(QFileInfo(archive()).size(), kRecordSize);

    UserActions::fill(field(u"txtNumRic"_qs), u"2"_qs);
    onReceipt(u"cmdSalva"_qs);
    QCOMPARE(m_services->lastMessage(), kInserted);
    QCOMPARE(text(u"lblPosizione"_qs), u"2"_qs);
    QCOMPARE(stored(archive(), 2, NumRic), "2");
    QCOMPARE(stored(archive(), 2, Data), "05/03/2024");
    QCOMPARE(stored(archive(), 2, Pagatore02), "seconda riga 1");
    // The original record keeps its own date; only the copy has the new one.
    QCOMPARE(stored(archive(), 1, Data), "01/01/2024");
}

void TestReceiptWindows::wordsFollowEurosAsTyped()
{
    openYear();
    QLineEdit* euros = field(u"txtImporto"_qs);
    euros->setFocus();
    // The words follow the whole box after each key: 1, then 12, then 120.
    const std::pair<QString, QString> typing[] = {
        {u"1"_qs, u"UNO"_qs},
        {u"2"_qs, u"DODICI"_qs},
        {u"0"_qs, u"CENTOVENTI"_qs},
        {u"a,-. "_qs, u"CENTOVENTI"_qs}, // not figures: nothing reaches the box
    };
    for (const auto& [keys, words] : typing) {
        UserActions::type(euros, keys);
        QCOMPARE(text(u"txtImpLettere"_qs), words);
    }
    QCOMPARE(euros->text(), u"120"_qs);
    // Backspace goes back through 12 and 1 to an empty box, which shows no words at all.
    for (const char* words : {"DODICI", "UNO", ""}) {
        QTest::keyClick(euros, Qt::Key_Backspace);
        QCOMPARE(text(u"txtImpLettere"_qs), QString::fromLatin1(words));
    }
    UserActions::type(euros, u"0"_qs);
    QCOMPARE(text(u"txtImpLettere"_qs), u"ZERO"_qs);
    // The box keeps eight characters, so of 0 followed by 123456789 only 01234567 remain, and the
    // leading zero adds nothing to the words.
    UserActions::type(euros, u"123456789"_qs); // eight figures at most
    QCOMPARE(euros->text(), u"01234567"_qs);
    QCOMPARE(text(u"txtImpLettere"_qs),
             u"UNMILIONEDUECENTOTRENTAQUATTROMILACINQUECENTOSESSANTASETTE"_qs);
    // Enter moves from the euros to the cents.
    UserActions::pressEnter(euros);
    QCOMPARE(focused(), field(u"txtCents"_qs));
}

void TestReceiptWindows::centsBoxFollowedAndTidiedOnLeaving_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("whileTyping"); // the cents after the words
    QTest::addColumn<bool>("byTab");
    QTest::addColumn<QString>("left"); // both boxes once the focus has left
    // A single digit stays as typed while the focus is in the box and becomes tenths when it
    // leaves, 5 giving 50; an empty or filtered box becomes 00.
    QTest::newRow("one digit, Enter") << "5"
                                      << "5" << false << "50";
    QTest::newRow("one digit, Tab") << "5"
                                    << "5" << true << "50";
    QTest::newRow("emptied") << ""
                             << "" << false << "00";
    QTest::newRow("two digits") << "07"
                                << "07" << false << "07";
    QTest::newRow("not figures") << "x,"
                                 << "" << false << "00";
}

void TestReceiptWindows::centsBoxFollowedAndTidiedOnLeaving()
{
    QFETCH(QString, typed);
    QFETCH(QString, whileTyping);
    QFETCH(bool, byTab);
    QFETCH(QString, left);
    openYear();
    QLineEdit* cents = field(u"txtCents"_qs);
    UserActions::fill(cents, typed);
    QCOMPARE(text(u"txtCentLettere"_qs), whileTyping);
    if (byTab)
        QTest::keyClick(cents, Qt::Key_Tab);
    else
        UserActions::pressEnter(cents);
    // Enter and Tab both move on to txtRicevente01, and either way the cents are tidied on
    // leaving.
    QCOMPARE(focused(), field(u"txtRicevente01"_qs));
    QCOMPARE(cents->text(), left);
    QCOMPARE(text(u"txtCentLettere"_qs), left);
}

void TestReceiptWindows::clickOnWordsExplains_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::newRow("words") << "txtImpLettere";
    QTest::newRow("rectangle behind") << "bkgLettere";
}

void TestReceiptWindows::clickOnWordsExplains()
{
    QFETCH(QString, clicked);
    openYear();
    // The click lands two pixels in, on the words label or on the rectangle behind it.
    QTest::mouseClick(control(m_receipt.get(), clicked), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->lastKind(), Kind::Information);
    QCOMPARE(m_services->lastMessage(),
             u"Digitare l'importo in cifre nella casella del Totale.\n\r\n\rL'importo in lettere "
             "apparirà in automatico."_qs);
    // The focus goes to the euros box that the message points to.
    QCOMPARE(focused(), field(u"txtImporto"_qs));
}

void TestReceiptWindows::closingSavesPayeeLinesOnScreen_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Esci") << false;
    QTest::newRow("close box") << true;
}

void TestReceiptWindows::closingSavesPayeeLinesOnScreen()
{
    QFETCH(bool, closeBox);
    // Stored payee lines differ from those of the receipt to be loaded, so the file shows which
    // ones closing writes.
    QVERIFY(TestFiles::put(ReceiptSettings::path(),
                           "[Numerazione Ricevute]\r\nInizio=100\r\n"
                           "[Ricevente]\r\nRigo 1=Nuova Scuola\r\nRigo 2=Nuovo indirizzo\r\n"));
    putReceipts(2);
    openYear();
    onReceipt(u"cmdUltimo"_qs); // an old receipt issued with other payee lines
    QCOMPARE(text(u"txtRicevente01"_qs), u"Scuola dell'anno 2"_qs);
    // Spaces around the typed line are trimmed when it is saved.
    UserActions::fill(field(u"txtRicevente03"_qs), u"  Tel. 06 1234  "_qs);
    if (closeBox)
        m_receipt->close();
    else
        onReceipt(u"cmdEsci"_qs);
    QCOMPARE(visibleWindows(), QStringList{u"frmAvvio"_qs});
    // Closing rewrites the Ricevente section with all four lines on screen, from the loaded
    // receipt and the edit, and keeps the numbering section as it was.
    QCOMPARE(TestFiles::bytes(ReceiptSettings::path()),
             QByteArray("[Numerazione Ricevute]\r\nInizio=100\r\n"
                        "[Ricevente]\r\nRigo 1=Scuola dell'anno 2\r\nRigo 2=Via 2\r\n"
                        "Rigo 3=Tel. 06 1234\r\nRigo 4=P. IVA 2\r\n"));
    QVERIFY(m_services->messages.isEmpty());

    openYear(); // they are the payee lines from now on
    QCOMPARE(text(u"txtRicevente01"_qs), u"Scuola dell'anno 2"_qs);
    QCOMPARE(text(u"txtRicevente03"_qs), u"Tel. 06 1234"_qs);
}

// ---- numbering window --------------------------------------------------------------------

void TestReceiptWindows::numberingShowsStoredStart_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("afterLeaving");
    // afterLeaving is the box once the focus moves to Annulla: spaces show 1, and a start that is
    // no number is shown as stored but replaced by 1 on leaving.
    QTest::newRow("no settings") << QByteArray() << "1"
                                 << "1";
    QTest::newRow("empty start") << QByteArray("[Numerazione Ricevute]\r\nInizio=  \r\n") << "1"
                                 << "1";
    QTest::newRow("stored start") << QByteArray("[Numerazione Ricevute]\r\nInizio=100\r\n") << "100"
                                  << "100";
    QTest::newRow("edited by hand")
        << QByteArray("[Numerazione Ricevute]\r\nInizio=abc\r\n") << "abc"
        << "1";
}

void TestReceiptWindows::numberingShowsStoredStart()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, shown);
    QFETCH(QString, afterLeaving);
    if (!settings.isEmpty())
        QVERIFY(TestFiles::put(ReceiptSettings::path(), settings));
    openYear();
    const QByteArray before = TestFiles::bytes(ReceiptSettings::path());
    const bool shownUp = whileOpen(u"cmdNumerazione"_qs, [&](QDialog* window) {
        QCOMPARE(window->objectName(), u"frmNumerazione"_qs);
        QCOMPARE(window->windowTitle(), u" Impostazione inizio numerazione ricevute"_qs);
        // The dialog has a fixed size and sits centred on the receipt window within 4 pixels.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY((window->frameGeometry().center() - m_receipt->frameGeometry().center())
                    .manhattanLength() <= 4);
        QCOMPARE(control<QLabel>(window, u"lblMemory"_qs)->text(), u"ricevute"_qs);
        auto* start = control<QLineEdit>(window, u"txtInizio"_qs);
        QCOMPARE(start->text(), shown);
        QCOMPARE(start->maxLength(), 5);
        QVERIFY(start->hasFocus());
        QVERIFY(control(window, u"effInizio"_qs)->isVisible());
        // Moving the focus to Annulla hides the focus frame effInizio and tidies the box.
        control(window, u"btnAnnulla"_qs)->setFocus(Qt::TabFocusReason);
        QVERIFY(control(window, u"effInizio"_qs)->isHidden());
        QCOMPARE(start->text(), afterLeaving);
        click(window, u"btnAnnulla"_qs);
    });
    QVERIFY(shownUp);
    // Cancelling after the box was tidied writes nothing to the settings.
    QCOMPARE(TestFiles::bytes(ReceiptSettings::path()), before);
}

void TestReceiptWindows::numberingClosedBeforeActiveEndsCleanly()
{
    openYear();
    // The window is closed the moment it is shown, before the window system has made it
    // active. The activation arrives late, while the closed window is being destroyed, and
    // puts the focus into its box, whose focus frame may already be gone.
    class CloseBeforeActive : public QObject
    {
    public:
        bool closed = false;
        // Reacts only to the numbering dialog's Show event: it queues close, and when imgLogo is
        // destroyed during teardown it activates the dialog and focuses its box.
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* window = qobject_cast<QDialog*>(watched);
            if (!window || window->objectName() != u"frmNumerazione" || event->type() != QEvent::Show)
                return false;
            QWidget* box = control(window, u"txtInizio"_qs);
            connect(control(window, u"imgLogo"_qs), &QObject::destroyed, window, [this, window, box] {
                closed = true;
                QApplication::setActiveWindow(window);
                box->setFocus();
            });
            QMetaObject::invokeMethod(window, "close", Qt::QueuedConnection);
            return false;
        }
    } closer;
    // Installed on the application to see the dialog's Show event, and removed once the click
    // returns.
    qApp->installEventFilter(&closer);
    onReceipt(u"cmdNumerazione"_qs);
    qApp->removeEventFilter(&closer);
    QVERIFY(closer.closed);
    // No numbering dialog is left as a child of the receipt window.
    QVERIFY(m_receipt->findChildren<QDialog*>().isEmpty());
}

void TestReceiptWindows::numberingAppliesTidiedStart_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<QByteArray>("written");
    // The start is tidied before it is written: 00150 gives 150, 00000 gives 0, an empty box gives
    // 1, and only the figures of 1a-,2 remain, giving 12.
    QTest::newRow("00150") << "00150" << false << QByteArray("150");
    QTest::newRow("00150 by Enter twice") << "00150" << true << QByteArray("150");
    QTest::newRow("zeros") << "00000" << false << QByteArray("0");
    QTest::newRow("emptied") << "" << false << QByteArray("1");
    QTest::newRow("not figures") << "1a-,2" << false << QByteArray("12");
}

void TestReceiptWindows::numberingAppliesTidiedStart()
{
    QFETCH(QString, typed);
    QFETCH(bool, byKeyboard);
    QFETCH(QByteArray, written);
    openYear();
    bool closedByApply = false;
    whileOpen(u"cmdNumerazione"_qs, [&](QDialog* window) {
        auto* start = control<QLineEdit>(window, u"txtInizio"_qs);
        UserActions::fill(start, typed);
        if (byKeyboard) {
            UserActions::pressEnter(start);
            QCOMPARE(focused(), control(window, u"btnApplica"_qs));
            UserActions::pressEnter(focused());
        } else {
            click(window, u"btnApplica"_qs);
        }
        // Applica must close the dialog itself; whileOpen would otherwise close it afterwards.
        closedByApply = !window->isVisible();
    });
    QVERIFY(closedByApply);
    // Only the numbering section is written, as the file did not exist before.
    QCOMPARE(TestFiles::bytes(ReceiptSettings::path()),
             "[Numerazione Ricevute]\r\nInizio=" + written + "\r\n");

    // "Nuovo" numbers from the new start.
    onReceipt(u"cmdNuovo"_qs);
    // With no receipts stored, Nuovo proposes the new start itself.
    QCOMPARE(text(u"txtNumRic"_qs), QString::fromLatin1(written));
}

void TestReceiptWindows::numberingCancelWritesNothing()
{
    openYear();
    whileOpen(u"cmdNumerazione"_qs, [&](QDialog* window) {
        UserActions::fill(control<QLineEdit>(window, u"txtInizio"_qs), u"500"_qs);
        click(window, u"btnAnnulla"_qs);
        QVERIFY(!window->isVisible());
    });
    // Annulla creates no settings file at all.
    QVERIFY(!QFileInfo::exists(ReceiptSettings::path()));
}

// ---- logo window ---------------------------------------------------------------------------

void TestReceiptWindows::logoShowsFileOrDefault_data()
{
    QTest::addColumn<QByteArray>("file"); // "red": a red bitmap; else the bytes of Logo.bmp
    QTest::addColumn<bool>("isDefault");
    QTest::newRow("no logo") << QByteArray() << true;
    // Bytes that are no image make the dialog show the default logo, as a missing file does.
    QTest::newRow("unreadable logo") << QByteArray("non sono un logo") << true;
    QTest::newRow("logo") << QByteArray("red") << false;
}

void TestReceiptWindows::logoShowsFileOrDefault()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, isDefault);
    if (file == "red")
        QVERIFY(solid(QSize(10, 6), Qt::red).save(ReceiptLogo::path(), "BMP"));
    else if (!file.isEmpty())
        QVERIFY(TestFiles::put(ReceiptLogo::path(), file));
    openYear();
    QVERIFY(whileOpen(u"cmdLogo"_qs, [&](QDialog* window) {
        QCOMPARE(window->objectName(), u"frmLogo"_qs);
        QCOMPARE(window->windowTitle(), u" Impostazione logo"_qs);
        QCOMPARE(window->minimumSize(), window->maximumSize());
        auto* logo = control<Picture>(window, u"imgLogo"_qs);
        // The picture box keeps 297 × 184 whatever the size of the logo in it.
        QCOMPARE(logo->size(), QSize(297, 184));
        if (isDefault) {
            QCOMPARE(logo->image(), TfrmLogo::defaultLogo());
        } else {
            QCOMPARE(logo->image().size(), QSize(10, 6));
            QCOMPARE(logo->image().pixelColor(5, 3), QColor(Qt::red));
        }
        for (const char* hidden : {"imgTemp", "imgBianco"})
            QVERIFY(control(window, QString::fromLatin1(hidden))->isHidden());
    }));
}

void TestReceiptWindows::logoAppliedAtItsOwnSize_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("chosen"); // the file picked in the dialog of "Sfoglia..."
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("colour"); // invalid: the default logo
    // Each button replaces the shown logo, and Applica saves it at its own size: the eraser a 2 ×
    // 2 white image, the euro the default logo, a chosen JPEG its 40 × 20 red, an unreadable file
    // the default logo, and a cancelled choice keeps the green 10 × 6 file.
    QTest::newRow("eraser") << "btnCancLogo"
                            << "" << QSize(2, 2) << QColor(Qt::white);
    QTest::newRow("euro") << "imgEuro"
                          << "" << QSize(297, 184) << QColor();
    QTest::newRow("JPEG chosen") << "btnSfoglia"
                                 << "logo.jpg" << QSize(40, 20) << QColor(Qt::red);
    QTest::newRow("unreadable chosen") << "btnSfoglia"
                                       << "rotto.jpg" << QSize(297, 184) << QColor();
    QTest::newRow("choice cancelled") << "btnSfoglia"
                                      << "" << QSize(10, 6) << QColor(Qt::green);
}

void TestReceiptWindows::logoAppliedAtItsOwnSize()
{
    QFETCH(QString, button);
    QFETCH(QString, chosen);
    QFETCH(QSize, size);
    QFETCH(QColor, colour);
    QVERIFY(solid(QSize(10, 6), Qt::green).save(ReceiptLogo::path(), "BMP"));
    const QString pictures = QDir(m_dir->path()).filePath(u"immagini"_qs);
    QVERIFY(QDir().mkpath(pictures));
    QVERIFY(solid(QSize(40, 20), Qt::red).save(pictures + u"/logo.jpg"_qs, "JPEG"));
    // Three bytes only, too short to read as an image.
    QVERIFY(TestFiles::put(pictures + u"/rotto.jpg"_qs, "\xFF\xD8\xFF"));
    // With no name queued, the file dialog gives no file, as a cancelled choice does.
    if (!chosen.isEmpty())
        m_services->nextFileNames << pictures + u'/' + chosen;
    openYear();
    QVERIFY(whileOpen(u"cmdLogo"_qs, [&](QDialog* window) {
        click(window, button);
        click(window, u"btnApplica"_qs);
        QVERIFY(!window->isVisible());
    }));
    if (button == u"btnSfoglia")
        QCOMPARE(m_services->fileDialogTitles,
                 QStringList{u"Selezionare il logo della Ditta in formato Jpeg o Bitmap."_qs});
    QVERIFY(m_services->messages.isEmpty());

    // Whatever was chosen, the logo file is written as a bitmap.
    QCOMPARE(QImageReader(ReceiptLogo::path()).format(), QByteArray("bmp"));
    const QImage logo(ReceiptLogo::path());
    QCOMPARE(logo.size(), size);
    if (colour.isValid()) {
        for (const QPoint& at : {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1)})
            QVERIFY(sameColour(logo.pixelColor(at), colour, 8));
    } else {
        // Compared in one format, since the bitmap read back need not have the default logo's
        // format.
        QCOMPARE(logo.convertToFormat(QImage::Format_RGB32),
                 TfrmLogo::defaultLogo().convertToFormat(QImage::Format_RGB32));
    }
    QVERIFY(QFileInfo::exists(pictures + u"/logo.jpg"_qs)); // the chosen file is not moved
}

void TestReceiptWindows::logoCancelAndFailedSaveKeepFile()
{
    QVERIFY(solid(QSize(10, 6), Qt::green).save(ReceiptLogo::path(), "BMP"));
    const QByteArray before = TestFiles::bytes(ReceiptLogo::path());
    openYear();
    whileOpen(u"cmdLogo"_qs, [&](QDialog* window) {
        click(window, u"btnCancLogo"_qs);
        click(window, u"btnAnnulla"_qs);
        QVERIFY(!window->isVisible());
    });
    // Annulla after the eraser leaves the file as it was.
    QCOMPARE(TestFiles::bytes(ReceiptLogo::path()), before);

    // A folder in the way of Logo.bmp: "Applica e chiudi" closes without a message.
    QVERIFY(QFile::remove(ReceiptLogo::path()));
    QVERIFY(QDir().mkpath(ReceiptLogo::path()));
    whileOpen(u"cmdLogo"_qs, [&](QDialog* window) {
        click(window, u"btnCancLogo"_qs);
        click(window, u"btnApplica"_qs);
        QVERIFY(!window->isVisible());
    });
    QVERIFY(m_services->messages.isEmpty());
    // The folder is still there: the failed save removed nothing.
    QVERIFY(QFileInfo(ReceiptLogo::path()).isDir());
}

QTEST_MAIN(TestReceiptWindows)
#include "tst_receipt_windows.moc"
