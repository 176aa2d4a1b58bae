// The student search opened from the student card and the student import opened from the
// receipt window, driven as a user does: filters, "Cerca", "Trova", double click.

#include "app/Startup.h"
#include "app/WindowFlow.h"
#include "app/widgets/Picture.h"
#include "common/DataFolder.h"
#include "receipts/ReceiptArchive.h"
#include "students/PhotoFile.h"
#include "students/StudentArchive.h"
#include "students/TfrmImportaStudenti.h"
#include "support/SearchWindowUser.h"
#include "support/TestFiles.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFontInfo>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>

using Kind = Services::MessageKind;
using UserActions::control;
using namespace SearchWindowUser;

namespace {

// Expected wording of the plain message shown when the student archive cannot be opened;
// archiveFailureKeepsTheFilters compares the shown message against it character for character.
const QString kArchiveError =
    u"Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di "
    "installazione del programma."_qs;
using Filters = QList<std::pair<QString, QString>>;

// Plain message expected when "Trova" runs on a list with no lines.
const QString kEmptyList = u"Ricerca non applicabile: la lista non contiene nessuna voce."_qs;

// Builds a record with the four given texts, fixed sex, class and dates. The phone number is
// derived from the name, so each sample record has a phone number of its own.
StudentRecord student(const QString& name, const QString& born, const QString& course,
                      const QString& note = {})
{
    StudentRecord s;
    s.Studente = name;
    s.Sesso = u"F"_qs;
    s.DataNasc = born;
    s.Corso = course;
    s.Classe = u"1A"_qs;
    s.Inizio = u"01/09/2024"_qs;
    s.Fine = u"30/06/2025"_qs;
    s.Note = note;
    // For example, "Verdi Giulia" gets "Tel. Verdi Giulia". equalLinesLoadTheLaterRecord
    // overwrites Tel to tell two otherwise equal records apart.
    s.Tel = u"Tel. "_qs + name;
    return s;
}

// In file order, which is not name order.
const StudentRecord kStudents[] = {
    student(u"Verdi Giulia"_qs, u"12/05/1990"_qs, u"Estetista"_qs, u"caffè"_qs),
    student(u"Rossi Mario"_qs, u"10/12/1985"_qs, u"Operatore socio sanitario"_qs),
    student(u"ROSSINI Anna"_qs, u"03/03/1990"_qs, u"Estetista"_qs),
    student(u"Bianchi Luca"_qs, u"01/01/1992"_qs, u"Acconciatore"_qs, u"CAFFÈ"_qs),
    student(u"Àlvaro Rossi"_qs, u"07/07/1988"_qs, u"Acconciatore"_qs),
    student(u"de Luca Paolo"_qs, u"09/09/1991"_qs, u"Cuoco"_qs),
};

// Each list line holds the name padded into its first 30 characters, so cutting there and trimming
// gives the name back. A longer name comes back cut to 30.
QStringList namesOf(const QStringList& lines)
{
    QStringList names;
    for (const QString& line : lines)
        names << line.left(30).trimmed();
    return names;
}

// A one-colour picture, used as a photo whose size and colour can be checked after it has been
// saved and loaded again.
QImage solid(const QSize& size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestStudentSearchWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Recreated in init and released in cleanup, so messages and print counts start from zero in
    // each test.
    std::unique_ptr<TestServices> m_services;
    Startup::Windows m_windows;
    // Student card window; search windows are opened from its cmdTrova button.
    QWidget* m_card = nullptr;
    // Receipt window; the student import is opened from its impPagatore button.
    QWidget* m_receipt = nullptr;

    // Appends the six sample students in array order, so they take positions 1 to 6. Only Rossi
    // Mario gets a fiscal code, which the list line and the receipt payer line then show.
    void writeStudents()
    {
        StudentArchive archive;
        for (const StudentRecord& s : kStudents) {
            StudentRecord withCode = s;
            if (s.Studente == u"Rossi Mario")
                withCode.CodFisc = u"RSSMRA85T10A944S"_qs;
            archive.append(withCode);
        }
    }
    // Appends one record after whatever the archive already holds. A fresh StudentArchive is used
    // for each call.
    void append(const StudentRecord& s) { StudentArchive().append(s); }
    QString card(const QString& name) const { return text(m_card, name); }
    // Photo the card shows now. Compared with placeholder() when a student has no photo file.
    QImage photo() const { return control<Picture>(m_card, u"imgFoto"_qs)->image(); }
    QImage placeholder() const { return control<Picture>(m_card, u"imgBianco"_qs)->image(); }
    // Saves the photo file named after a record's archive position. The card or ID card shows it
    // when that record is loaded.
    void putPhoto(int position, const QImage& image)
    {
        QVERIFY(PhotoFile::saveJpeg(image, StudentArchive::photoPath(position)));
    }
    // Runs `act` in the search window that the card's cmdTrova opens.
    void search(const std::function<void(QDialog*)>& act)
    {
        // whileOpen returns the object name of the dialog it ran `act` in. This checks that
        // cmdTrova opened the student search and not another window.
        QCOMPARE(whileOpen(m_card, u"cmdTrova"_qs, act), u"frmTrovaStudenti"_qs);
    }
    // Searches with every filter blank and double-clicks the line that starts with `name`.
    void load(const QString& name)
    {
        search([&](QDialog* window) {
            cerca(window);
            // The row comes from the name list, so the lookup works whatever the sort order is. A
            // name missing from the list gives -1 and fails the check below.
            const int row = int(namesOf(lines(window)).indexOf(name));
            QVERIFY(row >= 0);
            // Double-clicking a line loads that record into the card and closes the search window.
            doubleClick(window, row);
            QVERIFY(!window->isVisible());
        });
    }
    void showWindow(QWidget* window)
    {
        // Places the window where the frmPassword window is, then waits until it is active, so
        // typed keys and focus checks reach it.
        WindowFlow::moveTo(window, WindowFlow::find(u"frmPassword"_qs));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

private slots:
    void init();
    void cleanup();

    void windowAsOpened();
    void allBlankListsTheArchiveInNameOrder();
    void filters_data();
    void filters();
    void enterRingAndFocusFrames();
    void findNextWrapsAround();
    void findInEmptyListAndWithoutMatch();
    void doubleClickLoadsTheCard_data();
    void doubleClickLoadsTheCard();
    void longNameIsCutAndStillLoads();
    void equalLinesLoadTheLaterRecord();
    void doubleClickWithoutSelectionClosesSilently();
    void archiveFailureKeepsTheFilters();
    void printHandsTheListToThePrinter();
    void fitsTheScreens();

    void importIntoReceiptPayerLine_data();
    void importIntoReceiptPayerLine();
    void importIntoTheIdCard();
};

// Runs before each test. The temporary folder outlives single tests, so the archive and the photo
// folder are removed here to start each test from an empty archive.
void TestStudentSearchWindows::init()
{
    DataFolder::setPath(m_dir.path());
    QFile::remove(StudentArchive::path());
    // Photos live in "Anagrafica" under the data folder; doubleClickLoadsTheCard checks that
    // loading a card creates it again.
    QDir(m_dir.filePath(u"Anagrafica"_qs)).removeRecursively();
    m_services = std::make_unique<TestServices>();
    // Startup builds every window; the card and receipt windows are then looked up by object name.
    m_windows = Startup::start();
    m_card = WindowFlow::find(u"frmStudenti"_qs);
    m_receipt = WindowFlow::find(u"frmRicevuta"_qs);
    QVERIFY(m_card && m_receipt);
    showWindow(m_card);
}

void TestStudentSearchWindows::cleanup()
{
    m_windows.clear();
    m_services.reset();
}

// Before any search only the filter panel shows, focus is on the student field, and closing it
// leaves the card empty.
void TestStudentSearchWindows::windowAsOpened()
{
    search([&](QDialog* window) {
        QCOMPARE(window->windowTitle(), u" Trova schede studenti in archivio"_qs);
        QCOMPARE(text(window, u"lblMemory"_qs), u"studenti"_qs);
        QVERIFY(control(window, u"panAvvio"_qs)->isVisible());
        QVERIFY(!control(window, u"panContainer"_qs)->isVisible());
        QVERIFY(!control(window, u"lblAttendere"_qs)->isVisible());
        QCOMPARE(text(window, u"lblAttendere"_qs), u"Ricerca schede in corso. Attendere..."_qs);
        QCOMPARE(window->focusWidget(), control(window, u"txtStudente"_qs));
        QCOMPARE(control<QPushButton>(window, u"btnCerca"_qs)->text(), u"Cerca"_qs);
        QCOMPARE(control<QPushButton>(window, u"btnAnnulla"_qs)->text(), u"Chiudi"_qs);
        for (const char* name : {"btnCerca", "btnAnnulla", "btnTrova", "btnStampa", "btnChiudi"})
            QCOMPARE(control(window, QString::fromLatin1(name))->cursor().shape(),
                     Qt::PointingHandCursor);
        // "Chiudi" on the filter panel closes without searching.
        click(window, u"btnAnnulla"_qs);
        QVERIFY(!window->isVisible());
    });
    // No record was loaded, so the card shows no archive position.
    QCOMPARE(card(u"lblPosizione"_qs), QString());
}

// All filters blank: every record is listed, in name order, and the count of filters in use is 0.
void TestStudentSearchWindows::allBlankListsTheArchiveInNameOrder()
{
    writeStudents();
    search([&](QDialog* window) {
        cerca(window);
        QVERIFY(!control(window, u"panAvvio"_qs)->isVisible());
        QVERIFY(control(window, u"panContainer"_qs)->isVisible());
        QVERIFY(control(window, u"txtTrova"_qs)->hasFocus());
        // lblConta counts filters in use, not lines.
        QCOMPARE(text(window, u"lblConta"_qs), u"0"_qs);
        QCOMPARE(text(window, u"lblTrovate"_qs), u"Il presente riepilogo contiene 6 schede"_qs);
        QCOMPARE(text(window, u"lblRigo03"_qs),
                 u"Fare doppio clic sulla voce in elenco per richiamare la scheda"_qs);
        // A to Z without letter case; other characters by their code, after the letters.
        QCOMPARE(namesOf(lines(window)),
                 (QStringList{u"Bianchi Luca"_qs, u"de Luca Paolo"_qs, u"Rossi Mario"_qs,
                              u"ROSSINI Anna"_qs, u"Verdi Giulia"_qs, u"Àlvaro Rossi"_qs}));
        // Line layout: the name is padded to a fixed width, then the fiscal code, course, class,
        // exam date and result, each in a fixed-width column. Rossi Mario is at row 2 in name
        // order.
        QCOMPARE(lines(window).at(2),
                 u"Rossi Mario                     CF: RSSMRA85T10A944S  Corso: Operatore socio "
                 "sanitario       Classe: 1A                Esame:             Esito: "_qs);

        QListView* view = list(window);
        const QFontInfo font(view->font());
        // A fixed-pitch font keeps the columns aligned. Either family is accepted, so the check
        // passes where only one of them is installed.
        QVERIFY2(font.family() == u"Courier New" || font.family() == u"Liberation Mono",
                 qPrintable(font.family()));
        QVERIFY(font.fixedPitch());
        QCOMPARE(view->font().pointSize(), 12);
        QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // Content width plus viewport width gives the full line width; at least 1600 pixels means
        // the long lines scroll rather than wrap.
        QVERIFY(view->horizontalScrollBar()->maximum() + view->viewport()->width() >= 1600);
        QCOMPARE(view->model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(),
                 QColor(Qt::black));
    });
}

// Each row: the fields typed as (control, text), the names expected in list order, and the count
// shown in lblConta.
void TestStudentSearchWindows::filters_data()
{
    QTest::addColumn<Filters>("typed");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("inUse");
    using F = Filters;
    // "1990" is found inside the birth date "12/05/1990" and "03/03/1990".
    QTest::newRow("year of birth") << F{{u"txtDataNasc"_qs, u"1990"_qs}}
                                   << QStringList{u"ROSSINI Anna"_qs, u"Verdi Giulia"_qs} << u"1"_qs;
    // Both filters must hold: Rossi Mario has the name but not the course. The count is 2.
    QTest::newRow("surname part in capitals and course word")
        << F{{u"txtStudente"_qs, u"ROSS"_qs}, {u"txtCorso"_qs, u"estet"_qs}}
        << QStringList{u"ROSSINI Anna"_qs} << u"2"_qs;
    // Letter case is ignored for A to Z, so "ross" also finds "ROSSINI Anna" and the surname at
    // the end of "Àlvaro Rossi".
    QTest::newRow("surname part alone")
        << F{{u"txtStudente"_qs, u"ross"_qs}}
        << QStringList{u"Rossi Mario"_qs, u"ROSSINI Anna"_qs, u"Àlvaro Rossi"_qs} << u"1"_qs;
    // A field holding only blanks is not counted as a filter and does not narrow the list.
    QTest::newRow("blanks only take no part")
        << F{{u"txtNote"_qs, u"   "_qs}, {u"txtStudente"_qs, u"Bianchi"_qs}}
        << QStringList{u"Bianchi Luca"_qs} << u"1"_qs;
    // The blank Note field does not turn the failing name filter into a match. The list is empty
    // and the count stays 1.
    QTest::newRow("blanks only do not make up for a failing filter")
        << F{{u"txtNote"_qs, u"   "_qs}, {u"txtStudente"_qs, u"Nessuno"_qs}} << QStringList{}
        << u"1"_qs;
    // The typed blank stays part of the text, so only a name with a blank before "Rossi" matches.
    QTest::newRow("a leading blank takes part")
        << F{{u"txtStudente"_qs, u" Rossi"_qs}} << QStringList{u"Àlvaro Rossi"_qs} << u"1"_qs;
    // È is outside A to Z and is not folded, so "CAFFÈ" finds the capital note only, not Verdi's
    // "caffè".
    QTest::newRow("accented capital against small letter")
        << F{{u"txtNote"_qs, u"CAFFÈ"_qs}} << QStringList{u"Bianchi Luca"_qs} << u"1"_qs;
    // Folding turns "CAFF" into "caff" but leaves "è" as typed, so only "caffè" matches.
    QTest::newRow("small accented letter, A to Z in capitals")
        << F{{u"txtNote"_qs, u"CAFFè"_qs}} << QStringList{u"Verdi Giulia"_qs} << u"1"_qs;
    QTest::newRow("fiscal code in small letters")
        << F{{u"txtCodFisc"_qs, u"rssmra"_qs}} << QStringList{u"Rossi Mario"_qs} << u"1"_qs;
    // Ω cannot be stored in a record, so the filter matches nothing.
    QTest::newRow("a character no record can hold")
        << F{{u"txtStudente"_qs, u"Ω"_qs}} << QStringList{} << u"1"_qs;
}

void TestStudentSearchWindows::filters()
{
    QFETCH(Filters, typed);
    QFETCH(QStringList, listed);
    QFETCH(QString, inUse);
    // Each data row starts from the same six records.
    writeStudents();
    search([&](QDialog* window) {
        cerca(window, typed);
        QCOMPARE(namesOf(lines(window)), listed);
        // The count of listed records is derived from the expected list, here from 0 to 3.
        QCOMPARE(text(window, u"lblConta"_qs), inUse);
        QCOMPARE(text(window, u"lblTrovate"_qs),
                 u"Il presente riepilogo contiene %1 schede"_qs.arg(listed.size()));
    });
}

// Enter moves focus through the filter fields in a fixed ring. Each field shows its own highlight
// frame, named with numbers that do not follow the ring order.
void TestStudentSearchWindows::enterRingAndFocusFrames()
{
    const QStringList ring{u"txtStudente"_qs, u"txtDataNasc"_qs, u"txtCittadinanza"_qs,
                           u"txtLuogoNasc"_qs, u"txtCodFisc"_qs, u"txtStudio"_qs,
                           u"txtCorso"_qs, u"txtClasse"_qs, u"txtDataEsame"_qs, u"txtNote"_qs};
    const QStringList frames{u"effCampo01"_qs, u"effCampo02"_qs, u"effCampo09"_qs,
                             u"effCampo10"_qs, u"effCampo05"_qs, u"effCampo06"_qs,
                             u"effCampo07"_qs, u"effCampo08"_qs, u"effCampo03"_qs,
                             u"effCampo04"_qs};
    search([&](QDialog* window) {
        // One step more than the ring size, so the last Enter is checked to bring focus back to
        // the first field.
        for (int i = 0; i <= ring.size(); ++i) {
            const int at = i % ring.size();
            QWidget* field = control(window, ring[at]);
            QVERIFY2(field->hasFocus(), qPrintable(ring[at]));
            for (int f = 0; f < frames.size(); ++f)
                QCOMPARE(control(window, frames[f])->isVisible(), f == at);
            const QRect frame = control(window, frames[at])->geometry();
            // The frame surrounds the field with a 4-pixel margin on each side.
            QCOMPARE(frame, field->geometry().adjusted(-4, -4, 4, 4));
            // Enter in the last field (at = 9) should land on txtStudente, checked at i = 10.
            UserActions::pressEnter(field);
        }
        cerca(window);
        // On the result panel, Enter in the find field moves to the "Trova" button.
        UserActions::pressEnter(control(window, u"txtTrova"_qs));
        QVERIFY(control(window, u"btnTrova"_qs)->hasFocus());
    });
}

// Repeated "Trova" with the same text moves to the next matching line and wraps to the first match
// after the last.
void TestStudentSearchWindows::findNextWrapsAround()
{
    writeStudents();
    search([&](QDialog* window) {
        cerca(window);
        // Bianchi, de Luca, Rossi Mario, ROSSINI, Verdi, Àlvaro Rossi.
        trova(window, u"ROSSI"_qs);
        // First match of "ROSSI", letter case ignored.
        QCOMPARE(selectedRow(window), 2);
        trova(window, u"ROSSI"_qs);
        QCOMPARE(selectedRow(window), 3);
        trova(window, u"ROSSI"_qs);
        // Row 4, Verdi, is skipped because it has no "rossi"; row 5 holds "Àlvaro Rossi".
        QCOMPARE(selectedRow(window), 5);
        trova(window, u"ROSSI"_qs);
        // After the last match the search starts again from the top.
        QCOMPARE(selectedRow(window), 2);
        // A new text starts again from the first line.
        trova(window, u"luca"_qs);
        // "Bianchi Luca" is row 0; "de Luca Paolo" follows at row 1.
        QCOMPARE(selectedRow(window), 0);
        trova(window, u"luca"_qs);
        QCOMPARE(selectedRow(window), 1);
        trova(window, u"luca"_qs);
        QCOMPARE(selectedRow(window), 0);
        // Moving between matches and wrapping raise no message.
        QVERIFY(m_services->messages.isEmpty());
    });
}

// With no records "Trova" reports the empty list. With records, a text nobody holds, or an empty
// text, keeps the current selection.
void TestStudentSearchWindows::findInEmptyListAndWithoutMatch()
{
    search([&](QDialog* window) {
        cerca(window);
        QCOMPARE(text(window, u"lblTrovate"_qs), u"Il presente riepilogo contiene 0 schede"_qs);
        trova(window, u"rossi"_qs);
        QCOMPARE(m_services->messages.size(), 1);
        QCOMPARE(m_services->lastKind(), Kind::Plain);
        QCOMPARE(m_services->lastMessage(), kEmptyList);
    });
    // The search opened the archive, which made it as an empty file.
    QCOMPARE(QFileInfo(StudentArchive::path()).size(), 0); // created empty
    writeStudents();
    // Messages from the first part would otherwise break the final isEmpty check.
    m_services->messages.clear();
    search([&](QDialog* window) {
        cerca(window);
        trova(window, u"Verdi"_qs);
        // Verdi Giulia is row 4 in name order.
        QCOMPARE(selectedRow(window), 4);
        // Nothing holds it: the selection stays, with no message; an empty text finds nothing.
        trova(window, u"zzz"_qs);
        QCOMPARE(selectedRow(window), 4);
        trova(window, QString());
        QCOMPARE(selectedRow(window), 4);
        QVERIFY(m_services->messages.isEmpty());
    });
}

void TestStudentSearchWindows::doubleClickLoadsTheCard_data()
{
    QTest::addColumn<bool>("withPhoto");
    QTest::newRow("photo") << true;
    QTest::newRow("no photo: the placeholder") << false;
}

// Adds a seventh record with attachment fields and a result set, loads it by double click, and
// compares every card field with the record.
void TestStudentSearchWindows::doubleClickLoadsTheCard()
{
    QFETCH(bool, withPhoto);
    writeStudents();
    // Appended after the six samples, so Neri Carla is at archive position 7.
    StudentRecord attached = student(u"Neri Carla"_qs, u"02/02/1993"_qs, u"Cuoco"_qs);
    attached.File01 = u"diploma.pdf"_qs;
    attached.Desc01 = u"Diploma"_qs;
    attached.Desc03 = u"Certificato"_qs;
    attached.Esito = u"Idonea"_qs;
    append(attached);
    if (withPhoto)
        putPhoto(7, solid(QSize(120, 160), Qt::darkGreen));
    // The card shows another student's photo before.
    control<Picture>(m_card, u"imgFoto"_qs)->setImage(solid(QSize(10, 10), Qt::red));

    load(u"Neri Carla"_qs);
    // The card has one control per record field: the first 26 fields are edit boxes named "txt"
    // plus the field name, the rest are labels named "lbl" plus the field name.
    for (std::size_t i = 0; i < StudentRecord::layout.fieldCount(); ++i) {
        const auto& field = StudentRecord::layout.field(i);
        const QString name = QString::fromLatin1(field.name);
        // Pointer to member: reads the expected text from the same record field.
        QCOMPARE(card((i < 26 ? u"txt"_qs : u"lbl"_qs) + name), attached.*field.member);
    }
    // The card shows the archive position of the loaded record.
    QCOMPARE(card(u"lblPosizione"_qs), u"7"_qs);
    // Size 120 x 160 shows the saved photo replaced the red 10 x 10 picture set before loading.
    if (withPhoto)
        QCOMPARE(photo().size(), QSize(120, 160));
    else
        QCOMPARE(photo(), placeholder());
    // init deleted this folder, so loading the card created it again.
    QVERIFY(QDir(m_dir.filePath(u"Anagrafica"_qs)).exists());
}

// A name longer than 30 characters is cut in the list line, yet the card receives the whole name
// from the archive.
void TestStudentSearchWindows::longNameIsCutAndStillLoads()
{
    writeStudents();
    const QString longName = u"Abbondanza-Castelfranchi Maria Luisa Beatrice"_qs;
    append(student(longName, u"04/04/1994"_qs, u"Estetista"_qs));
    search([&](QDialog* window) {
        cerca(window, {{u"txtStudente"_qs, u"castelfranchi"_qs}});
        QCOMPARE(lines(window).size(), 1);
        // The 30-character cut is followed directly by the fiscal code column, here empty.
        QVERIFY(lines(window).first().startsWith(longName.left(30) + u"  CF: "_qs));
        doubleClick(window, 0);
    });
    QCOMPARE(card(u"txtStudente"_qs), longName);
    // Six samples then this one: position 7.
    QCOMPARE(card(u"lblPosizione"_qs), u"7"_qs);
}

// Two records that give the same list line: double-clicking the first of the two lines loads the
// record at the later position.
void TestStudentSearchWindows::equalLinesLoadTheLaterRecord()
{
    StudentRecord first = student(u"Gialli Sara"_qs, u"05/05/1995"_qs, u"Cuoco"_qs);
    StudentRecord second = first;
    first.Tel = u"0541 111"_qs;
    second.Tel = u"0541 222"_qs;
    // Sara's first record at position 1, the samples at 2 to 7, the second at 8.
    append(first);
    writeStudents();
    append(second);
    search([&](QDialog* window) {
        cerca(window, {{u"txtStudente"_qs, u"gialli"_qs}});
        QCOMPARE(lines(window).size(), 2);
        // The phone number, the only difference, is not part of the line.
        QCOMPARE(lines(window).at(0), lines(window).at(1));
        doubleClick(window, 0);
    });
    QCOMPARE(card(u"lblPosizione"_qs), u"8"_qs);
    // Tel shows that record 8 was loaded, not record 1.
    QCOMPARE(card(u"txtTel"_qs), u"0541 222"_qs);
}

// A double click with no selected line closes the search without loading or messaging.
void TestStudentSearchWindows::doubleClickWithoutSelectionClosesSilently()
{
    writeStudents();
    // Text typed before the search; it must survive the empty double click.
    control<QLineEdit>(m_card, u"txtStudente"_qs)->setText(u"come prima"_qs);
    search([&](QDialog* window) {
        cerca(window);
        // Row -1 means no line is selected when the double click arrives.
        doubleClick(window, -1);
        QVERIFY(!window->isVisible());
    });
    QCOMPARE(card(u"txtStudente"_qs), u"come prima"_qs);
    // No record was loaded, so no position appears.
    QCOMPARE(card(u"lblPosizione"_qs), QString());
    QVERIFY(m_services->messages.isEmpty());
}

// When the archive cannot be opened, the message appears, the filter panel stays up and the typed
// filter is kept.
void TestStudentSearchWindows::archiveFailureKeepsTheFilters()
{
    // A folder at the archive's file path makes opening the archive fail.
    QVERIFY(QDir(m_dir.path()).mkpath(u"Archivio_Studenti.pro"_qs));
    search([&](QDialog* window) {
        cerca(window, {{u"txtStudente"_qs, u"rossi"_qs}});
        QCOMPARE(m_services->messages.size(), 1);
        QCOMPARE(m_services->lastKind(), Kind::Plain);
        QCOMPARE(m_services->lastMessage(), kArchiveError);
        QVERIFY(control(window, u"panAvvio"_qs)->isVisible());
        QVERIFY(!control(window, u"panContainer"_qs)->isVisible());
        // The "please wait" label stays visible after the failed search.
        QVERIFY(control(window, u"lblAttendere"_qs)->isVisible());
        QCOMPARE(text(window, u"txtStudente"_qs), u"rossi"_qs);
    });
    // Removes the folder, since init only removes a file at this path.
    QVERIFY(QDir(m_dir.path()).rmdir(u"Archivio_Studenti.pro"_qs));
}

// "Stampa" opens the print dialog. Cancelling prints nothing; printing to PDF writes the listed
// records.
void TestStudentSearchWindows::printHandsTheListToThePrinter()
{
    writeStudents();
    const QString pdf = m_dir.filePath(u"lista.pdf"_qs);
    search([&](QDialog* window) {
        cerca(window, {{u"txtDataNasc"_qs, u"1990"_qs}});
        // printToPdf is not set yet, so the dialog ends without printing.
        click(window, u"btnStampa"_qs); // the print dialog is cancelled
        QCOMPARE(m_services->printDialogs, 1);
        QVERIFY(!QFileInfo::exists(pdf));
        // From now on the test print dialog prints to this file.
        m_services->printToPdf = pdf;
        click(window, u"btnStampa"_qs);
        QCOMPARE(m_services->printDialogs, 2);
        // The window stays open after printing.
        QVERIFY(window->isVisible());
    });
    QVERIFY(QFileInfo(pdf).size() > 0);
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_qs, {u"-layout"_qs, pdf, u"-"_qs});
    // The text check runs only when pdftotext is installed and succeeds; otherwise only the file
    // size above is checked.
    if (pdftotext.waitForFinished(10000) && pdftotext.exitCode() == 0) {
        const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY(printed.contains(u"Riepilogo schede studenti in archivio"_qs));
        QVERIFY(printed.contains(u"ROSSINI Anna"_qs));
        QVERIFY(printed.contains(u"Verdi Giulia"_qs));
        // Bianchi was born in 1992 and is filtered out, so the printout holds only the filtered
        // list.
        QVERIFY(!printed.contains(u"Bianchi Luca"_qs));
    }
}

void TestStudentSearchWindows::fitsTheScreens()
{
    writeStudents();
    search([&](QDialog* window) {
        // The whole content at its own size on 1366 x 768; every control within 1024 x 768.
        QVERIFY(window->width() <= 1366 && window->height() <= 740);
        // The smallest layout still fits 1024 x 700.
        QVERIFY(window->minimumSizeHint().width() <= 1024);
        QVERIFY(window->minimumSizeHint().height() <= 700);
        const QStringList filters{u"txtStudente"_qs, u"txtNote"_qs, u"btnCerca"_qs,
                                  u"btnAnnulla"_qs};
        const QStringList results{u"txtTrova"_qs,   u"btnTrova"_qs,  u"lstRecords"_qs,
                                  u"lblTrovate"_qs, u"btnStampa"_qs, u"btnChiudi"_qs};
        // outside returns the names of the listed controls not inside the given area; an empty
        // text means all fit. The filter panel is checked first.
        for (const QSize size : {QSize(1366, 740), QSize(1024, 700)})
            QCOMPARE(outside(window, size, filters), QString());
        // The search switches to the result panel, whose controls are checked next.
        cerca(window);
        for (const QSize size : {QSize(1366, 740), QSize(1024, 700)})
            QCOMPARE(outside(window, size, results), QString());
    });
}

// Payer line expected after importing a student: name, " - C.F. " and the fiscal code, with the
// separator kept when the code is empty.
void TestStudentSearchWindows::importIntoReceiptPayerLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("payer");
    QTest::newRow("name and fiscal code")
        << u"Rossi Mario"_qs << u"Rossi Mario - C.F. RSSMRA85T10A944S"_qs;
    QTest::newRow("empty fiscal code") << u"Verdi Giulia"_qs << u"Verdi Giulia - C.F. "_qs;
}

