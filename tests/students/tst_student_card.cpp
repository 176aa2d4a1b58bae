// The student card driven as a user does: navigation, new, save, duplicate, photo buttons
// and the buttons that open other windows.

#include "app/PasswordStore.h"
#include "app/Startup.h"
#include "app/WindowFlow.h"
#include "app/widgets/Picture.h"
#include "common/DataFolder.h"
#include "students/StudentArchive.h"
#include "support/TestFiles.h"
#include "support/TestServices.h"
#include "support/UserActions.h"

#include <QDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using Kind = Services::MessageKind;
using UserActions::control;

namespace {

// The information message that each arrow here, and the slide show, give when the archive has no
// record.
const QString kEmptyArchive = u"L'archivio non contiene nessuna scheda."_qs;

// The 26 fields of the card in record order, which is also the Enter ring.
QStringList fieldNames()
{
    // Builds txt plus each layout field name for indices 0 to 25, so entry i of the list is also
    // field i of StudentRecord::layout, which fieldConventions relies on to check capacities.
    QStringList names;
    for (std::size_t i = 0; i < 26; ++i)
        names << u"txt"_qs + QString::fromLatin1(StudentRecord::layout.field(i).name);
    return names;
}

// A record with the six fields the save demands, plus Citta and one attachment, so tests can see
// attachments read, kept when a record is overwritten and dropped on duplicate.
StudentRecord student(const QString& name)
{
    StudentRecord record;
    record.Studente = name;
    record.Sesso = u"F"_qs;
    record.Citta = u"Forlì"_qs;
    record.Corso = u"Estetista"_qs;
    record.Classe = u"1A"_qs;
    record.Inizio = u"01/09/2024"_qs;
    record.Fine = u"30/06/2025"_qs;
    record.File01 = u"diploma.pdf"_qs;
    record.Desc01 = u"Diploma"_qs;
    return record;
}

} // namespace

// Each test starts the whole application in a fresh data folder and drives the card by clicks and
// typing; TestServices records the messages, file dialog titles and opened URLs, and answers the
// file dialogs from nextFileNames.
class TestStudentCard : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TestServices> m_services;
    Startup::Windows m_windows;
    QWidget* m_card = nullptr;

    QLineEdit* field(const QString& name) const { return control<QLineEdit>(m_card, name); }
    QString position() const { return control<QLabel>(m_card, u"lblPosizione"_qs)->text(); }
    QImage photo() const { return control<Picture>(m_card, u"imgFoto"_qs)->image(); }
    QImage placeholder() const { return control<Picture>(m_card, u"imgBianco"_qs)->image(); }
    void click(const QString& name) const
    {
        QTest::mouseClick(control<QWidget>(m_card, name), Qt::LeftButton, {}, QPoint(5, 5));
    }
    QString archivePath() const { return StudentArchive::path(); }

    // Appends count copies of student() named Studente 1 to Studente count, record n at position n
    // when the archive starts empty.
    void writeStudents(int count)
    {
        StudentArchive archive;
        for (int i = 1; i <= count; ++i)
            archive.append(student(QStringLiteral("Studente %1").arg(i)));
    }

    // Fills the six fields that saving checks, through UserActions::fill as a user would, with
    // values unlike those of student().
    void fillMandatory(const QString& name)
    {
        const std::pair<const char*, QString> values[] = {
            {"txtStudente", name},          {"txtSesso", u"M"_qs},
            {"txtCorso", u"Operatore socio sanitario"_qs}, {"txtClasse", u"2B"_qs},
            {"txtInizio", u"01/10/2024"_qs}, {"txtFine", u"30/06/2025"_qs}};
        for (const auto& [name, value] : values)
            UserActions::fill(field(QString::fromLatin1(name)), value);
    }

