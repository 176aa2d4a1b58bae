// The ID-card window and the school data window driven as a user does: first run, school
// texts and logo kept from one showing to the next, logo choice, arrows, photos, hints and
// the window's size on small screens.

#include "app/ControlText.h"
#include "app/Startup.h"
#include "app/WindowFlow.h"
#include "app/widgets/Picture.h"
#include "cards/CardFiles.h"
#include "common/DataFolder.h"
#include "students/StudentArchive.h"
#include "support/TestFiles.h"
#include "support/TestServices.h"
#include "support/UserActions.h"

#include <QBuffer>
#include <QDialog>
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

// The information message each arrow button is expected to raise when the student archive holds no
// records.
const QString kEmptyArchive = u"L'archivio non contiene nessuna scheda."_qs;
// Names of the four card labels that show the school texts. Entry i pairs with entry i of
// kSchoolEdits, and the tests walk both lists with one counter, so the two must keep the same
// order and length.
const QStringList kSchoolLabels{u"titAssociazione"_qs, u"titSottotitolo01"_qs,
                                u"titSottotitolo02"_qs, u"titAnnotazioni"_qs};
const QStringList kSchoolEdits{u"txtAssociazione"_qs, u"txtSottotitolo01"_qs,
                               u"txtSottotitolo02"_qs, u"txtAnnotazioni"_qs};

// Paints the left half red and the right half blue, so a test can sample corners after scaling and
// tell whether the picture was stretched edge to edge. For example, halves(400, 200) gives red
// columns 0-199 and blue columns 200-399.
QImage halves(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The inner loop starts at width / 2, so with an odd width the middle column is blue: for
    // width 5, columns 0-1 are red and columns 2-4 are blue.
    for (int y = 0; y < height; ++y) {
        for (int x = width / 2; x < width; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    }
    return image;
}

// Colours match within a tolerance because JPEG compression and resampling shift channel values.
// The summed absolute channel difference must stay under 40: qRgb(250, 8, 10) against red gives 5
// + 8 + 10 = 23, which passes.
bool near(QRgb actual, QColor expected)
{
    return std::abs(qRed(actual) - expected.red()) + std::abs(qGreen(actual) - expected.green()) +
               std::abs(qBlue(actual) - expected.blue()) <
           40;
}

// Every field is derived from n, so a test can tell which record the card shows. student(2) gives
// "Studente 2", "Corso 2", "2A" and the end date "30/06/2022"; only a single-digit n keeps that
// date a four-digit year.
StudentRecord student(int n)
{
    StudentRecord record;
    record.Studente = QStringLiteral("Studente %1").arg(n);
    record.Sesso = u"F"_qs;
    record.Corso = QStringLiteral("Corso %1").arg(n);
    record.Classe = QStringLiteral("%1A").arg(n);
    record.Inizio = u"01/09/2024"_qs;
    record.Fine = QStringLiteral("30/06/202%1").arg(n);
    return record;
}

} // namespace

// Each test runs against freshly started windows over a temporary data folder. init empties the
// folder and opens the card; cleanup drops the windows and then the services.
class TestCardWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The test double for messages and file dialogs: tests queue file names in it, then read back
    // the messages, their kinds and the dialog titles it recorded.
    std::unique_ptr<TestServices> m_services;
    Startup::Windows m_windows;
    // The ID-card window, found by name in init; every helper below looks up its controls under
    // it.
    QWidget* m_card = nullptr;

    // Read the current text or picture of a named child of the card.
    QString text(const QString& name) const { return control<QLabel>(m_card, name)->text(); }
    QImage picture(const QString& name) const { return control<Picture>(m_card, name)->image(); }
    void click(const QString& name) const
    {
        // The press lands at (5, 5) inside the control, so it only reaches controls at least that
        // large.
        QTest::mouseClick(control<QWidget>(m_card, name), Qt::LeftButton, {}, QPoint(5, 5));
    }
    // From the launcher, as its ID-card tile does.
    void open()
    {
        // Used again after closeCard, so a test can check what the card shows on its next showing.
        WindowFlow::moveTo(m_card, WindowFlow::find(u"frmAvvio"_qs));
        QVERIFY(m_card->isVisible());
    }
    void closeCard() { click(u"imgEsci"_qs); }
    // The stored logo; tests check that it is absent before storing and read it back for size and
    // colours.
    QString logoPath() const { return m_dir.filePath(u"Anagrafica/Logo.bmp"_qs); }
    // Appends student(1) to student(count) in order, so record i is the one shown at position i.
    void writeStudents(int count)
    {
        StudentArchive archive;
        for (int i = 1; i <= count; ++i)
            archive.append(student(i));
    }
    // Opens the school data window with a click on `label` and lets `act` use it.
    void schoolData(const QString& label, const std::function<void(QWidget*)>& act)
    {
        // Stays false unless the modal window the click opens is named frmDatiEnte. The handler is
        // registered before the click so it is already in place when the window opens; if no modal
        // window appears, the QVERIFY below fails.
        bool opened = false;
        UserActions::whenModal([&](QWidget* window) {
            opened = window->objectName() == u"frmDatiEnte";
            act(window);
        });
        click(label);
        QVERIFY(opened);
    }

