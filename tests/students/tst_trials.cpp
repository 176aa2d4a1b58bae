// The trial window opened from the student card and driven as a user does: the trial file,
// the list, find, add, modify, save and the summary print.

#include "students/StudentArchive.h"
#include "support/FullDisk.h"
#include "support/PdfText.h"
#include "support/CardSession.h"
#include "support/SearchWindowUser.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

using Kind = Services::MessageKind;
using namespace SearchWindowUser;

namespace {

const QString kInserita = u"La scheda corrente è stata inserita in archivio."_qs;
const QString kModificata = u"Le modifiche apportate alla scheda corrente sono state salvate in archivio."_qs;
const QStringList kEntry{u"txtData"_qs, u"txtProva"_qs, u"txtDocente"_qs, u"txtAula"_qs,
                         u"txtEsito"_qs};

TrialRecord trial(const QString& prova, const QString& docente = u"Neri Paola"_qs)
{
    return {u"12/02/2025"_qs, prova, docente, u"Aula Magna"_qs, u"Superata"_qs};
}

QStringList valuesOf(const TrialRecord& t)
{
    return {t.Data, t.Prova, t.Docente, t.Aula, t.Esito};
}

} // namespace

class TestTrials : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    CardSession m_session;
    TestServices* m_services = nullptr;
    QWidget* m_card = nullptr;

    // The student shown by showStudent sits at record 1, so its trials live in the file that
    // trialFilePath gives for position 1.
    QString trialFile() const { return StudentArchive::trialFilePath(1); }

    // The card shows the saved student `name` in record 1.
    void showStudent(const QString& name)
    {
        StudentRecord student;
        student.Studente = name;
        // init removed the archive, so the appended student becomes record 1, and cmdPrimo brings
        // it onto the card. The label check confirms the card really moved there.
        StudentArchive().append(student);
        click(m_card, u"cmdPrimo"_qs);
        QCOMPARE(control<QLabel>(m_card, u"lblPosizione"_qs)->text(), u"1"_qs);
    }

    // Runs `act` in the trial window that the card's "Prove sostenute" opens.
    void withTrials(const std::function<void(QDialog*)>& act)
    {
        // whileOpen returns the objectName of the modal that appeared, or an empty string when
        // none did, so this also fails if "btnProve" opens nothing or opens another window.
        QCOMPARE(whileOpen(m_card, u"btnProve"_qs, act), u"frmProve_Sostenute"_qs);
    }

    // Trials already in the student's file, as an earlier opening saved them.
    void writeTrials(const QList<TrialRecord>& trials) const
    {
        // init deletes the whole Archivio_Prove folder, so the folder must be created again before
        // a TrialArchive can append to the file.
        StudentArchive::createTrialFolder();
        TrialArchive archive(trialFile());
        for (const TrialRecord& t : trials)
            archive.append(t);
    }

    static void typeEntry(QDialog* window, const QStringList& values)
    {
        // `values` must hold at least five entries, in kEntry order (date, kind, teacher, room,
        // result), which is also the order used by valuesOf and trial.
        for (int i = 0; i < kEntry.size(); ++i)
            UserActions::fill(control<QLineEdit>(window, kEntry[i]), values[i]);
    }

    // Adds one trial through "Aggiungi prova" and "Salva" in a window of its own.
    void addTrial(const TrialRecord& t)
    {
        // Each call opens and closes its own trial window, so later trials are written by a fresh
        // opening that reads what earlier ones saved.
        withTrials([&](QDialog* window) {
            click(window, u"btnAggiungi"_qs);
            typeEntry(window, valuesOf(t));
            click(window, u"btnSalva"_qs);
            QCOMPARE(m_services->lastMessage(), kInserita);
        });
    }