private slots:
    void init();
    void cleanup();

    void emptyArchiveOnEachArrow_data();
    void emptyArchiveOnEachArrow();
    void arrowsWalkWithoutWrapping();
    void recordShowsFieldsAndPhoto();
    void showAlwaysStartsEmpty();
    void closeBoxReturnsToLauncher();

    void saveChecksMandatoryFieldsInOrder();
    void saveNewCardAppends();
    void saveShownRecordOverwritesIt();
    void saveFailureReportsNoSuccess();
    void duplicateAndSaveAppendsCopy();
    void duplicateOnNewCardWarns();

    void loadedPictureSavedAtItsOwnSize();
    void unreadablePictureShowsPlaceholder();
    void removedPhotoSavesPlaceholder();
    void webcamImportWithoutCapture();

    void fieldConventions();
    void buttonsThatOpenOtherWindows();
    void trialsNeedSavedCardAndName();
};

void TestStudentCard::init()
{
    // The folder must be set before Startup::start so the application reads and writes the
    // temporary archive; the archive and photo folder of the previous test are removed first.
    DataFolder::setPath(m_dir.path());
    QFile::remove(archivePath());
    QDir(m_dir.filePath(u"Anagrafica"_qs)).removeRecursively();
    m_services = std::make_unique<TestServices>();
    m_windows = Startup::start();
    m_card = WindowFlow::find(u"frmStudenti"_qs);
    QVERIFY(m_card);
    // Jumps from the password window straight to the card and waits until it is active, since
    // several tests check focus and key handling.
    WindowFlow::moveTo(m_card, WindowFlow::find(u"frmPassword"_qs));
    m_card->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_card));
}

void TestStudentCard::cleanup()
{
    // The windows are cleared before the services they report to.
    m_windows.clear();
    m_services.reset();
}

void TestStudentCard::emptyArchiveOnEachArrow_data()
{
    // Each of the four arrows is tried twice, with no archive file and with a file of zero bytes:
    // eight rows in all.
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<bool>("archiveExists");
    for (const char* arrow : {"cmdPrimo", "cmdUltimo", "cmdIndietro", "cmdAvanti"}) {
        QTest::addRow("%s, missing archive", arrow) << arrow << false;
        QTest::addRow("%s, empty archive", arrow) << arrow << true;
    }
}

void TestStudentCard::emptyArchiveOnEachArrow()
{
    QFETCH(QString, arrow);
    QFETCH(bool, archiveExists);
    if (archiveExists)
        QVERIFY(TestFiles::put(archivePath(), QByteArray()));
    // Text typed but not saved, which the arrow must leave alone.
    UserActions::fill(field(u"txtStudente"_qs), u"Non salvato"_qs);
    click(arrow);
    QCOMPARE(m_services->lastMessage(), kEmptyArchive);
    QCOMPARE(m_services->lastKind(), Kind::Information);
    QCOMPARE(field(u"txtStudente"_qs)->text(), u"Non salvato"_qs);
    QCOMPARE(position(), QString());
    // Even when the file was missing, the click leaves an archive of zero bytes behind.
    QVERIFY(QFileInfo::exists(archivePath()));
    QCOMPARE(QFileInfo(archivePath()).size(), 0);
}

void TestStudentCard::arrowsWalkWithoutWrapping()
{
    writeStudents(3);
    // A record counts as shown only when both the position label and the name match, since
    // writeStudents names record n Studente n.
    const auto shows = [&](int record) {
        return position() == QString::number(record) &&
               field(u"txtStudente"_qs)->text() == QStringLiteral("Studente %1").arg(record);
    };
    click(u"cmdAvanti"_qs); // from a new card: record 1
    QVERIFY(shows(1));
    click(u"cmdNuovo"_qs);
    click(u"cmdIndietro"_qs); // from a new card: record 1 too
    QVERIFY(shows(1));
    click(u"cmdIndietro"_qs); // on the first record: nothing
    QVERIFY(shows(1));
    click(u"cmdUltimo"_qs);
    QVERIFY(shows(3));
    click(u"cmdAvanti"_qs); // on the last record: nothing
    QVERIFY(shows(3));
    click(u"cmdIndietro"_qs);
    QVERIFY(shows(2));
    click(u"cmdPrimo"_qs);
    QVERIFY(shows(1));
    // Neither stopping at the first record nor stopping at the last gives a message.
    QVERIFY(m_services->messages.isEmpty());
}