private slots:
    void init();
    void cleanup();

    void firstRunShowsPlaceholdersAndStoresThem();
    void schoolTextsComeBackUnchanged();
    void chosenLogoIsStoredStretched_data();
    void chosenLogoIsStoredStretched();
    void unsoundPicturesShowDefaults_data();
    void unsoundPicturesShowDefaults();
    void blankPhotoAndLogo();

    void emptyArchiveOnEachArrow_data();
    void emptyArchiveOnEachArrow();
    void arrowsWalkWithoutWrapping();
    void studentPhotoOrSilhouette();
    void nuovoClearsOnlyTheStudent();

    void schoolDataEnterRingAndFrames();
    void schoolDataApplyAndCancel();

    void hintsAndHelp();
    void fitsSmallScreens_data();
    void fitsSmallScreens();
};

// Deletes every plain file in the data folder, the Anagrafica folder and the archive path, so each
// test begins as a first run. Only after that are the services and the windows created, so Startup
// finds the emptied folder.
void TestCardWindow::init()
{
    DataFolder::setPath(m_dir.path());
    for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
        QFile::remove(m_dir.filePath(name));
    QDir(m_dir.filePath(u"Anagrafica"_qs)).removeRecursively();
    QDir(StudentArchive::path()).removeRecursively(); // made a folder to be unusable
    m_services = std::make_unique<TestServices>();
    m_windows = Startup::start();
    m_card = WindowFlow::find(u"frmTessera"_qs);
    QVERIFY(m_card);
    // Walks from the password window to the launcher first, so open() starts from the launcher as
    // a user would.
    WindowFlow::moveTo(WindowFlow::find(u"frmAvvio"_qs), WindowFlow::find(u"frmPassword"_qs));
    open();
}

void TestCardWindow::cleanup()
{
    // Windows are dropped before the services, the reverse of the order in which init created
    // them.
    m_windows.clear();
    m_services.reset();
}