private slots:
    void init();
    void cleanup();

    void firstOpeningCreatesEmptyFile();
    void savedTrialsAreFixedRecords();
    void listLineCutsLongFields();
    void saveNeedsEveryField_data();
    void saveNeedsEveryField();
    void savingTwiceWritesOneRecord();
    void modifyEditsTheLaterOfEqualTrials();
    void modifyNeedsASelectedLine();
    void findNextWrapsAround();
    void enterRingAndToday();
    void trialSavedElsewhereMeanwhileIsKept();
    void fullDiskWarnsAndKeepsThePanel();
    void printEndsWithHyphensAndTotal();
};

void TestTrials::init()
{
    // m_dir lives for the whole test class, so every test starts the program again on the same
    // folder.
    QVERIFY(m_session.open(m_dir.path()));
    // Removing the student archive and the trial folder gives each test an empty archive, whatever
    // earlier tests wrote.
    QFile::remove(StudentArchive::path());
    QDir(m_dir.filePath(u"Archivio_Prove"_qs)).removeRecursively();
    m_services = m_session.services.get();
    m_card = m_session.card;
}

void TestTrials::cleanup()
{
    m_session.close();
}

void TestTrials::firstOpeningCreatesEmptyFile()
{
    showStudent(u"  Rossi Mario "_qs);
    withTrials([&](QDialog* window) {
        QCOMPARE(window->windowTitle(), u" Riepilogo prove sostenute"_qs);
        QCOMPARE(text(window, u"lblTitolo"_qs), u"Prove sostenute da Rossi Mario"_qs);
        QCOMPARE(text(window, u"lblTotale"_qs), u"0"_qs);
        QCOMPARE(text(window, u"lblFile"_qs), trialFile());
        QVERIFY(lines(window).isEmpty());
        // On opening, the list panel is shown and the entry panel panCosti is hidden. Focus starts
        // in the find field.
        QVERIFY(control(window, u"panContainer"_qs)->isVisible());
        QVERIFY(!control(window, u"panCosti"_qs)->isVisible());
        QVERIFY(control(window, u"txtTrova"_qs)->hasFocus());
        trova(window, u"orale"_qs);
        // Find and modify on an empty list give the same kind of text but with different kinds:
        // Plain for find, Information for modify.
        QCOMPARE(m_services->lastMessage(),
                 u"Ricerca non applicabile: la lista non contiene nessuna voce."_qs);
        QCOMPARE(m_services->lastKind(), Kind::Plain);
        click(window, u"btnModifica"_qs);
        QCOMPARE(m_services->lastMessage(),
                 u"Modifica non applicabile: la lista non contiene nessuna voce."_qs);
        QCOMPARE(m_services->lastKind(), Kind::Information);
    });
    // The first opening creates the student's trial file even though nothing is saved, and leaves
    // it at zero bytes.
    QVERIFY(QFileInfo(trialFile()).isFile());
    QCOMPARE(QFileInfo(trialFile()).size(), 0);
}

void TestTrials::savedTrialsAreFixedRecords()
{
    showStudent(u"Rossi Mario"_qs);
    addTrial(trial(u"Scritto di anatomia"_qs));
    addTrial(trial(u"Orale di igiene"_qs));
    addTrial({u"05/03/2024"_qs, u" Pratica "_qs, u"Bianchi"_qs, u"Lab 2"_qs, u"30/30"_qs});
    const QByteArray bytes = TestFiles::bytes(trialFile());
    // Three records take 447 bytes, so each takes 149. That matches five length bytes plus the
    // field limits 10+50+28+28+28 checked in listLineCutsLongFields, and it is why the third
    // record starts at 2×149 = 298.
    QCOMPARE(bytes.size(), 447);
    // The third trial starts at byte 298 with its date's length byte and the date.
    QCOMPARE(bytes.mid(298, 11), QByteArray("\x0a" "05/03/2024"));
    // " Pratica " was typed with blanks, but the kind is stored trimmed: length byte 7, then the
    // seven letters.
    QCOMPARE(bytes.mid(298 + 11, 8), QByteArray("\x07" "Pratica"));
    QCOMPARE(TrialArchive(trialFile()).read(3),
             (TrialRecord{u"05/03/2024"_qs, u"Pratica"_qs, u"Bianchi"_qs, u"Lab 2"_qs, u"30/30"_qs}));

    // A record without a kind stays in the file but is not listed.
    TrialArchive(trialFile()).append({u"01/01/2025"_qs, {}, u"X"_qs, u"Y"_qs, u"Z"_qs});
    withTrials([&](QDialog* window) {
        QCOMPARE(lines(window).size(), 3);
        QCOMPARE(text(window, u"lblTotale"_qs), u"3"_qs);
        // Each list line pads the kind to 45 characters (7 + 38), the teacher to 24 (7 + 17) and
        // the room to 20 (5 + 15), so the columns line up in the fixed-pitch font.
        QCOMPARE(lines(window).at(2),
                 u"Pratica"_qs + QString(38, u' ') + u"   Data: 05/03/2024  Docente: Bianchi"_qs +
                     QString(17, u' ') + u"  Aula: Lab 2"_qs + QString(15, u' ') +
                     u"  Esito: 30/30"_qs);
    });
}