void TestStudentCard::recordShowsFieldsAndPhoto()
{
    writeStudents(2);
    QImage picture(200, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The photo folder is made here, since init removed it and writeStudents does not create it.
    QVERIFY(QDir().mkpath(m_dir.filePath(u"Anagrafica"_qs)));
    QVERIFY(picture.save(StudentArchive::photoPath(1), "JPG"));

    click(u"cmdPrimo"_qs);
    QCOMPARE(field(u"txtCitta"_qs)->text(), u"Forlì"_qs);
    QCOMPARE(control<QLabel>(m_card, u"lblFile01"_qs)->text(), u"diploma.pdf"_qs);
    QCOMPARE(control<QLabel>(m_card, u"lblDesc01"_qs)->text(), u"Diploma"_qs);
    // The photo keeps its own 200x300 size rather than the placeholder's.
    QCOMPARE(photo().size(), QSize(200, 300));

    click(u"cmdAvanti"_qs); // record 2 has no photo file: the placeholder, silently
    QCOMPARE(photo(), placeholder());
    QCOMPARE(placeholder().size(), QSize(307, 394));
    QVERIFY(m_services->messages.isEmpty());
}

void TestStudentCard::showAlwaysStartsEmpty()
{
    writeStudents(1);
    // Record 1 is shown before closing so the reopened card has something to clear: fields,
    // attachment label, position and photo.
    click(u"cmdPrimo"_qs);
    m_card->close();
    QWidget* launcher = WindowFlow::find(u"frmAvvio"_qs);
    QTest::mouseClick(control<Picture>(launcher, u"imgApp01"_qs), Qt::LeftButton);
    QVERIFY(m_card->isVisible());
    QCOMPARE(field(u"txtStudente"_qs)->text(), QString());
    QCOMPARE(control<QLabel>(m_card, u"lblFile01"_qs)->text(), QString());
    QCOMPARE(position(), QString());
    QCOMPARE(photo(), placeholder());
}

void TestStudentCard::closeBoxReturnsToLauncher()
{
    QWidget* launcher = WindowFlow::find(u"frmAvvio"_qs);
    // The close box hides the card and shows the launcher; after moving back to the card, cmdEsci
    // must do the same.
    m_card->close();
    QVERIFY(launcher->isVisible() && m_card->isHidden());
    WindowFlow::moveTo(m_card, launcher);
    click(u"cmdEsci"_qs);
    QVERIFY(launcher->isVisible() && m_card->isHidden());
}

void TestStudentCard::saveChecksMandatoryFieldsInOrder()
{
    // Listed in the order the save checks them: each pass leaves every later field empty, so only
    // the warning for the current field can appear.
    const std::pair<const char*, QString> order[] = {
        {"txtStudente", u"Attenzione: per salvare la scheda è necessario indicare cognome e nome dello studente."_qs},
        {"txtSesso", u"Attenzione: per salvare la scheda è necessario indicare il sesso dello studente (M o F)."_qs},
        {"txtCorso", u"Attenzione: per salvare la scheda è necessario indicare il corso frequentato dallo studente."_qs},
        {"txtClasse", u"Attenzione: per salvare la scheda è necessario indicare la classe dello studente."_qs},
        {"txtInizio", u"Attenzione: per salvare la scheda è necessario indicare la data di inizio corso."_qs},
        {"txtFine", u"Attenzione: per salvare la scheda è necessario indicare la data di fine corso."_qs},
    };
    for (const auto& [name, warning] : order) {
        // Focus is put elsewhere first so the check below proves the save moved it to the missing
        // field.
        field(u"txtNote"_qs)->setFocus();
        click(u"cmdSalva"_qs);
        QCOMPARE(m_services->lastMessage(), warning);
        QCOMPARE(m_services->lastKind(), Kind::Warning);
        QVERIFY2(field(QString::fromLatin1(name))->hasFocus(), name);
        UserActions::type(field(QString::fromLatin1(name)), u"  x"_qs); // any text will do
    }
    // No archive is written while any required field is missing.
    QVERIFY(!QFileInfo::exists(archivePath()));
    click(u"cmdSalva"_qs);
    QCOMPARE(m_services->lastMessage(), u"La scheda corrente è stata inserita in archivio."_qs);
    // The field held the typed text with two leading blanks; the record stores X, without the
    // blanks and in capitals.
    QCOMPARE(StudentArchive().read(1).Sesso, u"X"_qs); // any single letter is a sex
}

void TestStudentCard::saveNewCardAppends()
{
    writeStudents(7);
    const QByteArray before = TestFiles::bytes(archivePath());
    fillMandatory(u"Bianchi Anna"_qs);
    UserActions::fill(field(u"txtNote"_qs), u"Allergia al nichel"_qs);
    click(u"cmdSalva"_qs);

    QCOMPARE(m_services->lastMessage(), u"La scheda corrente è stata inserita in archivio."_qs);
    QCOMPARE(m_services->lastKind(), Kind::Information);
    QCOMPARE(position(), u"8"_qs);
    const QByteArray after = TestFiles::bytes(archivePath());
    // The new record fills the bytes 23723 to 27111.
    QCOMPARE(after.size(), 27112);
    // Seven records of 3389 bytes make 7 × 3389 = 23723 bytes, which must come back unchanged at
    // the start of the file.
    QCOMPARE(after.first(23723), before);
    const StudentRecord saved = StudentRecord::layout.decode(after.constData() + 23723);
    QCOMPARE(saved.Studente, u"Bianchi Anna"_qs);
    QCOMPARE(saved.Note, u"Allergia al nichel"_qs);
    // No photo was loaded, so the 307x394 placeholder is what gets saved, as JPEG, for record 8.
    QCOMPARE(QImageReader(StudentArchive::photoPath(8)).size(), QSize(307, 394));
    QCOMPARE(QImageReader(StudentArchive::photoPath(8)).format(), QByteArray("jpeg"));

    // A second save of the same card overwrites what was just written.
    UserActions::fill(field(u"txtClasse"_qs), u"3C"_qs);
    click(u"cmdSalva"_qs);
    QCOMPARE(m_services->lastMessage(),
             u"Le modifiche apportate alla scheda corrente sono state salvate in archivio."_qs);
    // Still 8 records: the second save rewrites position 8 instead of appending again.
    QCOMPARE(StudentArchive().count(), 8);
    QCOMPARE(StudentArchive().read(8).Classe, u"3C"_qs);
}

void TestStudentCard::saveShownRecordOverwritesIt()
{
    writeStudents(4);
    const QByteArray before = TestFiles::bytes(archivePath());
    click(u"cmdPrimo"_qs);
    click(u"cmdAvanti"_qs);
    click(u"cmdAvanti"_qs);
    QCOMPARE(position(), u"3"_qs);
    UserActions::fill(field(u"txtCitta"_qs), u"Cesena"_qs);
    click(u"cmdSalva"_qs);
    QCOMPARE(m_services->lastMessage(),
             u"Le modifiche apportate alla scheda corrente sono state salvate in archivio."_qs);
    const QByteArray after = TestFiles::bytes(archivePath());
    // With 3389 bytes per record, record 3 spans bytes 6778 to 10166; the bytes before and after
    // it must be unchanged, so only record 3 was rewritten.
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.first(2 * 3389), before.first(2 * 3389));
    QCOMPARE(after.sliced(3 * 3389), before.sliced(3 * 3389));
    QCOMPARE(StudentArchive().read(3).Citta, u"Cesena"_qs);
    QCOMPARE(StudentArchive().read(3).File01, u"diploma.pdf"_qs); // attachments kept
    QVERIFY(QFileInfo::exists(StudentArchive::photoPath(3)));
    QCOMPARE(position(), u"3"_qs);
}

