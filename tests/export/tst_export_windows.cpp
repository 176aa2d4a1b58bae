// The student and receipt export windows driven as a user does, from the launcher's tile and
// from the receipt window; the file they write is checked in its bytes, and read back by
// LibreOffice Calc where it is installed.

#include "app/TfrmAvvio.h"
#include "export/CalcSheet.h"
#include "app/WindowFlow.h"
#include "app/widgets/Picture.h"
#include "common/DataFolder.h"
#include "receipts/ReceiptArchive.h"
#include "receipts/TfrmMenuRicevute.h"
#include "receipts/TfrmRicevuta.h"
#include "students/StudentArchive.h"
#include "support/TestFiles.h"
#include "support/TestServices.h"
#include "support/UserActions.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using Kind = Services::MessageKind;
using Answer = Services::Answer;
using UserActions::control;
using UserActions::hover;

namespace {

// The first question both export windows ask; questionsDecide compares it with the recorded
// message text character for character, so each "\r\n" pair has to stay as written.
const QString kAskExport =
    u"L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di "
    "schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?"_qs;
// The second question, asked only once the file has been written; a "Yes" to it makes the window
// ask the services to open the file.
const QString kAskOpen = u"Le schede in archivio sono state esportate con successo.\r\n\r\n"
                         "Si vuole aprire il file di Excel?"_qs;
// The plain message shown when the export file cannot be replaced; failureKeepsThePreviousFile
// compares it exactly, including the order of its "\n\r" pairs.
const QString kFailed = u"Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                        "Accertarsi che il file di Excel non sia già aperto."_qs;

// The file the student window writes into the data folder through the .xls button; tests turn it
// into a full path with dataFile.
const QString kStudentFile = u"Archivio_Studenti.xls"_qs;
// The receipt window writes this same name for every year, so exporting a second year overwrites
// the first; receiptExportReplacesTheOtherYear relies on that.
const QString kReceiptFile = u"Ricevute.xls"_qs;

// One cell of an exported file: its text as written and whether it is bold (a header).
struct Cell
{
    // The bytes between the cell's tags exactly as the file holds them. No decoding is applied, so
    // an accented letter is compared as its single byte, such as 0xE0 for "à".
    QByteArray text;
    // True when the attribute text of the cell's <td> tag contains "bold", which is how the header
    // row is recognised.
    bool bold;
};

// The rows of an exported file, each as its cells.
QList<QList<Cell>> rowsOf(const QByteArray& file)
{
    // The lazy match stops each row at its first </tr>. "." does not cross line breaks, which
    // works only because the export is one line long, as studentExportWritesTheGrid checks.
    static const QRegularExpression row(u"<tr>(.*?)</tr>"_qs);
    // captured(1) is the attribute text inside <td ...>, captured(2) the cell's content; the lazy
    // match keeps two neighbouring cells apart.
    static const QRegularExpression cell(u"<td([^>]*)>(.*?)</td>"_qs);
    // Latin-1 maps each byte to one QChar and toLatin1 maps it back, so every byte reaches
    // Cell::text unchanged, whatever encoding the export uses.
    const QString text = QString::fromLatin1(file);
    QList<QList<Cell>> rows;
    // A file with no <tr> gives an empty list, and a row with no <td> gives an empty row rather
    // than being skipped.
    for (auto r = row.globalMatch(text); r.hasNext();) {
        QList<Cell> cells;
        for (auto c = cell.globalMatch(r.next().captured(1)); c.hasNext();) {
            const auto match = c.next();
            cells << Cell{match.captured(2).toLatin1(), match.captured(1).contains(u"bold")};
        }
        rows << cells;
    }
    return rows;
}

// Drops the bold flags so that a whole row can be compared with a QByteArrayList in a single
// QCOMPARE.
QByteArrayList texts(const QList<Cell>& cells)
{
    QByteArrayList list;
    for (const Cell& cell : cells)
        list << cell.text;
    return list;
}

// Builds a student whose fields carry k so rows can be told apart. With k = 1 the birth date is
// "01/02/2001" and the postcode "00181"; the fixed leading digits keep these forms only while k is
// a single digit.
StudentRecord student(int k)
{
    StudentRecord s;
    s.Studente = u"Rossi Mario %1"_qs.arg(k);
    s.Sesso = u"M"_qs;
    s.DataNasc = u"0%1/02/2001"_qs.arg(k);
    s.Citta = u"Città"_qs;
    s.Cap = u"0018%1"_qs.arg(k);
    s.Esercente = u"Rossi Giuseppe"_qs;
    s.Corso = u"Informatica"_qs;
    s.Note = u"nota %1"_qs.arg(k);
    s.File01 = u"allegato.pdf"_qs;
    return s;
}

// Builds receipt k of `year`. For k = 1 and 2024: number "1", date "01/01/2024", Importo "10",
// Intero "10,50" and payer "Pagatore 1 del 2024". The second payer and cause lines stay empty.
ReceiptRecord receipt(int k, const QString& year = u"2024"_qs)
{
    ReceiptRecord r;
    r.NumRic = QString::number(k);
    r.Data = u"0%1/01/%2"_qs.arg(k).arg(year);
    r.Importo = QString::number(k * 10);
    r.Cents = u"50"_qs;
    r.Intero = r.Importo + u",50"_qs;
    r.Pagatore01 = u"Pagatore %1 del %2"_qs.arg(k).arg(year);
    r.Causale01 = u"Iscrizione"_qs;
    return r;
}

// Finds the control by object name and clicks 5 pixels in from its top-left corner, so the press
// lands inside even a small control.
void click(QWidget* window, const QString& name)
{
    QTest::mouseClick(control(window, name), Qt::LeftButton, {}, QPoint(5, 5));
}

// Both export windows name their grid "grdRecords", so one helper serves both.
QTableView* grid(QWidget* window)
{
    return control<QTableView>(window, u"grdRecords"_qs);
}

// Returns the first column whose horizontal header text equals `header`. A missing header ends the
// whole test run through qFatal instead of returning an index.
int columnOf(QTableView* grid, const QString& header)
{
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == header)
            return c;
    }
    qFatal("no column %s", qPrintable(header));
}

// All horizontal header texts in column order, including the row-number column "N." first; callers
// use mid(1) to match the exported columns.
QStringList headers(QTableView* grid)
{
    QStringList list;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        list << grid->model()->headerData(c, Qt::Horizontal).toString();
    return list;
}

