// The attachment window opened from the student card and driven as a user does: choosing a
// file copies it into Documenti_Allegati, "Apri" hands it to the shell, "Applica e chiudi"
// writes the slots back into the card.

#include "app/widgets/Picture.h"
#include "students/Attachments.h"
#include "support/FullDisk.h"
#include "support/CardSession.h"
#include "support/SearchWindowUser.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using Kind = Services::MessageKind;
using Answer = Services::Answer;
using namespace SearchWindowUser;

namespace {

// The overwrite question exactly as the window words it, \r\n breaks included; it is compared
// verbatim, so any change to the window's wording must be made here too.
const QString kOverwrite = u"Attenzione: nella cartella dei documenti allegati è presente un "
                           "file con lo stesso nome.\r\n\r\nSi vuole sovrascrivere il file "
                           "esistente?"_qs;

} // namespace

// QtTest runs init before and cleanup after each test function, so every test gets a freshly
// opened card session and starts with no attachments folder.
class TestAttachments : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // m_services and m_card are taken from the session in init and are only valid until cleanup
    // closes it.
    CardSession m_session;
    // Tests queue what the user will do (nextFileNames for the file dialog, nextAnswers for
    // questions) and read back what the window did (messages, fileDialogTitles, opened).
    TestServices* m_services = nullptr;
    QWidget* m_card = nullptr;

    QString cardLabel(const QString& name) const { return control<QLabel>(m_card, name)->text(); }
    void setCardLabel(const QString& name, const QString& text) const
    {
        control<QLabel>(m_card, name)->setText(text);
    }
    // Where a file called name ends up once attached, as Attachments::path builds it.
    QString attached(const QString& name) const { return Attachments::path(name); }

    // A file `name` holding `content` in a folder of the user's, outside the program folder.
    QString userFile(const QString& name, const QByteArray& content) const
    {
        // The subfolder sits under the temporary directory, so the chosen source is never inside
        // the attachments folder.
        QDir(m_dir.path()).mkpath(u"Documenti utente"_qs);
        const QString path = m_dir.filePath(u"Documenti utente/"_qs + name);
        TestFiles::put(path, content);
        return path;
    }

    // Runs `act` in the attachment window that the card's cmdFile opens.
    void withAttachments(const std::function<void(QDialog*)>& act)
    {
        // QCOMPARE failing here only returns from this helper, not from the calling test, but
        // QtTest still records the failure.
        QCOMPARE(whileOpen(m_card, u"cmdFile"_qs, act), u"frmAllegaCartella"_qs);
    }

    // The slot number is appended after "btnApri0", so slot 1 gives btnApri01; only slots 1 to 9
    // are reachable this way.
    static bool apriEnabled(QDialog* window, int slot)
    {
        return control(window, u"btnApri0"_qs + QString::number(slot))->isEnabled();
    }

private slots:
    void init();
    void cleanup();

    void chosenFileIsCopiedUnderItsName();
    void sameNameAsksBeforeReplacing_data();
    void sameNameAsksBeforeReplacing();
    void cancelledDialogChangesNothing();
    void clearedSlotAppliedLeavesTheFile();
    void apriFollowsTheName();
    void failedCopyWarnsAndKeepsTheSlot_data();
    void failedCopyWarnsAndKeepsTheSlot();
    void fullDiskKeepsTheAttachedFile();
};

void TestAttachments::init()
{
    QVERIFY(m_session.open(m_dir.path()));
    // The folder is cleared whether it is a directory or, as failedCopyWarnsAndKeepsTheSlot leaves
    // it, a plain file; the next line covers the plain file.
    QDir(Attachments::folder()).removeRecursively();
    QFile::remove(Attachments::folder());
    m_services = m_session.services.get();
    m_card = m_session.card;
}

void TestAttachments::cleanup()
{
    m_session.close();
}

void TestAttachments::chosenFileIsCopiedUnderItsName()
{
    const QByteArray content("%PDF-1.4 certificato di frequenza\n");
    m_services->nextFileNames = {userFile(u"certificato.pdf"_qs, content)};
    withAttachments([&](QDialog* window) {
        // The title starts with a space, and the comparison keeps it.
        QCOMPARE(window->windowTitle(), u" Allega file"_qs);
        QCOMPARE(text(window, u"lblMemory"_qs), u"studenti"_qs);
        // An empty slot has Apri disabled until a name is chosen.
        QVERIFY(!apriEnabled(window, 1));
        QVERIFY(control<QLineEdit>(window, u"txtFile01"_qs)->isReadOnly());
        click(window, u"btnSfoglia01"_qs);
        // The file dialog was asked for exactly once, with this title.
        QCOMPARE(m_services->fileDialogTitles, QStringList{u"Selezionare il file da allegare:"_qs});
        QCOMPARE(text(window, u"txtFile01"_qs), u"certificato.pdf"_qs);
        QVERIFY(apriEnabled(window, 1));
        // The copy is made at once, before "Applica e chiudi".
        QCOMPARE(TestFiles::bytes(attached(u"certificato.pdf"_qs)), content);
        // The padded description reaches the card trimmed, as checked below.
        UserActions::fill(control<QLineEdit>(window, u"txtDesc01"_qs), u"  Certificato  "_qs);
        click(window, u"btnApplica"_qs);
        QVERIFY(!window->isVisible());
    });
    // A name not yet in the folder raises no question or warning.
    QVERIFY(m_services->messages.isEmpty());
    QCOMPARE(cardLabel(u"lblFile01"_qs), u"certificato.pdf"_qs);
    QCOMPARE(cardLabel(u"lblDesc01"_qs), u"Certificato"_qs);
    QCOMPARE(QDir(Attachments::folder()).entryList(QDir::Files), QStringList{u"certificato.pdf"_qs});
}