void TestStudentCard::saveFailureReportsNoSuccess()
{
    // A folder in place of the archive file cannot be opened as a file; it is removed at the end
    // because init removes the archive with QFile::remove, which does not delete folders.
    QVERIFY(QDir().mkpath(archivePath())); // an archive that cannot be opened
    fillMandatory(u"Verdi Luca"_qs);
    click(u"cmdSalva"_qs);
    // Exactly one message: the failure is reported and no success message follows it.
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->lastKind(), Kind::Error);
    QCOMPARE(m_services->lastMessage(),
             u"Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di "
             "possedere i privilegi di scrittura nella cartella di installazione del programma."_qs);
    // The position stays empty since nothing was stored.
    QCOMPARE(position(), QString());
    QVERIFY(QFileInfo(archivePath()).isDir());
    QDir(archivePath()).removeRecursively();
}

void TestStudentCard::duplicateAndSaveAppendsCopy()
{
    writeStudents(3);
    QVERIFY(QDir().mkpath(m_dir.filePath(u"Anagrafica"_qs)));
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(StudentArchive::photoPath(3), "JPG"));
    // The bytes of record 3 before duplicating, to prove later that neither the duplicate nor its
    // save touched them.
    const QByteArray record3 = TestFiles::bytes(archivePath()).sliced(2 * 3389, 3389);

    click(u"cmdUltimo"_qs);
    click(u"cmdDuplica"_qs);
    QCOMPARE(m_services->lastMessage(),
             u"E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\rAl "
             "termine premere Salva per inserire la scheda in archivio."_qs);
    // The duplicate keeps the fields of record 3 but loses its position, attachments and photo,
    // and puts the focus on the name.
    QCOMPARE(position(), QString());
    QCOMPARE(control<QLabel>(m_card, u"lblFile01"_qs)->text(), QString());
    QCOMPARE(photo(), placeholder());
    QVERIFY(field(u"txtStudente"_qs)->hasFocus());
    QCOMPARE(field(u"txtStudente"_qs)->text(), u"Studente 3"_qs);

    click(u"cmdSalva"_qs);
    // Saving a duplicate appends it after the three records, with the placeholder as its photo.
    QCOMPARE(position(), u"4"_qs);
    const StudentRecord copy = StudentArchive().read(4);
    QCOMPARE(copy.Studente, u"Studente 3"_qs);
    QCOMPARE(copy.Citta, u"Forlì"_qs);
    QCOMPARE(copy.File01, QString());
    QCOMPARE(copy.Desc01, QString());
    QCOMPARE(QImageReader(StudentArchive::photoPath(4)).size(), QSize(307, 394));
    QCOMPARE(TestFiles::bytes(archivePath()).sliced(2 * 3389, 3389), record3);
    // The 100x100 photo of record 3 is left as it was.
    QCOMPARE(QImageReader(StudentArchive::photoPath(3)).size(), QSize(100, 100));
}