// Makes `window` the one that takes the keys. (A window counts as active for the platform
// while its opener has the focus, so the check is on the application's active window.)
bool activate(QWidget* window)
{
    // qWaitFor runs the check repeatedly, processing events in between, for up to 2000 ms.
    // activateWindow is asked again on every round that the window is still not active.
    return QTest::qWaitFor([window] {
        if (QApplication::activeWindow() != window)
            window->activateWindow();
        return QApplication::activeWindow() == window;
    }, 2000);
}

// Types `text` (ASCII) into a cell of the grid as a user does: the first key opens the
// cell's editor, the others go to it, Enter confirms (unless the user goes on elsewhere).
bool typeIntoCell(QTableView* grid, int row, int column, const QString& text, bool enter = true)
{
    // The keys go to the window the user works in.
    if (!activate(grid->window()))
        return false;
    // The grid takes the focus and the current index first, so the first key goes to that cell.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, column));
    // After the first key the focus can move to the cell's editor, so each key goes to whatever
    // widget holds the focus at that moment, with the grid as the fallback. toLatin1 limits this
    // to the ASCII text the function promises.
    for (QChar ch : text) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
        QTest::keyClick(target, ch.toLatin1());
    }
    // Without Enter the editor stays open with the typed text; cellStillBeingEditedIsExported
    // exports in that state.
    if (enter)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : grid,
                        Qt::Key_Return);
    // The editor hands its text to the grid from the event loop.
    QApplication::processEvents();
    // True even when the cell took none of the keys. A read-only cell is detected by comparing its
    // text before and after typing.
    return true;
}

// The display text of the model's cell; an index outside the model is invalid and yields an empty
// string.
QString cellText(QTableView* grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

// Files of a folder other than the ones named.
QStringList filesBesides(const QString& folder, const QStringList& expected)
{
    // Folders are listed too, so a directory left behind also counts. removeAll drops every
    // occurrence of each expected name.
    QStringList found = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : expected)
        found.removeAll(name);
    return found;
}

} // namespace

// Each test gets a fresh temporary data folder and fresh launcher, receipt menu and receipt window
// from init. Every export window is driven inside whileOpen while it is modal. After it closes,
// the files it left in the folder and what the services recorded are checked.
class TestExportWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Records the messages the windows show and the URLs they ask to open, and hands out the
    // prepared answers in nextAnswers to their questions.
    std::unique_ptr<TestServices> m_services;
    // The launcher, whose tile opens the student export; it is shown in init and must be active
    // before a test starts.
    std::unique_ptr<TfrmAvvio> m_launcher;
    // The year menu that leads to the receipt window; withReceiptExport moves to it from the
    // launcher.
    std::unique_ptr<TfrmMenuRicevute> m_menu;
    // The receipt window, opened from the menu for one year; its export button shows the receipt
    // export window.
    std::unique_ptr<TfrmRicevuta> m_receipt;

    // A path inside the test's temporary folder, the folder init gives to DataFolder, so it is
    // where the windows write their exports.
    QString dataFile(const QString& name) const { return m_dir->filePath(name); }

    // Appends students 1 to count to the student archive; a count of 0 leaves it with no records.
    void putStudents(int count)
    {
        StudentArchive archive;
        for (int k = 1; k <= count; ++k)
            archive.append(student(k));
    }
    // Appends receipts 1 to count to that year's own archive file, so each year is kept apart from
    // the others.
    void putReceipts(const QString& year, int count)
    {
        ReceiptArchive archive(ReceiptArchive::pathForYear(year));
        for (int k = 1; k <= count; ++k)
            archive.append(receipt(k, year));
    }

    // Runs `act` in the modal window that `open` shows and closes the window with its exit
    // button if `act` left it open. False when no window showed.
    static bool whileOpen(const std::function<void()>& open,
                          const std::function<void(QWidget*)>& act)
    {
        // Set only by the handler, so a window that never appears makes the caller's QVERIFY fail.
        bool shown = false;
        // The handler is registered before open() runs, so it is already waiting when the modal
        // window shows during that call.
        UserActions::whenModal([&](QWidget* modal) {
            shown = true;
            // A failing QVERIFY here returns only from this handler; the failure is still recorded
            // for the test.
            QVERIFY(activate(modal));
            act(modal);
            // The exit button is used when the window has one, and close() is the fallback. Either
            // way the window is gone and open() can return.
            if (modal->isVisible() && modal->findChild<QWidget*>(u"cmdEsci"_qs))
                click(modal, u"cmdEsci"_qs);
            if (modal->isVisible())
                modal->close();
        });
        open();
        return shown;
    }

    // The launcher's export tile.
    bool withStudentExport(const std::function<void(QWidget*)>& act)
    {
        // Clicking the launcher tile shows the student export window.
        return whileOpen([this] { click(m_launcher.get(), u"imgApp02"_qs); }, act);
    }

    // The receipt window on `year` (through the year menu), then its export button.
    bool withReceiptExport(const QString& year, const std::function<void(QWidget*)>& act)
    {
        // The year goes into the menu's field, and the menu's button opens the receipt window on
        // that year's archive. That window must become active before the export button is clicked.
        WindowFlow::moveTo(m_menu.get(), m_launcher.get());
        UserActions::fill(control<QLineEdit>(m_menu.get(), u"txtAnnoPreventivi"_qs), year);
        click(m_menu.get(), u"btnApriPreventivi"_qs);
        if (!QTest::qWaitForWindowActive(m_receipt.get()))
            return false;
        // The receipt window is closed afterwards so the next call can open it again on another
        // year.
        const bool shown = whileOpen([this] { click(m_receipt.get(), u"cmdEsporta"_qs); }, act);
        m_receipt->close();
        return shown;
    }

    // Exports with `answers` to the two questions, through the .xls button or another.
    static void exportWith(QWidget* window, TestServices& services, QList<Answer> answers,
                           const QString& button = u"cmdEsporta"_qs)
    {
        // The answers are used in order: the first answers kAskExport, the second kAskOpen. A test
        // that answers "No" first needs only one.
        services.nextAnswers = answers;
        click(window, button);
    }