void TestCardWindow::firstRunShowsPlaceholdersAndStoresThem()
{
    QCOMPARE(m_card->windowTitle(), u" Orvanta - Stampa Tesserini"_qs);
    QVERIFY(m_card->windowState() & Qt::WindowMaximized);
    const QStringList school{u"Denominazione Scuola"_qs, u"Indirizzo"_qs, u"Recapiti"_qs,
                             u"Note"_qs};
    // On a first run each school label shows its own placeholder, compared by index.
    for (int i = 0; i < kSchoolLabels.size(); ++i)
        QCOMPARE(text(kSchoolLabels[i]), school[i]);
    QCOMPARE(text(u"txtTesserato"_qs), u"Cognome e nome"_qs);
    QCOMPARE(text(u"txtCarica"_qs), u"Corso frequentato"_qs);
    QCOMPARE(text(u"txtNumTessera"_qs), u"Classe"_qs);
    QCOMPARE(text(u"txtDataRil"_qs), u"GG/MM/AAAA"_qs);
    QCOMPARE(text(u"txtDataScade"_qs), u"GG/MM/AAAA"_qs);
    QCOMPARE(text(u"lblPosizione"_qs), QString());
    // The default logo and the empty photo are the pictures of the imgBlank and imgBianco
    // controls, whose sizes are checked next.
    QCOMPARE(picture(u"imgLogo"_qs), picture(u"imgBlank"_qs));
    QCOMPARE(picture(u"imgFoto"_qs), picture(u"imgBianco"_qs));
    QCOMPARE(picture(u"imgBianco"_qs).size(), QSize(136, 174));
    QCOMPARE(picture(u"imgBlank"_qs).size(), QSize(119, 118));

    // Closing stores the settings file, with CRLF line ends, and the logo as a bitmap, even though
    // the user changed nothing.
    closeCard();
    QVERIFY(!m_card->isVisible());
    QVERIFY(WindowFlow::find(u"frmAvvio"_qs)->isVisible());
    QCOMPARE(TestFiles::bytes(m_dir.filePath(u"Brunale.ini"_qs)),
             QByteArray("[Scuola]\r\nDenominazione=Denominazione Scuola\r\nIndirizzo=Indirizzo\r\n"
                        "Recapiti=Recapiti\r\nNote=Note\r\n"));
    // Checks the format the reader detects for the file, not only its .bmp name.
    QImageReader reader(logoPath());
    QCOMPARE(reader.format(), QByteArray("bmp"));
    const QImage stored = reader.read();
    QCOMPARE(stored.size(), QSize(119, 118));
    // The default logo as drawn: navy shield on white.
    QVERIFY(near(stored.pixel(59, 60), QColor(0, 0, 0x80)) ||
            near(stored.pixel(59, 100), QColor(0, 0, 0x80)));
    QVERIFY(near(stored.pixel(2, 2), Qt::white));
    // Nothing half-written beside them.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{u"Brunale.ini"_qs});
    QCOMPARE(QDir(m_dir.filePath(u"Anagrafica"_qs)).entryList(QDir::Files),
             QStringList{u"Logo.bmp"_qs});
}

// Texts typed in the school window must look the same after the card is closed and shown again,
// which means the card re-reads exactly what it wrote.
void TestCardWindow::schoolTextsComeBackUnchanged()
{
    // Typed in the school data window: blanks around, a quoted name, an "=", a line break, a
    // letter the settings file cannot hold.
    const QStringList typed{u"  \"La Quercia\"  "_qs, u"Via Roma 1 = 47121 Forlì"_qs,
                            u"Tel. 0543\n123456"_qs, u"Gemellaggio con Łódź"_qs};
    // What the labels show: surrounding blanks dropped while inner quotes and "=" are kept, the
    // line break turned into a space, and each character the file cannot encode turned into "?".
    const QStringList shown{u"\"La Quercia\""_qs, u"Via Roma 1 = 47121 Forlì"_qs,
                            u"Tel. 0543 123456"_qs, u"Gemellaggio con ?ód?"_qs};
    // Opened from the third label; any school label opens the same window.
    schoolData(u"titSottotitolo02"_qs, [&](QWidget* window) {
        for (int i = 0; i < kSchoolEdits.size(); ++i)
            control<QLineEdit>(window, kSchoolEdits[i])->setText(typed[i]);
        QTest::mouseClick(control<QPushButton>(window, u"btnApplica"_qs), Qt::LeftButton);
    });
    for (int i = 0; i < kSchoolLabels.size(); ++i)
        QCOMPARE(text(kSchoolLabels[i]), shown[i]);

    closeCard();
    open();
    for (int i = 0; i < kSchoolLabels.size(); ++i)
        QCOMPARE(text(kSchoolLabels[i]), shown[i]);

    // A file written elsewhere with a key missing: that label shows its placeholder.
    closeCard();
    QVERIFY(TestFiles::put(m_dir.filePath(u"Brunale.ini"_qs),
                           "[scuola]\nDENOMINAZIONE=Istituto Rossi\nNote=\n")); // LF, any case
    open();
    // Section and key names match in any case and LF line ends are read. The missing Indirizzo key
    // shows its placeholder, and the present but empty Note key also shows the placeholder "Note".
    QCOMPARE(text(u"titAssociazione"_qs), u"Istituto Rossi"_qs);
    QCOMPARE(text(u"titSottotitolo01"_qs), u"Indirizzo"_qs);
    QCOMPARE(text(u"titAnnotazioni"_qs), u"Note"_qs);
}