void TestStudentCard::duplicateOnNewCardWarns()
{
    UserActions::fill(field(u"txtStudente"_qs), u"Nuovo"_qs);
    // Duplicating needs a record from the archive; on an unsaved card it only warns and keeps the
    // typed text.
    click(u"cmdDuplica"_qs);
    QCOMPARE(m_services->lastMessage(),
             u"Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è "
             "stata inserita in archivio."_qs);
    QCOMPARE(m_services->lastKind(), Kind::Warning);
    QCOMPARE(field(u"txtStudente"_qs)->text(), u"Nuovo"_qs);
}

void TestStudentCard::loadedPictureSavedAtItsOwnSize()
{
    QImage bmp(1024, 768, QImage::Format_RGB32);
    bmp.fill(Qt::darkGreen);
    const QString path = m_dir.filePath(u"foto.bmp"_qs);
    QVERIFY(bmp.save(path, "BMP"));
    // The file dialog will answer with this path.
    m_services->nextFileNames << path;
    click(u"btnCaricaFoto"_qs);
    QCOMPARE(m_services->fileDialogTitles.last(),
             u"Selezionare un file di immagine in formato Jpeg o Bitmap."_qs);
    // The loaded bitmap is shown at its own 1024x768 size.
    QCOMPARE(photo().size(), QSize(1024, 768));

    fillMandatory(u"Neri Carla"_qs);
    click(u"cmdSalva"_qs);
    QImageReader saved(StudentArchive::photoPath(1));
    QCOMPARE(saved.format(), QByteArray("jpeg"));
    // Saved as JPEG at 1024x768, not reduced to the 307x394 placeholder size.
    QCOMPARE(saved.size(), QSize(1024, 768));

    // A copy saved through the dialog, the extension added to a bare name.
    m_services->nextFileNames << m_dir.filePath(u"copia"_qs);
    click(u"btnSalvaFoto"_qs);
    QCOMPARE(QImageReader(m_dir.filePath(u"copia.jpg"_qs)).size(), QSize(1024, 768));

    // Cancelling the open dialog changes nothing.
    click(u"btnCaricaFoto"_qs);
    QCOMPARE(photo().size(), QSize(1024, 768));
}