private slots:
    // DataFolder is set before any window is created, so every window and archive uses this test's
    // temporary folder.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        DataFolder::setPath(m_dir->path());
        m_services = std::make_unique<TestServices>();
        m_launcher = std::make_unique<TfrmAvvio>();
        m_menu = std::make_unique<TfrmMenuRicevute>();
        m_receipt = std::make_unique<TfrmRicevuta>();
        m_launcher->show();
        QVERIFY(QTest::qWaitForWindowActive(m_launcher.get()));
    }

    // Objects are released in the reverse order of init: the windows go before the services and
    // the folder they use.
    void cleanup()
    {
        m_receipt.reset();
        m_menu.reset();
        m_launcher.reset();
        m_services.reset();
        m_dir.reset();
    }

    // The grid shows every student, one row each with its number, and the file holds one
    // bold header row of the 25 exported columns and one row of 25 cells a student, all on
    // one line; the archive is only read.
    void studentExportWritesTheGrid_data()
    {
        // The number of students put in the archive before the export window opens.
        QTest::addColumn<int>("students");
        QTest::newRow("three students") << 3;
        // An empty archive must still give a header row in the file and no rows in the grid.
        QTest::newRow("empty archive") << 0;
    }
    void studentExportWritesTheGrid()
    {
        QFETCH(int, students);
        putStudents(students);
        // The archive's bytes before the export; they are compared at the end of the test to show
        // the export only read it.
        const QByteArray archive = TestFiles::bytes(StudentArchive::path());

        QString caption, info;
        QStringList gridHeaders;
        // Starts at -1 so a window that never showed cannot pass the row count check.
        int rows = -1;
        QStringList firstRow;
        QVERIFY(withStudentExport([&](QWidget* window) {
            caption = window->windowTitle();
            info = control<QLabel>(window, u"panInfo"_qs)->text();
            gridHeaders = headers(grid(window));
            rows = grid(window)->model()->rowCount();
            // The guard keeps an empty grid from reading a row that does not exist.
            for (int c = 0; rows > 0 && c < gridHeaders.size(); ++c)
                firstRow << cellText(grid(window), 0, c);
            exportWith(window, *m_services, {Answer::Yes, Answer::No});
        }));
        QCOMPARE(caption, u" Orvanta - Esportazione archivio studenti in Excel"_qs);
        QCOMPARE(info, u"Pronto per esportare l'archivio in Excel..."_qs);
        // 26 grid columns are the row number "N." plus the 25 exported columns; the file leaves
        // "N." out.
        QCOMPARE(gridHeaders.size(), 26);
        QCOMPARE(gridHeaders.first(), u"N."_qs);
        QCOMPARE(gridHeaders.mid(1, 3), QStringList({"Cognome e nome", "Data nascita", "Cittadinanza"}));
        QCOMPARE(gridHeaders.last(), u"Note"_qs);
        QCOMPARE(rows, students);
        if (students > 0) {
            // Grid columns sit one to the right of the file's columns because of "N.", so the
            // postcode is grid column 7 here and file column 6 below.
            QCOMPARE(firstRow.mid(0, 3), QStringList({"1", "Rossi Mario 1", "01/02/2001"}));
            QCOMPARE(firstRow[7], u"00181"_qs); // CAP
            QCOMPARE(firstRow[6], u"Città"_qs);
        }

        const QByteArray file = TestFiles::bytes(dataFile(kStudentFile));
        // The file is markup that a spreadsheet program opens, and it must be one line with no
        // "\n" or "\r" anywhere.
        QVERIFY(file.startsWith("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "));
        QVERIFY(file.endsWith("</table></body></html>"));
        QVERIFY(file.contains("<x:Name>Archivio Studenti</x:Name>"));
        QVERIFY(!file.contains('\n') && !file.contains('\r'));
        const QList<QList<Cell>> written = rowsOf(file);
        QCOMPARE(written.size(), 1 + students);
        // The header has the 25 exported columns and every header cell is bold.
        QCOMPARE(written[0].size(), 25);
        for (const Cell& cell : written[0])
            QVERIFY(cell.bold);
        QCOMPARE(written[0][0].text, "Cognome e nome");
        // The accented letter is written as a single byte, 0xE0, not as a multi-byte sequence.
        QCOMPARE(written[0][5].text, "Citt\xE0");
        QCOMPARE(written[0][10].text, "Esercente potest\xE0");
        // The column widths sit in the header cells' attributes, given here for the first and last
        // column.
        QVERIFY(file.contains("width=250>Cognome e nome</td>"));
        QVERIFY(file.contains("width=400>Note</td></tr>"));
        // Row k of the file is student k: name first, postcode at file column 6, note last, none
        // of them bold.
        for (int k = 1; k <= students; ++k) {
            QCOMPARE(written[k].size(), 25);
            QCOMPARE(written[k][0].text, "Rossi Mario " + QByteArray::number(k));
            QCOMPARE(written[k][6].text, "0018" + QByteArray::number(k));
            QCOMPARE(written[k][24].text, "nota " + QByteArray::number(k));
            QVERIFY(!written[k][0].bold);
        }
        // The archive must be byte-for-byte unchanged by the export.
        QCOMPARE(TestFiles::bytes(StudentArchive::path()), archive);
    }

    // "No" to the first question writes nothing; "No" to the second writes the file and
    // opens nothing; "Yes" to both opens the file through the shell. The workbook button
    // asks the same.
    void questionsDecide_data()
    {
        // Which export button is pressed: cmdEsporta writes the .xls file and cmdEsportaXlsx the
        // workbook.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        // The answers prepared for the questions, in the order the window asks them.
        QTest::addColumn<QList<Answer>>("answers");
        // The questions the window must ask, all of kind Question.
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("opened");
        const QString xls = u"cmdEsporta"_qs, xlsx = u"cmdEsportaXlsx"_qs;
        const QString workbook = u"Archivio_Studenti.xlsx"_qs;
        // With "No" to the first question nothing is written, so the second question is never
        // asked.
        QTest::newRow("no export") << xls << kStudentFile << QList<Answer>{Answer::No}
                                   << QStringList{kAskExport} << false << false;
        QTest::newRow("export, no opening") << xls << kStudentFile
                                            << QList<Answer>{Answer::Yes, Answer::No}
                                            << QStringList{kAskExport, kAskOpen} << true << false;
        // With "Yes" to both the file is written and then opened.
        QTest::newRow("export and open") << xls << kStudentFile
                                         << QList<Answer>{Answer::Yes, Answer::Yes}
                                         << QStringList{kAskExport, kAskOpen} << true << true;
        // The workbook button asks the same two questions as the .xls button and writes
        // Archivio_Studenti.xlsx.
        QTest::newRow("no workbook") << xlsx << workbook << QList<Answer>{Answer::No}
                                     << QStringList{kAskExport} << false << false;
        QTest::newRow("workbook, no opening") << xlsx << workbook
                                              << QList<Answer>{Answer::Yes, Answer::No}
                                              << QStringList{kAskExport, kAskOpen} << true << false;
        QTest::newRow("workbook and open") << xlsx << workbook
                                           << QList<Answer>{Answer::Yes, Answer::Yes}
                                           << QStringList{kAskExport, kAskOpen} << true << true;
    }
    void questionsDecide()
    {
        QFETCH(QString, button);
        QFETCH(QString, file);
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, questions);
        QFETCH(bool, written);
        QFETCH(bool, opened);
        putStudents(2);
        QVERIFY(withStudentExport(
            [&](QWidget* window) { exportWith(window, *m_services, answers, button); }));
        QStringList asked;
        // Every recorded message must be a question; a plain message here would mean the export
        // failed.
        for (const auto& message : std::as_const(m_services->messages)) {
            QCOMPARE(message.kind, Kind::Question);
            asked << message.text;
        }
        QCOMPARE(asked, questions);
        // The file exists only when the export went ahead.
        QCOMPARE(QFile::exists(dataFile(file)), written);
        // Nothing but Archivio_Studenti.pro and the export may remain in the folder, so a
        // temporary file left behind fails the test.
        QCOMPARE(filesBesides(m_dir->path(), {u"Archivio_Studenti.pro"_qs, file}), QStringList());
        const QList<QUrl> expected{QUrl::fromLocalFile(dataFile(file))};
        // The only URL opened is the exported file, and only when both answers were "Yes".
        QCOMPARE(m_services->opened, opened ? expected : QList<QUrl>());
    }

    // Typing into an editable cell changes what is exported, never the archive; a read-only
    // cell takes no typing.
    void editsReachTheFileNotTheArchive_data()
    {
        // Whether the column belongs to the receipt window (true) or the student window (false).
        QTest::addColumn<bool>("receipts");
        QTest::addColumn<QString>("column");
        // Whether typing may change the cell; a read-only cell must keep the text it had.
        QTest::addColumn<bool>("editable");
        QTest::newRow("CAP") << false << u"CAP"_qs << true;
        QTest::newRow("Note") << false << u"Note"_qs << true;
        QTest::newRow("Esercente potestà") << false << u"Esercente potestà"_qs << true;
        QTest::newRow("Cognome e nome") << false << u"Cognome e nome"_qs << false;
        QTest::newRow("Codice fiscale") << false << u"Codice fiscale"_qs << false;
        QTest::newRow("Stato civile") << false << u"Stato civile"_qs << false;
        QTest::newRow("N.") << false << u"N."_qs << false;
        QTest::newRow("Causale (rigo 1)") << true << u"Causale (rigo 1)"_qs << true;
        QTest::newRow("Totale: €") << true << u"Totale: €"_qs << true;
        QTest::newRow("Pagatore (rigo 1)") << true << u"Pagatore (rigo 1)"_qs << false;
        QTest::newRow("Ricevuta n.") << true << u"Ricevuta n."_qs << false;
    }
    void editsReachTheFileNotTheArchive()
    {
        QFETCH(bool, receipts);
        QFETCH(QString, column);
        QFETCH(bool, editable);
        // A text with a comma, so it also suits the amount column.
        const QString typed = u"99,90"_qs;
        putStudents(2);
        putReceipts(u"2024"_qs, 2);
        // Both archives are filled, but only the one behind the chosen window has to stay
        // unchanged.
        const QString archivePath =
            receipts ? ReceiptArchive::pathForYear(u"2024"_qs) : StudentArchive::path();
        const QByteArray archive = TestFiles::bytes(archivePath);

        QString before, after;
        int exportedColumn = -1;
        const auto act = [&](QWidget* window) {
            QTableView* view = grid(window);
            const int c = columnOf(view, column);
            // The file leaves "N." out, so its column is one less. For "N." itself this gives -1,
            // and the file check below is skipped.
            exportedColumn = c - 1;
            // Row 1 is the second record, which becomes row 2 of the file after the header.
            before = cellText(view, 1, c);
            QVERIFY(typeIntoCell(view, 1, c, typed));
            after = cellText(view, 1, c);
            exportWith(window, *m_services, {Answer::Yes, Answer::No});
        };
        QVERIFY(receipts ? withReceiptExport(u"2024"_qs, act) : withStudentExport(act));
        // An editable cell shows the typed text; a read-only one shows what it had before.
        QCOMPARE(after, editable ? typed : before);
        const auto written =
            rowsOf(TestFiles::bytes(dataFile(receipts ? kReceiptFile : kStudentFile)));
        // 3 rows: the header and the two records.
        QCOMPARE(written.size(), 3);
        if (exportedColumn >= 0)
            QCOMPARE(QString::fromLatin1(written[2][exportedColumn].text), after);
        // Edits change only the grid and the export, never the archive file.
        QCOMPARE(TestFiles::bytes(archivePath), archive);
    }

    // Text typed into a cell and not yet confirmed when the export button is pressed is
    // exported as typed.
    void cellStillBeingEditedIsExported()
    {
        // A single student, so the edited cell ends up in file row 1.
        putStudents(1);
        QVERIFY(withStudentExport([&](QWidget* window) {
            // "Note" is the last column, and Enter is left out so the editor is still open when
            // the export starts.
            QVERIFY(typeIntoCell(grid(window), 0, columnOf(grid(window), u"Note"_qs),
                                 u"in corso"_qs, false));
            exportWith(window, *m_services, {Answer::Yes, Answer::No});
        }));
        const auto written = rowsOf(TestFiles::bytes(dataFile(kStudentFile)));
        // Header plus the one student.
        QCOMPARE(written.size(), 2);
        // The unconfirmed text reached the file, in its last cell.
        QCOMPARE(written[1].last().text, "in corso");
    }

    // A file that cannot be replaced gives the failure message, asks nothing more, keeps
    // what was there and leaves no temporary file behind. Permissions do not stop the
    // superuser, so the read-only folder runs only for other users; a folder in the file's
    // place makes the replacement fail for everyone.
    void failureKeepsThePreviousFile_data()
    {
        // True puts a folder where the export file would go; false makes the data folder read-only
        // instead.
        QTest::addColumn<bool>("folderInPlace");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        for (const auto& [button, file] : {std::pair{u"cmdEsporta"_qs, kStudentFile},
                                           std::pair{u"cmdEsportaXlsx"_qs, u"Archivio_Studenti.xlsx"_qs}}) {
            QTest::addRow("%s, read-only folder", qPrintable(button)) << false << button << file;
            QTest::addRow("%s, folder in the file's place", qPrintable(button)) << true << button << file;
        }
    }
    void failureKeepsThePreviousFile()
    {
        QFETCH(bool, folderInPlace);
        QFETCH(QString, button);
        QFETCH(QString, file);
        // permissionsApply is false when the test runs as the superuser, who can write in
        // read-only folders anyway.
        if (!folderInPlace && !TestFiles::permissionsApply())
            QSKIP("the superuser writes in read-only folders");
        putStudents(3);
        const QString target = dataFile(file);
        // With a folder in the file's place, a file inside that folder carries the old content to
        // be checked afterwards.
        const QString kept = folderInPlace ? target + u"/foglio.txt"_qs : target;
        if (folderInPlace)
            QVERIFY(QDir().mkdir(target));
        QVERIFY(TestFiles::put(kept, "previous export"));
        if (!folderInPlace)
            QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0555) == 0);

        QVERIFY(withStudentExport([&](QWidget* window) {
            exportWith(window, *m_services, {Answer::Yes, Answer::Yes}, button);
        }));
        ::chmod(QFile::encodeName(m_dir->path()).constData(), 0755);
        // Two messages: the first question and the failure notice; the question about opening the
        // file must not follow.
        QCOMPARE(m_services->messages.size(), 2);
        // The failure is a plain message, not a question.
        QCOMPARE(m_services->lastKind(), Kind::Plain);
        QCOMPARE(m_services->lastMessage(), kFailed);
        QVERIFY(m_services->opened.isEmpty());
        // The earlier content is still there, untouched by the failed export.
        QCOMPARE(TestFiles::bytes(kept), "previous export");
        // No temporary file is left in the folder, not even in the read-only case.
        QCOMPARE(filesBesides(m_dir->path(), {u"Archivio_Studenti.pro"_qs, file}), QStringList());
    }

    // Two receipts give a header of seven bold cells and rows of seven cells, the receipt
    // number first and the amount with its comma last, in the worksheet of the receipts.
    void receiptExportWritesTheYear()
    {
        // Receipts 1 and 2 of 2024, as receipt() builds them.
        putReceipts(u"2024"_qs, 2);
        QString caption, info;
        QStringList gridHeaders;
        QVERIFY(withReceiptExport(u"2024"_qs, [&](QWidget* window) {
            caption = window->windowTitle();
            info = control<QLabel>(window, u"panInfo"_qs)->text();
            gridHeaders = headers(grid(window));
            exportWith(window, *m_services, {Answer::Yes, Answer::Yes});
        }));
        QCOMPARE(caption, u" Esporta archivio ricevute in Microsoft Excel"_qs);
        QCOMPARE(info, u"Esportazione archivio in Microsoft Excel."_qs);
        // 8 headers with "N."; the file has the other 7.
        QCOMPARE(gridHeaders, QStringList({"N.", "Ricevuta n.", "Data emissione",
                                           "Pagatore (rigo 1)", "Pagatore (rigo 2)",
                                           "Causale (rigo 1)", "Causale (rigo 2)",
                                           "Totale: €"}));
        const QByteArray file = TestFiles::bytes(dataFile(kReceiptFile));
        // The worksheet name the receipt file carries, unlike the student one.
        QVERIFY(file.contains("<x:Name>Riepilogo Ricevute</x:Name>"));
        // The euro sign in the last header is written as the single byte 0x80.
        QVERIFY(file.contains("width=200>Totale: \x80</td></tr>"));
        const auto written = rowsOf(file);
        QCOMPARE(written.size(), 3);
        QCOMPARE(written[0].size(), 7);
        for (const Cell& cell : written[0])
            QVERIFY(cell.bold);
        QCOMPARE(texts(written[1]), QByteArrayList({"1", "01/01/2024", "Pagatore 1 del 2024", "",
                                                     "Iscrizione", "", "10,50"}));
        QCOMPARE(texts(written[2]).first(), "2");
        QCOMPARE(texts(written[2]).last(), "20,50");
        // "Yes" to both answers, so the receipt file is opened.
        QCOMPARE(m_services->opened, QList<QUrl>{QUrl::fromLocalFile(dataFile(kReceiptFile))});
    }

    // Ricevute.xls carries no year: exporting another year replaces it whole.
    void receiptExportReplacesTheOtherYear()
    {
        // 2023 has three receipts and 2024 one, so a leftover from 2023 would show as extra rows.
        putReceipts(u"2023"_qs, 3);
        putReceipts(u"2024"_qs, 1);
        for (const QString year : {u"2023"_qs, u"2024"_qs}) {
            QVERIFY(withReceiptExport(year, [&](QWidget* window) {
                exportWith(window, *m_services, {Answer::Yes, Answer::No});
            }));
        }
        const QByteArray file = TestFiles::bytes(dataFile(kReceiptFile));
        // 2 rows: the header and the single 2024 receipt, with nothing kept from the 2023 export.
        QCOMPARE(rowsOf(file).size(), 2);
        QVERIFY(file.contains("Pagatore 1 del 2024"));
        // No 2023 date or payer text survives in the file.
        QVERIFY(!file.contains("2023"));
    }

    // The receipts' workbook carries the year: exporting another year leaves it in place.
    void receiptWorkbookPerYear()
    {
        putReceipts(u"2023"_qs, 3);
        putReceipts(u"2024"_qs, 1);
        // Each year goes through its own workbook export and is answered "Yes", so both files must
        // be opened.
        for (const QString year : {u"2023"_qs, u"2024"_qs}) {
            QVERIFY(withReceiptExport(year, [&](QWidget* window) {
                exportWith(window, *m_services, {Answer::Yes, Answer::Yes}, u"cmdEsportaXlsx"_qs);
            }));
        }
        const QStringList files{u"Ricevute_2023.xlsx"_qs, u"Ricevute_2024.xlsx"_qs};
        // "PK" begins a ZIP container, which is the form of an .xlsx workbook.
        for (const QString& file : files)
            QVERIFY2(TestFiles::bytes(dataFile(file)).startsWith("PK"), qPrintable(file));
        // Opened in the order exported, one URL per year.
        QCOMPARE(m_services->opened, QList<QUrl>({QUrl::fromLocalFile(dataFile(files[0])),
                                                  QUrl::fromLocalFile(dataFile(files[1]))}));
        // The workbook button never writes the per-year-less .xls name.
        QVERIFY(!QFile::exists(dataFile(kReceiptFile)));
    }

    // The information line shows the hint of the button under the mouse and empties over
    // the background; the buttons show the hand; help opens the window's topic.
    void hintsAndHelp_data()
    {
        // Which window the hints and help belong to.
        QTest::addColumn<bool>("receipts");
        // The title the help window must show for that window's topic.
        QTest::addColumn<QString>("helpTitle");
        QTest::newRow("students") << false << u"Esportazione archivio studenti in Microsoft Excel."_qs;
        QTest::newRow("receipts") << true << u"Esportazione archivio ricevute in Microsoft Excel."_qs;
    }
    void hintsAndHelp()
    {
        QFETCH(bool, receipts);
        QFETCH(QString, helpTitle);
        QStringList hints;
        QList<Qt::CursorShape> cursors;
        QString helpWindow, shownTitle, helpText;
        const auto act = [&](QWidget* window) {
            auto* info = control<QLabel>(window, u"panInfo"_qs);
            // Each button is hovered and then the window background, taking the information line
            // after each move. That gives 8 hints: each button's hint followed by an empty one.
            for (const QString name :
                 {u"cmdEsporta"_qs, u"cmdEsportaXlsx"_qs, u"cmdGuida"_qs, u"cmdEsci"_qs}) {
                hover(control(window, name));
                hints << info->text();
                hover(window);
                hints << info->text();
                // The cursor of each of the 4 buttons, checked below to be the pointing hand.
                cursors << control(window, name)->cursor().shape();
            }
            // The help window is modal, so its handler is set before the help button is clicked.
            // It reads the window's object name and title, then closes it.
            UserActions::whenModal([&](QWidget* help) {
                helpWindow = help->objectName();
                shownTitle = control<QLabel>(help, u"lblTitolo"_qs)->text();
                help->close();
            });
            click(window, u"cmdGuida"_qs);
        };
        // One receipt lets the receipt window open; the student window works with an empty
        // archive.
        putReceipts(u"2024"_qs, 1);
        QVERIFY(receipts ? withReceiptExport(u"2024"_qs, act) : withStudentExport(act));
        QCOMPARE(hints, QStringList({"Esporta l'archivio in formato Microsoft Excel.", "",
                                     "Esporta l'archivio in una cartella di lavoro Excel (.xlsx) "
                                     "con filtri e totali.", "",
                                     "Visualizza la pagina della guida sensibile al contesto.",
                                     "", "Esci da questo ambiente di lavoro.", ""}));
        // All 4 buttons show the pointing hand.
        QCOMPARE(cursors, QList<Qt::CursorShape>(4, Qt::PointingHandCursor));
        QCOMPARE(helpWindow, u"frmGuida"_qs);
        QCOMPARE(shownTitle, helpTitle);
    }

    // The whole window shows on 1366 x 768, and every control stays within reach on
    // 1024 x 768.
    void fitsTheSmallScreens_data()
    {
        // Run once for each export window.
        QTest::addColumn<bool>("receipts");
        QTest::newRow("students") << false;
        QTest::newRow("receipts") << true;
    }
    void fitsTheSmallScreens()
    {
        QFETCH(bool, receipts);
        // 40 records in each archive, more than the grid shows at once.
        putStudents(40);
        putReceipts(u"2024"_qs, 40);
        const auto act = [&](QWidget* window) {
            // The window's minimum size must fit within 1024 x 700.
            QCOMPARE_LE(window->minimumSizeHint().width(), 1024);
            QCOMPARE_LE(window->minimumSizeHint().height(), 700);
            // Leaves maximised or other states so resize takes effect.
            window->setWindowState(Qt::WindowNoState);
            // The sizes tried are the two screens with their heights reduced to 740 and 700.
            for (const QSize& screen : {QSize(1366, 740), QSize(1024, 700)}) {
                window->resize(screen);
                QApplication::processEvents();
                // The resize must be granted exactly, or the checks below would test another size.
                QCOMPARE(window->size(), screen);
                const QRect inside = window->rect();
                for (const QString name : {u"cmdEsporta"_qs, u"cmdEsportaXlsx"_qs, u"cmdGuida"_qs,
                                           u"cmdEsci"_qs, u"grdRecords"_qs, u"panInfo"_qs}) {
                    QWidget* w = control(window, name);
                    // The control's rectangle in window coordinates, the same frame as rect(), so
                    // containment is a direct comparison.
                    const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
                    QVERIFY2(inside.contains(at), qPrintable(name));
                }
                // The grid keeps at least 400 pixels of height for its rows at both sizes.
                QCOMPARE_GE(grid(window)->viewport()->height(), 400);
            }
        };
        QVERIFY(receipts ? withReceiptExport(u"2024"_qs, act) : withStudentExport(act));
    }

    // LibreOffice Calc reads every cell of both exports exactly as the archive holds it:
    // postcodes with leading zeros, amounts with a comma, dates, fields that look like
    // formulas, markup characters, accents, the euro sign, runs of blanks.
    void libreOfficeReadsEveryCellAsStored();

    // LibreOffice Calc reads the workbooks of both windows, grid edits included: texts as the
    // grid shows them, dates as dates, amounts as numbers and their total.
    void libreOfficeReadsTheWorkbooks();
};