// The three clicks that write the chosen logo: closing the card, preview and print.
void TestCardWindow::chosenLogoIsStoredStretched_data()
{
    QTest::addColumn<QString>("storedBy");
    QTest::newRow("closing") << u"imgEsci"_qs;
    QTest::newRow("preview") << u"cmdAnteprima"_qs;
    QTest::newRow("print") << u"cmdStampa"_qs;
}

void TestCardWindow::chosenLogoIsStoredStretched()
{
    QFETCH(QString, storedBy);
    // The blank in the file name checks that paths with spaces work.
    const QString chosen = m_dir.filePath(u"logo scuola.jpg"_qs);
    // High quality keeps the two colour halves within the tolerance of near().
    QVERIFY(halves(400, 200).save(chosen, "JPG", 95));
    // The queued name is the answer to the next file dialog.
    m_services->nextFileNames << chosen;
    click(u"imgLogo"_qs);
    QCOMPARE(m_services->fileDialogTitles,
             QStringList{u"Selezionare un file di immagine in formato Jpeg o Bitmap."_qs});
    // Right after the choice the card shows the picture at its own 400×200 size; it is scaled only
    // when stored.
    QCOMPARE(picture(u"imgLogo"_qs).size(), QSize(400, 200));
    QVERIFY(!QFile::exists(logoPath())); // written only when stored

    // Preview and print open a modal window. The handler presses Annulla there, and the logo must
    // still be stored.
    if (storedBy != u"imgEsci") {
        UserActions::whenModal([](QWidget* window) {
            QTest::mouseClick(control<QPushButton>(window, u"btnAnnulla"_qs), Qt::LeftButton);
        });
    }
    click(storedBy);
    const QImage stored(logoPath());
    // The 2:1 source is stretched to 119×118 without keeping its aspect ratio. Scaled to fit
    // instead, the rows near the top and bottom would be background and the corner samples at rows
    // 1 and 116 would fail.
    QCOMPARE(stored.size(), QSize(119, 118));
    // Stretched over the whole picture: red on the left, blue on the right, to the edges.
    QVERIFY(near(stored.pixel(1, 1), Qt::red));
    QVERIFY(near(stored.pixel(1, 116), Qt::red));
    QVERIFY(near(stored.pixel(117, 1), Qt::blue));
    QVERIFY(near(stored.pixel(117, 116), Qt::blue));
    QCOMPARE(picture(u"imgLogo"_qs).size(), QSize(119, 118)); // the card shows what was stored
}

// Four contents that give no usable picture, each tried both as a stored file and as a chosen
// file.
void TestCardWindow::unsoundPicturesShowDefaults_data()
{
    QTest::addColumn<QByteArray>("content");
    QByteArray jpeg;
    {
        // The buffer is scoped so it is closed before the bytes are cut below.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        halves(200, 200).save(&buffer, "JPG");
    }
    // A bitmap header that declares 60000 × 60000 pixels.
    QByteArray huge("BM");
    huge += QByteArray(8, '\0') + QByteArray::fromHex("36000000") +
            QByteArray::fromHex("28000000") + QByteArray::fromHex("60EA0000") +
            QByteArray::fromHex("60EA0000") + QByteArray::fromHex("01001800") +
            QByteArray(24, '\0') + QByteArray(64, '\x7f');
    QTest::newRow("not a picture") << QByteArray("this is text, not a picture");
    QTest::newRow("empty") << QByteArray();
    // The first half of a valid JPEG: a readable header with truncated image data.
    QTest::newRow("cut short") << jpeg.first(jpeg.size() / 2);
    QTest::newRow("enormous") << huge;
}