void TestTrials::listLineCutsLongFields()
{
    showStudent(u"Rossi Mario"_qs);
    const QString teacher = u"Domenicantonio Bartolomeucci"_qs; // 28 characters
    QCOMPARE(teacher.size(), 28);
    addTrial(trial(u"Orale"_qs, teacher));
    // The file keeps the full 28-character name; only the list line is cut.
    QCOMPARE(TrialArchive(trialFile()).read(1).Docente, teacher);
    withTrials([&](QDialog* window) {
        const QString line = lines(window).value(0);
        // In the line the teacher is cut to its first 24 characters, the same width that padding
        // gives shorter names.
        QVERIFY2(line.contains(u"  Docente: "_qs + teacher.left(24) + u"  Aula: "_qs), qPrintable(line));
        auto* list = control<QListView>(window, u"lstRecords"_qs);
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(list->font().pointSize(), 12);
        QVERIFY(list->font().fixedPitch());
        // Each row reports a width of 1600 as its size hint, which together with the scroll bar
        // that is always on lets long lines be scrolled sideways.
        QCOMPARE(list->model()->index(0, 0).data(Qt::SizeHintRole).toSize().width(), 1600);
        // The entry fields refuse more than the record holds.
        click(window, u"btnAggiungi"_qs);
        // These maxLength values are the same widths whose sum, plus five length bytes, gives the
        // 149-byte record.
        const int limits[] = {10, 50, 28, 28, 28};
        for (int i = 0; i < kEntry.size(); ++i)
            QCOMPARE(control<QLineEdit>(window, kEntry[i])->maxLength(), limits[i]);
    });
}

void TestTrials::saveNeedsEveryField_data()
{
    QTest::addColumn<int>("empty");
    QTest::addColumn<QString>("warning");
    const char* warnings[] = {
        "la data di somministrazione della prova.", "la tipologia di prova somministrata.",
        "il nome del docente che ha somministrato la prova.",
        "l'aula in cui è stata somministrata la prova.",
        "l'esito conseguito dallo studente nella prova."};
    // One data row per entry field, named after the field. The row blanks that field and expects
    // the warning that ends with the matching phrase.
    for (int i = 0; i < 5; ++i)
        QTest::newRow(qPrintable(kEntry[i]))
            << i
            << u"Attenzione: per salvare la scheda è necessario indicare "_qs +
                   QString::fromUtf8(warnings[i]);
}

void TestTrials::saveNeedsEveryField()
{
    QFETCH(int, empty);
    QFETCH(QString, warning);
    showStudent(u"Rossi Mario"_qs);
    withTrials([&](QDialog* window) {
        click(window, u"btnAggiungi"_qs);
        QStringList values = valuesOf(trial(u"Scritto"_qs));
        // Three blanks count as empty, so the check trims before testing.
        values[empty] = u"   "_qs; // blanks only count as empty
        typeEntry(window, values);
        click(window, u"btnSalva"_qs);
        QCOMPARE(m_services->lastMessage(), warning);
        QCOMPARE(m_services->lastKind(), Kind::Warning);
        // After the warning, focus goes to the field that was blank and the entry panel stays
        // open.
        QVERIFY(control(window, kEntry[empty])->hasFocus());
        QVERIFY(control(window, u"panCosti"_qs)->isVisible());
    });
    // No refused save writes anything, so the file is still as the first opening left it.
    QCOMPARE(QFileInfo(trialFile()).size(), 0);
}