// Importing a student into the receipt fills only the first payer line; other fields, the position
// and the receipt file stay as they were.
void TestStudentSearchWindows::importIntoReceiptPayerLine()
{
    QFETCH(QString, name);
    QFETCH(QString, payer);
    writeStudents();
    auto* ui = m_receipt;
    // Points the receipt window at the 2024 receipt archive, whose size shows at the end that no
    // receipt was written.
    control<QLabel>(ui, u"lblFile"_qs)->setText(ReceiptArchive::pathForYear(u"2024"_qs));
    showWindow(m_receipt);
    const auto receiptText = [&](const QString& n) { return text(m_receipt, n); };
    // Fields typed by hand before the import, checked afterwards to be unchanged.
    UserActions::fill(control<QLineEdit>(m_receipt, u"txtPagatore02"_qs), u"Via Roma 1"_qs);
    UserActions::fill(control<QLineEdit>(m_receipt, u"txtCausale01"_qs), u"Iscrizione"_qs);
    // Taken before the import, to show afterwards that the import did not change the receipt
    // position.
    const QString position = receiptText(u"lblPosizione"_qs);
    const QString shown = whileOpen(m_receipt, u"impPagatore"_qs, [&](QDialog* window) {
        QCOMPARE(window->windowTitle(), u" Importa dati studente da archivio anagrafico"_qs);
        // lblMemory tells the import window which window asked: "ricevuta" here, "studenti" for
        // the card's search.
        QCOMPARE(text(window, u"lblMemory"_qs), u"ricevuta"_qs);
        cerca(window);
        QCOMPARE(text(window, u"lblTrovate"_qs), u"Il presente riepilogo contiene 6 schede"_qs);
        // Picks the line of the wanted student whatever the sort order is.
        doubleClick(window, int(namesOf(lines(window)).indexOf(name)));
        QVERIFY(!window->isVisible());
    });
    QCOMPARE(shown, u"frmImportaStudenti"_qs);
    QCOMPARE(receiptText(u"txtPagatore01"_qs), payer);
    // Nothing else changes, and nothing is saved.
    QCOMPARE(receiptText(u"txtPagatore02"_qs), u"Via Roma 1"_qs);
    QCOMPARE(receiptText(u"txtCausale01"_qs), u"Iscrizione"_qs);
    QCOMPARE(receiptText(u"lblPosizione"_qs), position);
    // Size 0 shows no receipt was stored by the import.
    QCOMPARE(QFileInfo(ReceiptArchive::pathForYear(u"2024"_qs)).size(), 0);
}