void TestAttachments::sameNameAsksBeforeReplacing_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QByteArray>("kept");
    // The length 9 is given explicitly so the NUL byte and 0xff stay in the array; a byte-exact
    // match then shows the old file was left untouched.
    QTest::newRow("No keeps the old file") << Answer::No << QByteArray("vecchio\0\xff", 9);
    QTest::newRow("Yes replaces it") << Answer::Yes << QByteArray("nuovo");
}

void TestAttachments::sameNameAsksBeforeReplacing()
{
    QFETCH(Answer, answer);
    QFETCH(QByteArray, kept);
    QDir().mkpath(Attachments::folder());
    TestFiles::put(attached(u"pagella.pdf"_qs), QByteArray("vecchio\0\xff", 9));
    m_services->nextFileNames = {userFile(u"pagella.pdf"_qs, "nuovo")};
    m_services->nextAnswers = {answer};
    withAttachments([&](QDialog* window) {
        click(window, u"btnSfoglia02"_qs);
        // The question comes while browsing, before Annulla, so the file decision is already taken
        // when the window is cancelled.
        QCOMPARE(m_services->lastMessage(), kOverwrite);
        QCOMPARE(m_services->lastKind(), Kind::Question);
        // Even when the answer is No the slot shows the name, because a file by that name is in
        // the folder either way.
        QCOMPARE(text(window, u"txtFile02"_qs), u"pagella.pdf"_qs);
        QVERIFY(apriEnabled(window, 2));
        click(window, u"btnAnnulla"_qs);
    });
    // The question is the only message, whichever the answer.
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(TestFiles::bytes(attached(u"pagella.pdf"_qs)), kept);
    QCOMPARE(cardLabel(u"lblFile02"_qs), QString());
}

void TestAttachments::cancelledDialogChangesNothing()
{
    // The window shows the name trimmed, yet after Annulla the card keeps the padded text
    // unchanged.
    setCardLabel(u"lblFile03"_qs, u"  diploma.pdf "_qs);
    setCardLabel(u"lblDesc03"_qs, u"Diploma"_qs);
    withAttachments([&](QDialog* window) {
        QCOMPARE(text(window, u"txtFile03"_qs), u"diploma.pdf"_qs);
        // nextFileNames is empty here, so the dialog returns no file and the slot keeps its name.
        click(window, u"btnSfoglia03"_qs); // the file dialog is cancelled
        QCOMPARE(text(window, u"txtFile03"_qs), u"diploma.pdf"_qs);
        UserActions::fill(control<QLineEdit>(window, u"txtDesc03"_qs), u"Altro"_qs);
        click(window, u"btnAnnulla"_qs);
        QVERIFY(!window->isVisible());
    });
    QVERIFY(m_services->messages.isEmpty());
    // Nothing was copied, so the folder that init removed is never created.
    QVERIFY(!QFileInfo::exists(Attachments::folder()));
    QCOMPARE(cardLabel(u"lblFile03"_qs), u"  diploma.pdf "_qs);
    QCOMPARE(cardLabel(u"lblDesc03"_qs), u"Diploma"_qs);
}