void TestCardWindow::unsoundPicturesShowDefaults()
{
    QFETCH(QByteArray, content);
    // Closing first lets the files be written before the card reads them when it is shown again.
    closeCard();
    QVERIFY(TestFiles::put(logoPath(), content));
    writeStudents(1);
    // The same bytes also serve as the first student's photo.
    QVERIFY(TestFiles::put(StudentArchive::photoPath(1), content));
    open();
    QCOMPARE(picture(u"imgLogo"_qs), picture(u"imgBlank"_qs));
    click(u"cmdPrimo"_qs);
    QCOMPARE(text(u"lblPosizione"_qs), u"1"_qs);
    QCOMPARE(picture(u"imgFoto"_qs), picture(u"imgBianco"_qs));
    // Unusable pictures fall back to the defaults silently, with no message recorded.
    QVERIFY(m_services->messages.isEmpty());

    // The same file chosen as the logo.
    const QString chosen = m_dir.filePath(u"scelto.bmp"_qs);
    QVERIFY(TestFiles::put(chosen, content));
    m_services->nextFileNames << chosen;
    click(u"imgLogo"_qs);
    // Choosing such a file leaves the default logo shown.
    QCOMPARE(picture(u"imgLogo"_qs), picture(u"imgBlank"_qs));
}

void TestCardWindow::blankPhotoAndLogo()
{
    // Both erase buttons put the white imgPuntino picture in place. The logo is then stored as a
    // white 119×118 bitmap rather than deleted, so it comes back white instead of as the default
    // logo.
    writeStudents(1);
    click(u"cmdPrimo"_qs);
    click(u"btnCancFoto"_qs);
    click(u"btnCancLogo"_qs);
    for (const QString& name : {u"imgFoto"_qs, u"imgLogo"_qs}) {
        const QImage blank = picture(name);
        QCOMPARE(blank, picture(u"imgPuntino"_qs));
        QVERIFY(near(blank.pixel(10, 10), Qt::white));
    }
    closeCard();
    const QImage stored(logoPath());
    QCOMPARE(stored.size(), QSize(119, 118));
    QVERIFY(near(stored.pixel(59, 59), Qt::white));
    open();
    QVERIFY(near(picture(u"imgLogo"_qs).pixel(59, 59), Qt::white)); // kept as a white logo
}

// position is set before the click: "7" stands for a shown record and "" for none. The next arrow
// clears a shown position, while first and last keep it.
void TestCardWindow::emptyArchiveOnEachArrow_data()
{
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("positionAfter");
    QTest::newRow("first") << u"cmdPrimo"_qs << u"7"_qs << u"7"_qs;
    QTest::newRow("previous") << u"cmdIndietro"_qs << u""_qs << u""_qs;
    QTest::newRow("next") << u"cmdAvanti"_qs << u"7"_qs << u""_qs;
    QTest::newRow("next, nothing shown") << u"cmdAvanti"_qs << u""_qs << u""_qs;
    QTest::newRow("last") << u"cmdUltimo"_qs << u"7"_qs << u"7"_qs;
}

void TestCardWindow::emptyArchiveOnEachArrow()
{
    QFETCH(QString, arrow);
    QFETCH(QString, position);
    QFETCH(QString, positionAfter);
    // Set directly, so the card behaves as if it showed record 7 while the archive is empty.
    control<QLabel>(m_card, u"lblPosizione"_qs)->setText(position);
    click(arrow);
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->lastKind(), Kind::Information);
    QCOMPARE(m_services->lastMessage(), kEmptyArchive);
    QCOMPARE(text(u"lblPosizione"_qs), positionAfter);
    QCOMPARE(text(u"txtTesserato"_qs), u"Cognome e nome"_qs);
    // init removed the archive, so the click creates it as a zero-byte file.
    QVERIFY(QFile::exists(StudentArchive::path())); // created empty
    QCOMPARE(QFileInfo(StudentArchive::path()).size(), 0);
}