void TestTrials::savingTwiceWritesOneRecord()
{
    showStudent(u"Rossi Mario"_qs);
    withTrials([&](QDialog* window) {
        click(window, u"btnAggiungi"_qs);
        QVERIFY(control(window, u"panCosti"_qs)->isVisible());
        QVERIFY(!control(window, u"panContainer"_qs)->isVisible());
        QVERIFY(control(window, u"txtData"_qs)->hasFocus());
        typeEntry(window, valuesOf(trial(u"Scritto"_qs)));
        click(window, u"btnSalva"_qs);
        QCOMPARE(m_services->lastMessage(), kInserita);
        QCOMPARE(m_services->lastKind(), Kind::Information);
        QCOMPARE(text(window, u"lblPosizione"_qs), u"1"_qs);
        // After the insert, the entry panel stays on record 1, so a second "Salva" modifies that
        // record instead of appending a new one.
        UserActions::fill(control<QLineEdit>(window, u"txtEsito"_qs), u"Non superata"_qs);
        click(window, u"btnSalva"_qs);
        QCOMPARE(m_services->lastMessage(), kModificata);
        QCOMPARE(text(window, u"lblPosizione"_qs), u"1"_qs);
        click(window, u"cmdClose"_qs);
        QVERIFY(!window->isVisible());
    });
    // One record of 149 bytes: the two saves wrote a single record, holding the second result.
    QCOMPARE(QFileInfo(trialFile()).size(), 149);
    QCOMPARE(TrialArchive(trialFile()).read(1).Esito, u"Non superata"_qs);
}

void TestTrials::modifyEditsTheLaterOfEqualTrials()
{
    showStudent(u"Rossi Mario"_qs);
    writeTrials({trial(u"Scritto"_qs), trial(u"Orale"_qs), trial(u"Scritto"_qs)});
    withTrials([&](QDialog* window) {
        QCOMPARE(lines(window).size(), 3);
        list(window)->setCurrentIndex(list(window)->model()->index(0, 0));
        click(window, u"btnModifica"_qs);
        QVERIFY(control(window, u"panCosti"_qs)->isVisible());
        QCOMPARE(text(window, u"lblPosizione"_qs), u"3"_qs);
        QCOMPARE(text(window, u"txtProva"_qs), u"Scritto"_qs);
        QCOMPARE(text(window, u"txtAula"_qs), u"Aula Magna"_qs);
        UserActions::fill(control<QLineEdit>(window, u"txtEsito"_qs), u"Rimandato"_qs);
        click(window, u"btnSalva"_qs);
        QCOMPARE(m_services->lastMessage(), kModificata);
    });
    TrialArchive archive(trialFile());
    QCOMPARE(archive.count(), 3);
    // Record 1 is left as written. Only the later equal record takes the new result.
    QCOMPARE(archive.read(1), trial(u"Scritto"_qs));
    QCOMPARE(archive.read(3).Esito, u"Rimandato"_qs);
}

void TestTrials::modifyNeedsASelectedLine()
{
    showStudent(u"Rossi Mario"_qs);
    writeTrials({trial(u"Scritto"_qs)});
    withTrials([&](QDialog* window) {
        click(window, u"btnModifica"_qs);
        // Modify with lines present but none selected gives a warning and leaves the list panel
        // showing.
        QCOMPARE(m_services->lastMessage(), u"Attenzione: selezionare una voce dall'elenco prima "
                                            "di premere il pulsante di modifica."_qs);
        QCOMPARE(m_services->lastKind(), Kind::Warning);
        QVERIFY(control(window, u"panContainer"_qs)->isVisible());
    });
}