// The ID-card window's student part, found by its controls' names as the import finds it.
void TestStudentSearchWindows::importIntoTheIdCard()
{
    // Imports two students into the ID card: one with a photo, one without.
    writeStudents();
    // Position 3 is ROSSINI Anna in file order.
    putPhoto(3, solid(QSize(136, 174), Qt::blue));
    QWidget* idCard = WindowFlow::find(u"frmTessera"_qs);
    QVERIFY(idCard);
    // Hidden so the ID card window can be shown and activated.
    m_card->hide();
    showWindow(idCard);
    auto* foto = idCard->findChild<Picture*>(u"imgFoto"_qs);
    auto* bianco = idCard->findChild<Picture*>(u"imgBianco"_qs);
    QVERIFY(foto && bianco);

    // The import dialog is modal, so its handler is set up with whenModal before cmdTrova is
    // clicked, and runs while the dialog is open.
    const auto importStudent = [&](const QString& name) {
        UserActions::whenModal([&](QWidget* modal) {
            QCOMPARE(modal->objectName(), u"frmImportaStudenti"_qs);
            cerca(modal);
            doubleClick(modal, int(namesOf(lines(modal)).indexOf(name)));
        });
        click(idCard, u"cmdTrova"_qs);
    };
    importStudent(u"ROSSINI Anna"_qs);
    // Third sample record, the one at position 3.
    const StudentRecord& s = kStudents[2];
    const std::pair<const char*, QString> expected[] = {
        {"txtTesserato", s.Studente}, {"txtCarica", s.Corso}, {"txtNumTessera", s.Classe},
        {"txtDataRil", s.Inizio},     {"txtDataScade", s.Fine}, {"lblPosizione", u"3"_qs}};
    for (const auto& [name, value] : expected)
        QCOMPARE(text(idCard, QString::fromLatin1(name)), value);
    QCOMPARE(foto->image().size(), QSize(136, 174));
    // A colour threshold instead of an exact colour, since the photo went through JPEG saving and
    // loading.
    QCOMPARE(foto->image().pixelColor(60, 80).blue() > 200, true);

    // Bianchi Luca is at position 4 and has no photo file.
    importStudent(u"Bianchi Luca"_qs); // no photo: the card's default photo
    QCOMPARE(text(idCard, u"lblPosizione"_qs), u"4"_qs);
    // Without a photo file the ID card shows its default picture.
    QCOMPARE(foto->image(), bianco->image());
}

QTEST_MAIN(TestStudentSearchWindows)
#include "tst_student_search_windows.moc"