namespace {

// The cells of a CSV file as LibreOffice writes it (comma, double quotes, UTF-8).
QList<QStringList> parseCsv(const QString& text)
{
    // Handles the quoting LibreOffice writes: a doubled quote inside quotes is one quote, and
    // commas or line feeds inside quotes stay in the cell.
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    // Example: the text `"a""b",c` followed by a line feed gives one row with the cells a"b and c.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            if (ch == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                cell += u'"', ++i;
            else if (ch == u'"')
                quoted = false;
            else
                cell += ch;
        } else if (ch == u'"') {
            quoted = true;
        } else if (ch == u',') {
            row << std::exchange(cell, {});
        } else if (ch == u'\n') {
            row << std::exchange(cell, {});
            rows << std::exchange(row, {});
        } else if (ch != u'\r') {
            cell += ch;
        }
    }
    // A last line without a line feed still becomes a row; empty text gives no rows at all.
    if (!cell.isEmpty() || !row.isEmpty())
        rows << (row << cell);
    return rows;
}

// Texts that a spreadsheet program is tempted to read as something else.
const QStringList kTricky = {
    u"00184"_qs, u"150,00"_qs, u"=1+1"_qs, u"=SOMMA(A1:A2)"_qs, u"<b>Rossi & C.</b>"_qs,
    u"Città è più"_qs, u"€ 5"_qs, u"12/03/2024"_qs, u"-3"_qs, u"+39 333 1234567"_qs,
    u"1e5"_qs, u"1.234,5"_qs, u"Via  Roma   1"_qs, u"&amp;"_qs, u"@casa"_qs, u"50%"_qs,
    u"VERO"_qs, u"3:30"_qs};