void TestCardWindow::arrowsWalkWithoutWrapping()
{
    writeStudents(3);
    // True only when the position and all five student texts match student(n).
    const auto shows = [this](int n) {
        return text(u"lblPosizione"_qs) == QString::number(n) &&
               text(u"txtTesserato"_qs) == QStringLiteral("Studente %1").arg(n) &&
               text(u"txtCarica"_qs) == QStringLiteral("Corso %1").arg(n) &&
               text(u"txtNumTessera"_qs) == QStringLiteral("%1A").arg(n) &&
               text(u"txtDataRil"_qs) == u"01/09/2024" &&
               text(u"txtDataScade"_qs) == QStringLiteral("30/06/202%1").arg(n);
    };
    click(u"cmdAvanti"_qs); // nothing shown: record 1
    QVERIFY(shows(1));
    // Nuovo clears the position, so the next arrow again starts from "nothing shown".
    click(u"cmdNuovo"_qs);
    click(u"cmdIndietro"_qs); // nothing shown: record 1
    QVERIFY(shows(1));
    click(u"cmdIndietro"_qs); // on record 1: nothing happens
    QVERIFY(shows(1));
    click(u"cmdAvanti"_qs);
    QVERIFY(shows(2));
    click(u"cmdUltimo"_qs);
    QVERIFY(shows(3));
    click(u"cmdAvanti"_qs); // on the last record: nothing happens
    QVERIFY(shows(3));
    click(u"cmdIndietro"_qs);
    QVERIFY(shows(2));
    click(u"cmdPrimo"_qs);
    QVERIFY(shows(1));
    // Arrows at either end leave the card unchanged and raise no message.
    QVERIFY(m_services->messages.isEmpty());
}

void TestCardWindow::studentPhotoOrSilhouette()
{
    writeStudents(2);
    // The photo folder is created before saving, since QImage::save does not create folders.
    QVERIFY(QDir().mkpath(m_dir.filePath(u"Anagrafica"_qs)));
    // Only record 2 gets a photo, so record 1 must show the imgBianco silhouette.
    QVERIFY(halves(120, 160).save(StudentArchive::photoPath(2), "JPG"));
    click(u"cmdPrimo"_qs);
    QCOMPARE(picture(u"imgFoto"_qs), picture(u"imgBianco"_qs));
    click(u"cmdAvanti"_qs);
    QCOMPARE(picture(u"imgFoto"_qs).size(), QSize(120, 160));
    // The archive cannot be read: the error, and the card keeps what it showed.
    QFile::remove(StudentArchive::path());
    // A folder in place of the archive file makes reading fail.
    QVERIFY(QDir().mkpath(StudentArchive::path()));
    click(u"cmdPrimo"_qs);
    QCOMPARE(m_services->lastKind(), Kind::Error);
    // Only the fixed opening of the message is checked, up to its "\n\r\n\r" separator.
    QVERIFY(m_services->lastMessage().startsWith(
        u"Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"_qs));
    QCOMPARE(text(u"lblPosizione"_qs), u"2"_qs);
    QCOMPARE(text(u"txtTesserato"_qs), u"Studente 2"_qs);
}

void TestCardWindow::nuovoClearsOnlyTheStudent()
{
    writeStudents(1);
    // A school text is set first to show that Nuovo leaves it alone.
    schoolData(u"titAssociazione"_qs, [](QWidget* window) {
        control<QLineEdit>(window, u"txtAssociazione"_qs)->setText(u"Istituto Verdi"_qs);
        QTest::mouseClick(control<QPushButton>(window, u"btnApplica"_qs), Qt::LeftButton);
    });
    click(u"cmdUltimo"_qs);
    // Nuovo resets the student texts to their placeholders, clears the position and shows the
    // silhouette, but keeps the school label.
    click(u"cmdNuovo"_qs);
    QCOMPARE(text(u"txtTesserato"_qs), u"Cognome e nome"_qs);
    QCOMPARE(text(u"txtDataScade"_qs), u"GG/MM/AAAA"_qs);
    QCOMPARE(text(u"lblPosizione"_qs), QString());
    QCOMPARE(picture(u"imgFoto"_qs), picture(u"imgBianco"_qs));
    QCOMPARE(text(u"titAssociazione"_qs), u"Istituto Verdi"_qs);

    // Showing the window again starts from an empty student part.
    click(u"cmdUltimo"_qs);
    closeCard();
    open();
    QCOMPARE(text(u"lblPosizione"_qs), QString());
    QCOMPARE(text(u"txtTesserato"_qs), u"Cognome e nome"_qs);
    QCOMPARE(text(u"titAssociazione"_qs), u"Istituto Verdi"_qs);
}