void TestStudentCard::unreadablePictureShowsPlaceholder()
{
    const QString path = m_dir.filePath(u"rotta.jpg"_qs);
    // The file exists and has the jpg extension, but its content does not decode as an image.
    QVERIFY(TestFiles::put(path, QByteArray("\xFF\xD8\xFF\xE0 not really a picture")));
    m_services->nextFileNames << path;
    click(u"btnCaricaFoto"_qs);
    QCOMPARE(photo(), placeholder());
    // The failed load falls back silently: placeholder and no message.
    QVERIFY(m_services->messages.isEmpty());
}

void TestStudentCard::removedPhotoSavesPlaceholder()
{
    writeStudents(1);
    QVERIFY(QDir().mkpath(m_dir.filePath(u"Anagrafica"_qs)));
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    QVERIFY(picture.save(StudentArchive::photoPath(1), "JPG"));
    click(u"cmdPrimo"_qs);
    QCOMPARE(photo().size(), QSize(640, 480));
    click(u"btnCancFoto"_qs);
    // Removing the photo changes only what the card shows; the file on disk is replaced with the
    // placeholder at the next save.
    QCOMPARE(photo(), placeholder());
    QCOMPARE(QImageReader(StudentArchive::photoPath(1)).size(), QSize(640, 480)); // not yet
    click(u"cmdSalva"_qs);
    QCOMPARE(QImageReader(StudentArchive::photoPath(1)).size(), QSize(307, 394));
}

void TestStudentCard::webcamImportWithoutCapture()
{
    const QImage before = photo();
    // The first webcam dialog is closed without importing, which must leave the card photo as it
    // was.
    UserActions::whenModal([](QWidget* webcam) {
        QTest::mouseClick(control<QPushButton>(webcam, u"btnClose"_qs), Qt::LeftButton);
    });
    click(u"btnWebcam"_qs);
    QCOMPARE(photo(), before);

    QImage drawing;
    UserActions::whenModal([&](QWidget* webcam) {
        // imgTarget already holds an image with no capture taken, and importing copies it to the
        // card.
        drawing = control<Picture>(webcam, u"imgTarget"_qs)->image();
        QTest::mouseClick(control<QPushButton>(webcam, u"btnImportaFoto"_qs), Qt::LeftButton);
    });
    click(u"btnWebcam"_qs);
    QVERIFY(!drawing.isNull());
    QCOMPARE(photo(), drawing);
    QVERIFY(photo() != placeholder());
}