// Every student field and every receipt field (of 2024) holds the tricky texts in turn.
void putTrickyArchives()
{
    // Record k's field f gets kTricky[(k + f) % 18]. Over the 18 records, every field holds each
    // of the 18 tricky texts once.
    StudentArchive students;
    for (int k = 0; k < kTricky.size(); ++k) {
        StudentRecord s;
        const auto& layout = StudentRecord::layout;
        // layout lists each field as a member pointer, so every field is filled without naming any
        // of them.
        for (std::size_t f = 0; f < layout.fieldCount(); ++f)
            s.*layout.field(f).member = kTricky[(k + f) % kTricky.size()];
        students.append(s);
    }
    // Only the 2024 archive is filled; the tests open the receipt window on that year.
    ReceiptArchive receipts(ReceiptArchive::pathForYear(u"2024"_qs));
    for (int k = 0; k < kTricky.size(); ++k) {
        ReceiptRecord r;
        const auto& layout = ReceiptRecord::layout;
        for (std::size_t f = 0; f < layout.fieldCount(); ++f)
            r.*layout.field(f).member = kTricky[(k + f) % kTricky.size()];
        receipts.append(r);
    }
}

// The texts of a window's grid, without the row numbers.
QList<QStringList> gridCells(QWidget* window)
{
    // Starts at column 1 to leave out the row numbers, which no export writes.
    QTableView* view = grid(window);
    QList<QStringList> cells;
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        QStringList row;
        for (int c = 1; c < view->model()->columnCount(); ++c)
            row << cellText(view, r, c);
        cells << row;
    }
    return cells;
}

} // namespace