void TestTrials::findNextWrapsAround()
{
    showStudent(u"Rossi Mario"_qs);
    writeTrials({trial(u"Scritto di anatomia"_qs), trial(u"Orale"_qs),
                 trial(u"Scritto finale"_qs), trial(u"Pratica"_qs)});
    withTrials([&](QDialog* window) {
        // An empty text selects the first line and finds nothing.
        trova(window, QString());
        QCOMPARE(selectedRow(window), 0);
        list(window)->setCurrentIndex(list(window)->model()->index(3, 0));
        // trova does not refill a field that already holds the text, so this is a plain "Trova"
        // press. With row 3 selected, the empty search leaves the selection on 3.
        trova(window, QString());
        QCOMPARE(selectedRow(window), 3);
        // A new text tests the first line first, whatever is selected; capitals find small
        // letters; the same text again goes on and wraps around.
        const std::pair<QString, int> steps[] = {{u"SCRITTO"_qs, 0}, {u"SCRITTO"_qs, 2},
                                                 {u"SCRITTO"_qs, 0}, {u"orale"_qs, 1},
                                                 {u"orale"_qs, 1},   {u"assente"_qs, 1}};
        // Trace: the first "SCRITTO" tests row 0 first and selects it. The next press goes on to
        // row 2, then wraps to 0. The new text "orale" selects row 1, and pressing again wraps
        // back to the same single match. "assente" matches nothing and leaves row 1 selected.
        for (const auto& [typed, row] : steps) {
            trova(window, typed);
            QCOMPARE(selectedRow(window), row);
        }
        // Enter in the search field moves to "Trova" without searching.
        auto* field = control<QLineEdit>(window, u"txtTrova"_qs);
        UserActions::fill(field, u"pratica"_qs);
        UserActions::pressEnter(field);
        QVERIFY(control(window, u"btnTrova"_qs)->hasFocus());
        // The Enter press only moved focus to "Trova", so the selection is still row 1, where
        // "assente" left it.
        QCOMPARE(selectedRow(window), 1);
    });
}

void TestTrials::enterRingAndToday()
{
    showStudent(u"Rossi Mario"_qs);
    withTrials([&](QDialog* window) {
        click(window, u"btnAggiungi"_qs);
        // Each field must have focus when its turn comes: Enter moves focus through the five entry
        // fields in order.
        for (int i = 0; i < kEntry.size(); ++i) {
            QWidget* field = control(window, kEntry[i]);
            QVERIFY2(field->hasFocus(), qPrintable(kEntry[i]));
            UserActions::pressEnter(field);
        }
        // Enter in txtEsito, the last field, brings focus back to txtData, closing the ring.
        QVERIFY(control(window, u"txtData"_qs)->hasFocus());
        m_services->todayIs = QDate(2025, 1, 7);
        click(window, u"impOggi"_qs);
        // With todayIs set to 7 January 2025, impOggi writes the date as day/month/year with
        // two-digit day and month.
        QCOMPARE(text(window, u"txtData"_qs), u"07/01/2025"_qs);
    });
}

void TestTrials::trialSavedElsewhereMeanwhileIsKept()
{
    showStudent(u"Rossi Mario"_qs);
    withTrials([&](QDialog* window) {
        click(window, u"btnAggiungi"_qs);
        typeEntry(window, valuesOf(trial(u"Scritto"_qs)));
        // Another workstation saves a trial of the same student meanwhile.
        TrialArchive(trialFile()).append(trial(u"Orale"_qs));
        click(window, u"btnSalva"_qs);
        // The save appends after the record written meanwhile, taking position 2 instead of
        // overwriting record 1.
        QCOMPARE(text(window, u"lblPosizione"_qs), u"2"_qs);
    });
    TrialArchive archive(trialFile());
    QCOMPARE(archive.count(), 2);
    QCOMPARE(archive.read(1).Prova, u"Orale"_qs);
    QCOMPARE(archive.read(2).Prova, u"Scritto"_qs);
}