void TestAttachments::clearedSlotAppliedLeavesTheFile()
{
    QDir().mkpath(Attachments::folder());
    TestFiles::put(attached(u"diploma.pdf"_qs), "diploma");
    setCardLabel(u"lblFile01"_qs, u"diploma.pdf"_qs);
    setCardLabel(u"lblDesc01"_qs, u"Diploma"_qs);
    // No foto.jpg exists in the folder, yet its Apri is enabled: enabling follows the slot's name,
    // not the file on disk.
    setCardLabel(u"lblFile02"_qs, u"foto.jpg"_qs);
    withAttachments([&](QDialog* window) {
        QVERIFY(apriEnabled(window, 1));
        QVERIFY(apriEnabled(window, 2));
        QVERIFY(!apriEnabled(window, 3));
        // imgCancella is a Picture, so it is clicked with the mouse; it clears only the file name
        // and leaves the description.
        QTest::mouseClick(control<Picture>(window, u"imgCancella01"_qs), Qt::LeftButton);
        QCOMPARE(text(window, u"txtFile01"_qs), QString());
        QCOMPARE(text(window, u"txtDesc01"_qs), u"Diploma"_qs);
        QVERIFY(!apriEnabled(window, 1));
        click(window, u"btnApplica"_qs);
    });
    QCOMPARE(cardLabel(u"lblFile01"_qs), QString());
    QCOMPARE(cardLabel(u"lblDesc01"_qs), u"Diploma"_qs);
    QCOMPARE(cardLabel(u"lblFile02"_qs), u"foto.jpg"_qs);
    // Clearing a slot and applying does not delete the attached file.
    QCOMPARE(TestFiles::bytes(attached(u"diploma.pdf"_qs)), QByteArray("diploma"));
}

void TestAttachments::apriFollowsTheName()
{
    setCardLabel(u"lblFile01"_qs, u"relazione finale.pdf"_qs);
    setCardLabel(u"lblFile02"_qs, u"../../segreto.txt"_qs); // a damaged record
    withAttachments([&](QDialog* window) {
        // The shell is handed a local-file URL inside the attachments folder; the space in the
        // name stays part of the path.
        click(window, u"btnApri01"_qs);
        QCOMPARE(m_services->opened,
                 QList<QUrl>{QUrl::fromLocalFile(Attachments::folder() + u"/relazione finale.pdf"_qs)});
        click(window, u"btnApri02"_qs);
        // A name that climbs out of the folder is not opened, so the count stays at one.
        QCOMPARE(m_services->opened.size(), 1);
    });
}

void TestAttachments::failedCopyWarnsAndKeepsTheSlot_data()
{
    QTest::addColumn<bool>("folderBlocked");
    // A plain file put where the folder belongs stops the folder from being created.
    QTest::newRow("folder cannot be created") << true;
    QTest::newRow("source is gone") << false;
}

void TestAttachments::failedCopyWarnsAndKeepsTheSlot()
{
    QFETCH(bool, folderBlocked);
    QString source = userFile(u"nuovo.pdf"_qs, "nuovo");
    if (folderBlocked)
        TestFiles::put(Attachments::folder(), "a file where the folder should be");
    else
        QFile::remove(source);
    // The slot's previous name, which a failed copy must leave in place.
    setCardLabel(u"lblFile01"_qs, u"vecchio.pdf"_qs);
    m_services->nextFileNames = {source};
    withAttachments([&](QDialog* window) {
        click(window, u"btnSfoglia01"_qs);
        QCOMPARE(m_services->lastKind(), Kind::Warning);
        // Only the opening sentence of the warning is compared.
        QVERIFY(m_services->lastMessage().startsWith(
            u"Attenzione: non è stato possibile allegare il file selezionato."_qs));
        QCOMPARE(text(window, u"txtFile01"_qs), u"vecchio.pdf"_qs);
        click(window, u"btnApplica"_qs);
    });
    QCOMPARE(cardLabel(u"lblFile01"_qs), u"vecchio.pdf"_qs);
    // A failed copy leaves no file under the new name.
    QVERIFY(!QFileInfo::exists(attached(u"nuovo.pdf"_qs)));
}

void TestAttachments::fullDiskKeepsTheAttachedFile()
{
    QDir().mkpath(Attachments::folder());
    const QByteArray old("programma del corso, prima versione");
    TestFiles::put(attached(u"programma.pdf"_qs), old);
    // A 64 KiB source against a 4096-byte limit, so the copy cannot be completed.
    m_services->nextFileNames = {userFile(u"programma.pdf"_qs, QByteArray(64 * 1024, 'x'))};
    setCardLabel(u"lblFile01"_qs, u"altro.pdf"_qs);
    withAttachments([&](QDialog* window) {
        // The limit lasts only while the lambda runs, so the checks after it read the disk
        // normally.
        FileSizeLimit fullDisk(4096);
        click(window, u"btnSfoglia01"_qs); // answered Yes: replace
        // Two messages arrive: the overwrite question first, then the warning about the failed
        // copy.
        QCOMPARE(m_services->messages.first().text, kOverwrite);
        QCOMPARE(m_services->lastKind(), Kind::Warning);
        QCOMPARE(text(window, u"txtFile01"_qs), u"altro.pdf"_qs);
    });
    // Agreeing to replace does not lose the old file when the new copy fails.
    QCOMPARE(TestFiles::bytes(attached(u"programma.pdf"_qs)), old);
    // Hidden entries are listed too, so any leftover file from the failed copy would show up here.
    QCOMPARE(QDir(Attachments::folder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{u"programma.pdf"_qs});
}

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(TestAttachments)
#include "tst_attachments.moc"