void TestCardWindow::schoolDataEnterRingAndFrames()
{
    schoolData(u"titAnnotazioni"_qs, [](QWidget* window) {
        QCOMPARE(window->windowTitle(), u" Dati Scuola"_qs);
        // lblMemory carries "tessera", the same value the student import window receives in
        // hintsAndHelp.
        QCOMPARE(control<QLabel>(window, u"lblMemory"_qs)->text(), u"tessera"_qs);
        // True only when frame i is visible and the other three are hidden.
        const auto frameShown = [window](int i) {
            static const QStringList frames{u"effAssociazione"_qs, u"effSottotitolo01"_qs,
                                            u"effSottotitolo02"_qs, u"effAnnotazioni"_qs};
            for (int j = 0; j < frames.size(); ++j) {
                if (control<QWidget>(window, frames[j])->isVisible() != (j == i))
                    return false;
            }
            return true;
        };
        // Focus events reach the fields once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Five steps over four edits: Enter moves the focus to the next edit and from the last
        // back to the first, so step 4 checks that txtAssociazione gets the focus again. Each
        // focused edit shows its own frame.
        for (int step = 0; step <= 4; ++step) {
            QWidget* focused = window->focusWidget();
            QVERIFY(focused);
            QCOMPARE(focused->objectName(), kSchoolEdits[step % 4]);
            QVERIFY(frameShown(step % 4));
            UserActions::pressEnter(focused);
        }
        QCOMPARE(control<QLineEdit>(window, u"txtAssociazione"_qs)->font().bold(), true);
        // Escape with the focus in a field closes the window, which is then destroyed.
        QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
    });
}

void TestCardWindow::schoolDataApplyAndCancel()
{
    // The edits start from the card's texts; Annulla leaves the card as it was.
    schoolData(u"titAssociazione"_qs, [](QWidget* window) {
        QCOMPARE(control<QLineEdit>(window, u"txtAssociazione"_qs)->text(),
                 u"Denominazione Scuola"_qs);
        QCOMPARE(control<QLineEdit>(window, u"txtAnnotazioni"_qs)->text(), u"Note"_qs);
        UserActions::fill(control<QLineEdit>(window, u"txtAssociazione"_qs), u"Altro nome"_qs);
        QTest::mouseClick(control<QPushButton>(window, u"btnAnnulla"_qs), Qt::LeftButton);
    });
    QCOMPARE(text(u"titAssociazione"_qs), u"Denominazione Scuola"_qs);
    // No dialog remains among the card's children after Annulla.
    QCOMPARE(m_card->findChildren<QDialog*>().size(), 0);

    // Typed texts reach the card trimmed; an emptied edit empties its label until the next
    // showing, when the placeholder returns.
    schoolData(u"titSottotitolo01"_qs, [](QWidget* window) {
        // The accented letter is checked again in the stored file below.
        UserActions::fill(control<QLineEdit>(window, u"txtAssociazione"_qs), u"  Scuola Età  "_qs);
        UserActions::fill(control<QLineEdit>(window, u"txtSottotitolo01"_qs), QString());
        // Enter on Applica applies the texts just as a click does.
        UserActions::pressEnter(control<QPushButton>(window, u"btnApplica"_qs));
    });
    QCOMPARE(text(u"titAssociazione"_qs), u"Scuola Età"_qs);
    QCOMPARE(text(u"titSottotitolo01"_qs), QString());
    QCOMPARE(text(u"titSottotitolo02"_qs), u"Recapiti"_qs);
    closeCard();
    // The stored file keeps à as the single byte 0xE0 and writes the emptied key with an empty
    // value.
    QVERIFY(TestFiles::bytes(m_dir.filePath(u"Brunale.ini"_qs))
                .contains("Denominazione=Scuola Et\xE0\r\nIndirizzo=\r\n"));
    open();
    QCOMPARE(text(u"titSottotitolo01"_qs), u"Indirizzo"_qs);
}