void TestExportWindows::libreOfficeReadsEveryCellAsStored()
{
    // Without soffice the test is skipped, not failed.
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_qs);
    if (soffice.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: tools/install-deps installs it");

    // 18 students and 18 receipts, every field holding tricky texts.
    putTrickyArchives();

    // What the grids show is what the archive holds, and what LibreOffice must read.
    QList<QStringList> studentCells, receiptCells;
    // The grid texts are taken before exporting, then both files are written with "Yes, No".
    QVERIFY(withStudentExport([&](QWidget* window) {
        studentCells = gridCells(window);
        exportWith(window, *m_services, {Answer::Yes, Answer::No});
    }));
    QVERIFY(withReceiptExport(u"2024"_qs, [&](QWidget* window) {
        receiptCells = gridCells(window);
        exportWith(window, *m_services, {Answer::Yes, Answer::No});
    }));
    // The first cell of the first student is kTricky[(0 + 0) % 18], the postcode with its leading
    // zeros.
    QCOMPARE(studentCells.size(), kTricky.size());
    QCOMPARE(studentCells[0][0], kTricky[0]);

    // One LibreOffice run converts both files; a private profile keeps it apart from any
    // user's, and Italian settings are those of the office.
    QTemporaryDir work;
    // One process converts both exports, in the order given at the end of the arguments.
    QProcess process;
    process.setProgram(soffice);
    process.setArguments(
        {u"-env:UserInstallation="_qs + QUrl::fromLocalFile(work.filePath(u"profilo"_qs)).toString(),
         u"--headless"_qs, u"--norestore"_qs, u"--infilter=HTML (StarCalc):1040"_qs,
         u"--convert-to"_qs,
         // comma, double quotes, UTF-8, from line 1; cells as shown, no formulas
         u"csv:Text - txt - csv (StarCalc):44,34,76,1,,1040,false,false,true,false,false"_qs,
         u"--outdir"_qs, work.path(), dataFile(kStudentFile), dataFile(kReceiptFile)});
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    // A process that never started fails with Qt's error text.
    QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));
    // Two minutes for both files; past that LibreOffice is killed so the test run does not hang.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished(5000);
        QFAIL("LibreOffice did not finish the conversion within two minutes");
    }
    // The merged output of the process, shown when it fails or writes nothing.
    const QByteArray output = process.readAll();
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             output.constData());

    // The CSV output is read as UTF-8, as the filter options ask for.
    const auto read = [&](const QString& name) {
        return parseCsv(QString::fromUtf8(TestFiles::bytes(work.filePath(name))));
    };
    const QList<QStringList> students = read(u"Archivio_Studenti.csv"_qs);
    const QList<QStringList> receipts = read(u"Ricevute.csv"_qs);
    QVERIFY2(!students.isEmpty() && !receipts.isEmpty(), output.constData());
    // One more CSV row than the grid has: the header row.
    QCOMPARE(students.size(), 1 + studentCells.size());
    QCOMPARE(receipts.size(), 1 + receiptCells.size());
    QCOMPARE(students[0].first(), u"Cognome e nome"_qs);
    QCOMPARE(receipts[0].last(), u"Totale: €"_qs);
    // Each CSV row must equal the grid row as shown, with no number, date or formula reading in
    // between.
    for (int r = 0; r < studentCells.size(); ++r)
        QCOMPARE(students[r + 1], studentCells[r]);
    for (int r = 0; r < receiptCells.size(); ++r)
        QCOMPARE(receipts[r + 1], receiptCells[r]);
}