void TestTrials::fullDiskWarnsAndKeepsThePanel()
{
    showStudent(u"Rossi Mario"_qs);
    withTrials([&](QDialog* window) {
        click(window, u"btnAggiungi"_qs);
        typeEntry(window, valuesOf(trial(u"Scritto"_qs)));
        {
            // A 100-byte limit is smaller than the 149-byte record, so the write fails. The inner
            // block ends the limit before the retry below.
            FileSizeLimit fullDisk(100);
            click(window, u"btnSalva"_qs);
        }
        QCOMPARE(m_services->lastMessage(), Messages::archiveUnavailable);
        QCOMPARE(m_services->lastKind(), Kind::Warning);
        QVERIFY(control(window, u"panCosti"_qs)->isVisible());
        // After the failed save, no position is shown, the typed values stay, and the file holds
        // no record, not even part of one.
        QCOMPARE(text(window, u"lblPosizione"_qs), QString());
        QCOMPARE(text(window, u"txtProva"_qs), u"Scritto"_qs);
        QCOMPARE(TrialArchive(trialFile()).count(), 0);
        // Once there is room again the same "Salva" inserts the trial.
        click(window, u"btnSalva"_qs);
        QCOMPARE(m_services->lastMessage(), kInserita);
        QCOMPARE(text(window, u"lblPosizione"_qs), u"1"_qs);
    });
    // 149 bytes after the retry means the failed attempt left no bytes behind.
    QCOMPARE(QFileInfo(trialFile()).size(), 149);
    QCOMPARE(TrialArchive(trialFile()).read(1), trial(u"Scritto"_qs));
}

void TestTrials::printEndsWithHyphensAndTotal()
{
    showStudent(u"Rossi Mario"_qs);
    writeTrials({trial(u"Scritto di anatomia"_qs), trial(u"Orale di igiene"_qs)});
    const QString pdf = m_dir.filePath(u"prove.pdf"_qs);
    withTrials([&](QDialog* window) {
        click(window, u"btnStampa"_qs); // the print dialog is cancelled
        // printDialogs counts print dialogs. Without printToPdf set, the dialog is cancelled and
        // no PDF appears.
        QCOMPARE(m_services->printDialogs, 1);
        QVERIFY(!QFileInfo::exists(pdf));
        // Setting printToPdf makes the next print dialog print into this file.
        m_services->printToPdf = pdf;
        click(window, u"btnStampa"_qs);
        QCOMPARE(m_services->printDialogs, 2);
        // Printing goes straight from the dialog, with no preview, and the trial window stays open
        // afterwards.
        QCOMPARE(m_services->previews, 0);
        QVERIFY(window->isVisible());
    });
    QVERIFY(QFileInfo(pdf).size() > 0);
    // pdfText is empty when pdftotext cannot be run, and then only the file size check above
    // applies.
    if (const std::optional<QString> text = pdfText(pdf)) {
        const QString& printed = *text;
        QVERIFY(printed.contains(u"Prove sostenute da Rossi Mario"_qs));
        const qsizetype first = printed.indexOf(u"Scritto di anatomia"_qs);
        const qsizetype second = printed.indexOf(u"Orale di igiene"_qs);
        const qsizetype hyphens = printed.indexOf(QString(26, u'-'));
        const qsizetype total = printed.indexOf(QRegularExpression(u"TOTALE PROVE: +2"_qs));
        // The order must be: both trials in list order, then the hyphen rule, then the total line.
        QVERIFY2(first >= 0 && first < second && second < hyphens && hyphens < total,
                 qPrintable(printed));
        // The rule is exactly 26 hyphens long: the check for 27 fails if it is any longer.
        QVERIFY(!printed.contains(QString(27, u'-')));
    }
}

QTEST_MAIN(TestTrials)
#include "tst_trials.moc"