void TestStudentCard::fieldConventions()
{
    const QStringList ring = fieldNames();
    field(ring.first())->setFocus();
    // Enter in field i must move focus to field i + 1, and from the last field, 25, back to field
    // 0 through the modulo.
    for (int i = 0; i < ring.size(); ++i) {
        UserActions::pressEnter(field(ring[i]));
        QVERIFY2(field(ring[(i + 1) % ring.size()])->hasFocus(), qPrintable(ring[i]));
    }
    // Each field accepts no more characters than its field of the record layout can hold.
    for (int i = 0; i < ring.size(); ++i)
        QCOMPARE(field(ring[i])->maxLength(), StudentRecord::layout.field(i).capacity);

    // Sesso and CodFisc are turned into capitals, while txtEmail only loses its trailing blank and
    // keeps its letter case.
    UserActions::fill(field(u"txtSesso"_qs), u"m"_qs);
    QCOMPARE(field(u"txtSesso"_qs)->text(), u"M"_qs);
    UserActions::fill(field(u"txtCodFisc"_qs), u"rssmra"_qs);
    QCOMPARE(field(u"txtCodFisc"_qs)->text(), u"RSSMRA"_qs);
    UserActions::fill(field(u"txtEmail"_qs), u"Mario@Esempio.it "_qs);
    QCOMPARE(field(u"txtEmail"_qs)->text(), u"Mario@Esempio.it"_qs);

    auto* status = control<QLabel>(m_card, u"panInfo"_qs);
    // panInfo shows a ready text at start, a hint while the pointer is over cmdSalva, and nothing
    // once it moves to a spot of panContainer; QTRY waits for the hover to reach the label.
    QCOMPARE(status->text(), u"Pronto per archiviare una nuova scheda..."_qs);
    QTest::mouseMove(control<QWidget>(m_card, u"cmdSalva"_qs), QPoint(10, 10));
    QTRY_COMPARE(status->text(), u"Salva la scheda in archivio."_qs);
    QTest::mouseMove(control<QWidget>(m_card, u"panContainer"_qs), QPoint(495, 590));
    QTRY_COMPARE(status->text(), QString());
}

void TestStudentCard::buttonsThatOpenOtherWindows()
{
    // The content of txtCodFisc chooses the window: the 11-digit value opens frmPartitaIva, while
    // the 16-character code and an empty field open frmCodFisc.
    const std::pair<QString, QString> routes[] = {{u"12345670017"_qs, u"frmPartitaIva"_qs},
                                                  {u"RSSMRA80A01H501U"_qs, u"frmCodFisc"_qs},
                                                  {QString(), u"frmCodFisc"_qs}};
    for (const auto& [code, window] : routes) {
        field(u"txtCodFisc"_qs)->setText(code);
        QString opened;
        // Runs when the next modal window appears, records its name and closes it so the click
        // below can return.
        UserActions::whenModal([&](QWidget* modal) {
            opened = modal->objectName();
            QTest::mouseClick(control<QPushButton>(modal, u"btnChiudi"_qs), Qt::LeftButton);
        });
        click(u"btnCodFisc"_qs);
        QCOMPARE(opened, window);
    }

    QString title;
    UserActions::whenModal([&](QWidget* modal) {
        title = control<QLabel>(modal, u"lblTitolo"_qs)->text();
        QTest::mouseClick(control<QPushButton>(modal, u"btnChiudi"_qs), Qt::LeftButton);
    });
    click(u"cmdGuida"_qs);
    QCOMPARE(title, u"App Archivio Studenti"_qs);

    UserActions::fill(field(u"txtEmail"_qs), u"mario.rossi@esempio.it"_qs);
    click(u"btnEmail"_qs);
    // The email button opens a mailto link through the services and leaves no dialog as a child of
    // the card.
    QCOMPARE(m_services->opened.last(), QUrl(u"mailto:mario.rossi@esempio.it"_qs));
    QCOMPARE(m_card->findChildren<QDialog*>().size(), 0);
}

void TestStudentCard::trialsNeedSavedCardAndName()
{
    // btnProve first needs a saved record: on a new card that only has a name it only warns.
    UserActions::fill(field(u"txtStudente"_qs), u"Rossi Mario"_qs);
    click(u"btnProve"_qs);
    QCOMPARE(m_services->lastMessage(),
             u"Attenzione: la registrazione delle prove sostenute può avvenire soltanto dopo aver "
             "salvato la scheda dello studente."_qs);
    writeStudents(1);
    click(u"cmdPrimo"_qs);
    // On a saved record with the name cleared, it warns and moves the focus to the name field.
    field(u"txtStudente"_qs)->clear();
    field(u"txtNote"_qs)->setFocus();
    click(u"btnProve"_qs);
    QCOMPARE(m_services->lastMessage(),
             u"Attenzione: per registrare le prove sostenute è necessario indicare il nome dello "
             "studente."_qs);
    QCOMPARE(m_services->lastKind(), Kind::Warning);
    QVERIFY(field(u"txtStudente"_qs)->hasFocus());
}

QTEST_MAIN(TestStudentCard)
#include "tst_student_card.moc"