namespace {

// What LibreOffice must find in a workbook cell that the grid shows as `text`.
void compareWorkbookCell(const CalcSheet::Cell& cell, const QString& header, const QString& text)
{
    // Accepts only the dd/mm/yyyy form; captured(3), (2) and (1) are year, month and day.
    static const QRegularExpression date(u"^(\\d\\d)/(\\d\\d)/(\\d{4})$"_qs);
    // An amount with an optional sign and decimal comma: "99,90", "-3", ",5" and "10," match,
    // "1.234,5" and "1e5" do not.
    static const QRegularExpression amount(u"^[+-]?(\\d+(,\\d*)?|,\\d+)$"_qs);
    const QString what = header + u": "_qs + text;
    const auto match = date.match(text);
    // QDate is invalid for an impossible day such as 31/02/2024, and such a text is then expected
    // as a string.
    const QDate day = match.hasMatch() ? QDate(match.captured(3).toInt(), match.captured(2).toInt(),
                                               match.captured(1).toInt())
                                       : QDate();
    // Only "Data..." columns holding a valid date on or after 1 March 1900 must be dates, with the
    // ISO value and the shown text the same as the grid's.
    if (header.startsWith(u"Data") && day.isValid() && day >= QDate(1900, 3, 1)) {
        QVERIFY2(cell.type == u"date", qPrintable(what));
        QCOMPARE(cell.value, day.toString(Qt::ISODate));
        QCOMPARE(cell.text, text);
    } else if (header == u"Totale: €" && amount.match(text).hasMatch()) {
        QVERIFY2(cell.type == u"float", qPrintable(what));
        // The comma becomes a point before conversion, so "99,90" is compared as 99.9.
        QCOMPARE(cell.value.toDouble(), QString(text).replace(u',', u'.').toDouble());
    } else if (text.isEmpty()) {
        // An empty grid cell must be an empty sheet cell with no type, value, text or formula.
        QVERIFY2(cell == CalcSheet::Cell{}, qPrintable(what));
    } else {
        QVERIFY2(cell.type == u"string", qPrintable(what));
        QCOMPARE(cell.text, text);
        // A text starting with "=" stays a text, with no formula.
        QVERIFY(cell.formula.isEmpty());
    }
}

} // namespace