void TestCardWindow::hintsAndHelp()
{
    QLabel* status = control<QLabel>(m_card, u"panInfo"_qs);
    QCOMPARE(status->text(), u"Pronto per stampare una nuova tessera..."_qs);
    // Pairs of control name and the status text expected after hovering it. The empty texts for
    // the two shapes show that hovering them clears the line, so each hover replaces the previous
    // hint.
    const std::pair<const char*, const char*> hints[] = {
        {"cmdStampa", "Stampa il tesserino."},
        {"btnCancLogo", "Cancella logo."},
        {"titSottotitolo01", "Premi qui per inserire i dati della Scuola."},
        {"shpHeader", ""},
        {"imgLogo", "Premi qui per caricare il logo della Scuola."},
        {"shpTessera", ""},
        {"cmdTrova", "Importa i dati e la foto di uno studente dall'archivio anagrafico."},
    };
    for (const auto& [name, hint] : hints) {
        hover(control<QWidget>(m_card, QString::fromLatin1(name)));
        QCOMPARE(status->text(), QString::fromUtf8(hint));
    }
    // Each clickable control shows the pointing-hand cursor.
    for (const char* name : {"cmdNuovo", "cmdTrova", "cmdAnteprima", "cmdStampa", "cmdPrimo",
                             "cmdUltimo", "imgGuida", "imgEsci", "imgLogo", "titAssociazione"})
        QCOMPARE(control<QWidget>(m_card, QString::fromLatin1(name))->cursor().shape(),
                 Qt::PointingHandCursor);

    // Trova opens the student import, told that the ID card opened it.
    QString importMemory;
    // The handler records the window's name and its lblMemory text, then closes the window.
    UserActions::whenModal([&](QWidget* window) {
        QCOMPARE(window->objectName(), u"frmImportaStudenti"_qs);
        importMemory = ControlText::of(window->findChild<QWidget*>(u"lblMemory"_qs));
        window->close();
    });
    click(u"cmdTrova"_qs);
    QCOMPARE(importMemory, u"tessera"_qs);
    QCOMPARE(m_card->findChildren<QDialog*>().size(), 0);

    QString helpTitle;
    // Records which window the help click opens, then closes it.
    UserActions::whenModal([&](QWidget* window) {
        helpTitle = window->objectName();
        window->close();
    });
    click(u"imgGuida"_qs);
    QCOMPARE(helpTitle, u"frmGuida"_qs);
}

// Two common laptop resolutions.
void TestCardWindow::fitsSmallScreens_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1366 x 768") << QSize(1366, 768);
    QTest::newRow("1024 x 768") << QSize(1024, 768);
}

void TestCardWindow::fitsSmallScreens()
{
    QFETCH(QSize, screen);
    // Maximised under a title bar and a task bar.
    m_card->setWindowState(Qt::WindowNoState);
    // 70 pixels come off the height for the title bar and task bar.
    m_card->resize(screen.width(), screen.height() - 70);
    // The short wait lets the resize and relayout happen before anything is measured.
    QTest::qWait(20);
    QVERIFY(m_card->minimumSizeHint().width() <= screen.width());
    QVERIFY(m_card->minimumSizeHint().height() <= screen.height() - 70);
    const QRect inside = m_card->rect();
    // Each visible named child must lie wholly inside the card's rectangle, mapped to card
    // coordinates. Unnamed widgets and Qt's internal "qt_" ones are skipped, and a failure names
    // the widget.
    for (QWidget* widget : m_card->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->objectName().isEmpty() ||
            widget->objectName().startsWith(u"qt_"))
            continue;
        const QRect at(widget->mapTo(m_card, QPoint(0, 0)), widget->size());
        QVERIFY2(inside.contains(at), qPrintable(widget->objectName()));
    }
}

// Runs every private slot as a test, with init before and cleanup after each one.
QTEST_MAIN(TestCardWindow)
#include "tst_card_window.moc"