void TestExportWindows::libreOfficeReadsTheWorkbooks()
{
    // Without soffice the test is skipped, not failed.
    if (CalcSheet::soffice().isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: tools/install-deps installs it");
    putTrickyArchives();

    QStringList studentHeaders, receiptHeaders;
    QList<QStringList> studentCells, receiptCells;
    QVERIFY(withStudentExport([&](QWidget* window) {
        // A postcode with leading zeros typed into the first student's row.
        QVERIFY(typeIntoCell(grid(window), 0, columnOf(grid(window), u"CAP"_qs), u"00999"_qs));
        // mid(1) drops "N." so the headers line up with the workbook's columns.
        studentHeaders = headers(grid(window)).mid(1);
        studentCells = gridCells(window);
        exportWith(window, *m_services, {Answer::Yes, Answer::No}, u"cmdEsportaXlsx"_qs);
    }));
    QVERIFY(withReceiptExport(u"2024"_qs, [&](QWidget* window) {
        // An amount typed into the first receipt, and a formula-like text typed into the second
        // receipt's cause.
        QVERIFY(typeIntoCell(grid(window), 0, columnOf(grid(window), u"Totale: €"_qs), u"99,90"_qs));
        QVERIFY(typeIntoCell(grid(window), 1, columnOf(grid(window), u"Causale (rigo 1)"_qs),
                             u"=2+2"_qs));
        receiptHeaders = headers(grid(window)).mid(1);
        receiptCells = gridCells(window);
        exportWith(window, *m_services, {Answer::Yes, Answer::No}, u"cmdEsportaXlsx"_qs);
    }));
    // The grid took all three edits, so gridCells already holds what the workbooks must carry.
    QCOMPARE(studentCells[0][studentHeaders.indexOf(u"CAP"_qs)], u"00999"_qs);
    QCOMPARE(receiptCells[0].last(), u"99,90"_qs);
    QCOMPARE(receiptCells[1][receiptHeaders.indexOf(u"Causale (rigo 1)"_qs)], u"=2+2"_qs);

    QString error;
    // Both workbooks in one LibreOffice run; the receipt workbook carries the year in its name.
    const QList<CalcSheet::Sheet> sheets = CalcSheet::read(
        {dataFile(u"Archivio_Studenti.xlsx"_qs), dataFile(u"Ricevute_2024.xlsx"_qs)}, &error);
    // A short list means a file was not converted; the error holds LibreOffice's output.
    QVERIFY2(sheets.size() == 2, qPrintable(error));
    const auto compareSheet = [](const CalcSheet::Sheet& sheet, const QStringList& headerTexts,
                                 const QList<QStringList>& cells) {
        for (int c = 0; c < headerTexts.size(); ++c)
            QCOMPARE(sheet.rows[0].value(c).text, headerTexts[c]);
        // The filter covers the header and every data row. With 7 receipt headers and 18 receipts,
        // 'A' + 6 gives "A1:G19"; 25 student headers give "A1:Y19".
        QCOMPARE(sheet.filterRange, u"A1:%1%2"_qs.arg(QChar(char16_t(u'A' + headerTexts.size() - 1)))
                                        .arg(1 + cells.size()));
        for (int r = 0; r < cells.size(); ++r) {
            for (int c = 0; c < headerTexts.size(); ++c) {
                compareWorkbookCell(sheet.rows[r + 1].value(c), headerTexts[c], cells[r][c]);
                // Stops at the first failing cell; a QCOMPARE inside compareWorkbookCell returns
                // only from that function.
                if (QTest::currentTestFailed())
                    return;
            }
        }
    };
    QCOMPARE(sheets[0].name, u"Archivio Studenti"_qs);
    // Header plus one row per student.
    QCOMPARE(sheets[0].rows.size(), 1 + studentCells.size());
    compareSheet(sheets[0], studentHeaders, studentCells);
    QCOMPARE(sheets[1].name, u"Riepilogo Ricevute"_qs);
    // Header, one row per receipt, and the total row.
    QCOMPARE(sheets[1].rows.size(), 1 + receiptCells.size() + 1);
    compareSheet(sheets[1], receiptHeaders, receiptCells);

    // The total under the amounts: the sum of the numbers, the texts left out.
    double sum = 0;
    // Rows 1 to n are the receipts; column 6 is G, the amount. Cells that are texts add 0.
    for (const auto& row : std::as_const(sheets[1].rows).mid(1, receiptCells.size()))
        sum += row.value(6).type == u"float" ? row.value(6).value.toDouble() : 0;
    // The total row is the last one, after the receipts.
    const QList<CalcSheet::Cell>& total = sheets[1].rows.last();
    QCOMPARE(total.value(0).text, u"Totale"_qs);
    // The formula as LibreOffice writes it in OpenDocument form: G2:G19 for 18 receipts.
    QCOMPARE(total.value(6).formula, u"of:=SUM([.G2:.G%1])"_qs.arg(1 + receiptCells.size()));
    QCOMPARE(total.value(6).value.toDouble(), sum);
    // The typed "99,90" is in the sum, so it was stored as a number.
    QVERIFY(sum > 99.9);
}

// QTEST_MAIN creates the application and runs every private slot, with init before and cleanup
// after each one.
QTEST_MAIN(TestExportWindows)
#include "tst_export_windows.moc"
