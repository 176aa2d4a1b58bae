// The student and receipt export windows driven as a user does, from the launcher's tile and
// from the receipt window; the file they write is checked in its bytes, and read back by
// LibreOffice Calc where it is installed.

#include "app/TfrmAvvio.h"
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

namespace {

const QString kAskExport =
    u"L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di "
    "schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?"_qs;
const QString kAskOpen = u"Le schede in archivio sono state esportate con successo.\r\n\r\n"
                         "Si vuole aprire il file di Excel?"_qs;
const QString kFailed = u"Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                        "Accertarsi che il file di Excel non sia già aperto."_qs;

const QString kStudentFile = u"Archivio_Studenti.xls"_qs;
const QString kReceiptFile = u"Ricevute.xls"_qs;

// One cell of an exported file: its text as written and whether it is bold (a header).
struct Cell
{
    QByteArray text;
    bool bold;
};

// The rows of an exported file, each as its cells.
QList<QList<Cell>> rowsOf(const QByteArray& file)
{
    static const QRegularExpression row(u"<tr>(.*?)</tr>"_qs);
    static const QRegularExpression cell(u"<td([^>]*)>(.*?)</td>"_qs);
    const QString text = QString::fromLatin1(file);
    QList<QList<Cell>> rows;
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

QByteArrayList texts(const QList<Cell>& cells)
{
    QByteArrayList list;
    for (const Cell& cell : cells)
        list << cell.text;
    return list;
}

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

void hover(QWidget* widget)
{
    const QPoint at(3, 3);
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void click(QWidget* window, const QString& name)
{
    QTest::mouseClick(control(window, name), Qt::LeftButton, {}, QPoint(5, 5));
}

QTableView* grid(QWidget* window)
{
    return control<QTableView>(window, u"grdRecords"_qs);
}

int columnOf(QTableView* grid, const QString& header)
{
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == header)
            return c;
    }
    qFatal("no column %s", qPrintable(header));
}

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
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, column));
    for (QChar ch : text) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
        QTest::keyClick(target, ch.toLatin1());
    }
    if (enter)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : grid,
                        Qt::Key_Return);
    // The editor hands its text to the grid from the event loop.
    QApplication::processEvents();
    return true;
}

QString cellText(QTableView* grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

// Files of a folder other than the ones named.
QStringList filesBesides(const QString& folder, const QStringList& expected)
{
    QStringList found = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : expected)
        found.removeAll(name);
    return found;
}

} // namespace

class TestExportWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestServices> m_services;
    std::unique_ptr<TfrmAvvio> m_launcher;
    std::unique_ptr<TfrmMenuRicevute> m_menu;
    std::unique_ptr<TfrmRicevuta> m_receipt;

    QString dataFile(const QString& name) const { return m_dir->filePath(name); }

    void putStudents(int count)
    {
        StudentArchive archive;
        for (int k = 1; k <= count; ++k)
            archive.append(student(k));
    }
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
        bool shown = false;
        UserActions::whenModal([&](QWidget* modal) {
            shown = true;
            QVERIFY(activate(modal));
            act(modal);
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
        return whileOpen([this] { click(m_launcher.get(), u"imgApp02"_qs); }, act);
    }

    // The receipt window on `year` (through the year menu), then its export button.
    bool withReceiptExport(const QString& year, const std::function<void(QWidget*)>& act)
    {
        WindowFlow::moveTo(m_menu.get(), m_launcher.get());
        UserActions::fill(control<QLineEdit>(m_menu.get(), u"txtAnnoPreventivi"_qs), year);
        click(m_menu.get(), u"btnApriPreventivi"_qs);
        if (!QTest::qWaitForWindowActive(m_receipt.get()))
            return false;
        const bool shown = whileOpen([this] { click(m_receipt.get(), u"cmdEsporta"_qs); }, act);
        m_receipt->close();
        return shown;
    }

    // Exports with `answers` to the two questions.
    static void exportWith(QWidget* window, TestServices& services, QList<Answer> answers)
    {
        services.nextAnswers = answers;
        click(window, u"cmdEsporta"_qs);
    }

private slots:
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
        QTest::addColumn<int>("students");
        QTest::newRow("three students") << 3;
        QTest::newRow("empty archive") << 0;
    }
    void studentExportWritesTheGrid()
    {
        QFETCH(int, students);
        putStudents(students);
        const QByteArray archive = TestFiles::bytes(StudentArchive::path());

        QString caption, info;
        QStringList gridHeaders;
        int rows = -1;
        QStringList firstRow;
        QVERIFY(withStudentExport([&](QWidget* window) {
            caption = window->windowTitle();
            info = control<QLabel>(window, u"panInfo"_qs)->text();
            gridHeaders = headers(grid(window));
            rows = grid(window)->model()->rowCount();
            for (int c = 0; rows > 0 && c < gridHeaders.size(); ++c)
                firstRow << cellText(grid(window), 0, c);
            exportWith(window, *m_services, {Answer::Yes, Answer::No});
        }));
        QCOMPARE(caption, u" Orvanta - Esportazione archivio studenti in Excel"_qs);
        QCOMPARE(info, u"Pronto per esportare l'archivio in Excel..."_qs);
        QCOMPARE(gridHeaders.size(), 26);
        QCOMPARE(gridHeaders.first(), u"N."_qs);
        QCOMPARE(gridHeaders.mid(1, 3), QStringList({"Cognome e nome", "Data nascita", "Cittadinanza"}));
        QCOMPARE(gridHeaders.last(), u"Note"_qs);
        QCOMPARE(rows, students);
        if (students > 0) {
            QCOMPARE(firstRow.mid(0, 3), QStringList({"1", "Rossi Mario 1", "01/02/2001"}));
            QCOMPARE(firstRow[7], u"00181"_qs); // CAP
            QCOMPARE(firstRow[6], u"Città"_qs);
        }

        const QByteArray file = TestFiles::bytes(dataFile(kStudentFile));
        QVERIFY(file.startsWith("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "));
        QVERIFY(file.endsWith("</table></body></html>"));
        QVERIFY(file.contains("<x:Name>Archivio Studenti</x:Name>"));
        QVERIFY(!file.contains('\n') && !file.contains('\r'));
        const QList<QList<Cell>> written = rowsOf(file);
        QCOMPARE(written.size(), 1 + students);
        QCOMPARE(written[0].size(), 25);
        for (const Cell& cell : written[0])
            QVERIFY(cell.bold);
        QCOMPARE(written[0][0].text, "Cognome e nome");
        QCOMPARE(written[0][5].text, "Citt\xE0");
        QCOMPARE(written[0][10].text, "Esercente potest\xE0");
        QVERIFY(file.contains("width=250>Cognome e nome</td>"));
        QVERIFY(file.contains("width=400>Note</td></tr>"));
        for (int k = 1; k <= students; ++k) {
            QCOMPARE(written[k].size(), 25);
            QCOMPARE(written[k][0].text, "Rossi Mario " + QByteArray::number(k));
            QCOMPARE(written[k][6].text, "0018" + QByteArray::number(k));
            QCOMPARE(written[k][24].text, "nota " + QByteArray::number(k));
            QVERIFY(!written[k][0].bold);
        }
        QCOMPARE(TestFiles::bytes(StudentArchive::path()), archive);
    }

    // "No" to the first question writes nothing; "No" to the second writes the file and
    // opens nothing; "Yes" to both opens the file through the shell.
    void questionsDecide_data()
    {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("opened");
        QTest::newRow("no export") << QList<Answer>{Answer::No} << QStringList{kAskExport}
                                   << false << false;
        QTest::newRow("export, no opening") << QList<Answer>{Answer::Yes, Answer::No}
                                            << QStringList{kAskExport, kAskOpen} << true << false;
        QTest::newRow("export and open") << QList<Answer>{Answer::Yes, Answer::Yes}
                                         << QStringList{kAskExport, kAskOpen} << true << true;
    }
    void questionsDecide()
    {
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, questions);
        QFETCH(bool, written);
        QFETCH(bool, opened);
        putStudents(2);
        QVERIFY(withStudentExport(
            [&](QWidget* window) { exportWith(window, *m_services, answers); }));
        QStringList asked;
        for (const auto& message : std::as_const(m_services->messages)) {
            QCOMPARE(message.kind, Kind::Question);
            asked << message.text;
        }
        QCOMPARE(asked, questions);
        QCOMPARE(QFile::exists(dataFile(kStudentFile)), written);
        const QList<QUrl> expected{QUrl::fromLocalFile(dataFile(kStudentFile))};
        QCOMPARE(m_services->opened, opened ? expected : QList<QUrl>());
    }

    // Typing into an editable cell changes what is exported, never the archive; a read-only
    // cell takes no typing.
    void editsReachTheFileNotTheArchive_data()
    {
        QTest::addColumn<bool>("receipts");
        QTest::addColumn<QString>("column");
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
        const QString typed = u"99,90"_qs;
        putStudents(2);
        putReceipts(u"2024"_qs, 2);
        const QString archivePath =
            receipts ? ReceiptArchive::pathForYear(u"2024"_qs) : StudentArchive::path();
        const QByteArray archive = TestFiles::bytes(archivePath);

        QString before, after;
        int exportedColumn = -1;
        const auto act = [&](QWidget* window) {
            QTableView* view = grid(window);
            const int c = columnOf(view, column);
            exportedColumn = c - 1;
            before = cellText(view, 1, c);
            QVERIFY(typeIntoCell(view, 1, c, typed));
            after = cellText(view, 1, c);
            exportWith(window, *m_services, {Answer::Yes, Answer::No});
        };
        QVERIFY(receipts ? withReceiptExport(u"2024"_qs, act) : withStudentExport(act));
        QCOMPARE(after, editable ? typed : before);
        const auto written =
            rowsOf(TestFiles::bytes(dataFile(receipts ? kReceiptFile : kStudentFile)));
        QCOMPARE(written.size(), 3);
        if (exportedColumn >= 0)
            QCOMPARE(QString::fromLatin1(written[2][exportedColumn].text), after);
        QCOMPARE(TestFiles::bytes(archivePath), archive);
    }

    // Text typed into a cell and not yet confirmed when the export button is pressed is
    // exported as typed.
    void cellStillBeingEditedIsExported()
    {
        putStudents(1);
        QVERIFY(withStudentExport([&](QWidget* window) {
            QVERIFY(typeIntoCell(grid(window), 0, columnOf(grid(window), u"Note"_qs),
                                 u"in corso"_qs, false));
            exportWith(window, *m_services, {Answer::Yes, Answer::No});
        }));
        const auto written = rowsOf(TestFiles::bytes(dataFile(kStudentFile)));
        QCOMPARE(written.size(), 2);
        QCOMPARE(written[1].last().text, "in corso");
    }

    // A file that cannot be replaced gives the failure message, asks nothing more, keeps
    // what was there and leaves no temporary file behind. Permissions do not stop the
    // superuser, so the read-only folder runs only for other users; a folder in the file's
    // place makes the replacement fail for everyone.
    void failureKeepsThePreviousFile_data()
    {
        QTest::addColumn<bool>("folderInPlace");
        QTest::newRow("read-only folder") << false;
        QTest::newRow("folder in the file's place") << true;
    }
    void failureKeepsThePreviousFile()
    {
        QFETCH(bool, folderInPlace);
        if (!folderInPlace && !TestFiles::permissionsApply())
            QSKIP("the superuser writes in read-only folders");
        putStudents(3);
        const QString target = dataFile(kStudentFile);
        const QString kept = folderInPlace ? target + u"/foglio.txt"_qs : target;
        if (folderInPlace)
            QVERIFY(QDir().mkdir(target));
        QVERIFY(TestFiles::put(kept, "previous export"));
        if (!folderInPlace)
            QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0555) == 0);

        QVERIFY(withStudentExport([&](QWidget* window) {
            exportWith(window, *m_services, {Answer::Yes, Answer::Yes});
        }));
        ::chmod(QFile::encodeName(m_dir->path()).constData(), 0755);
        QCOMPARE(m_services->messages.size(), 2);
        QCOMPARE(m_services->lastKind(), Kind::Plain);
        QCOMPARE(m_services->lastMessage(), kFailed);
        QVERIFY(m_services->opened.isEmpty());
        QCOMPARE(TestFiles::bytes(kept), "previous export");
        QCOMPARE(filesBesides(m_dir->path(), {u"Archivio_Studenti.pro"_qs, kStudentFile}),
                 QStringList());
    }

    // Two receipts give a header of seven bold cells and rows of seven cells, the receipt
    // number first and the amount with its comma last, in the worksheet of the receipts.
    void receiptExportWritesTheYear()
    {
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
        QCOMPARE(gridHeaders, QStringList({"N.", "Ricevuta n.", "Data emissione",
                                           "Pagatore (rigo 1)", "Pagatore (rigo 2)",
                                           "Causale (rigo 1)", "Causale (rigo 2)",
                                           "Totale: €"}));
        const QByteArray file = TestFiles::bytes(dataFile(kReceiptFile));
        QVERIFY(file.contains("<x:Name>Riepilogo Ricevute</x:Name>"));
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
        QCOMPARE(m_services->opened, QList<QUrl>{QUrl::fromLocalFile(dataFile(kReceiptFile))});
    }

    // Ricevute.xls carries no year: exporting another year replaces it whole.
    void receiptExportReplacesTheOtherYear()
    {
        putReceipts(u"2023"_qs, 3);
        putReceipts(u"2024"_qs, 1);
        for (const QString year : {u"2023"_qs, u"2024"_qs}) {
            QVERIFY(withReceiptExport(year, [&](QWidget* window) {
                exportWith(window, *m_services, {Answer::Yes, Answer::No});
            }));
        }
        const QByteArray file = TestFiles::bytes(dataFile(kReceiptFile));
        QCOMPARE(rowsOf(file).size(), 2);
        QVERIFY(file.contains("Pagatore 1 del 2024"));
        QVERIFY(!file.contains("2023"));
    }

    // The information line shows the hint of the button under the mouse and empties over
    // the background; the buttons show the hand; help opens the window's topic.
    void hintsAndHelp_data()
    {
        QTest::addColumn<bool>("receipts");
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
            for (const QString name : {u"cmdEsporta"_qs, u"cmdGuida"_qs, u"cmdEsci"_qs}) {
                hover(control(window, name));
                hints << info->text();
                hover(window);
                hints << info->text();
                cursors << control(window, name)->cursor().shape();
            }
            UserActions::whenModal([&](QWidget* help) {
                helpWindow = help->objectName();
                shownTitle = control<QLabel>(help, u"lblTitolo"_qs)->text();
                help->close();
            });
            click(window, u"cmdGuida"_qs);
        };
        putReceipts(u"2024"_qs, 1);
        QVERIFY(receipts ? withReceiptExport(u"2024"_qs, act) : withStudentExport(act));
        QCOMPARE(hints, QStringList({"Esporta l'archivio in formato Microsoft Excel.", "",
                                     "Visualizza la pagina della guida sensibile al contesto.",
                                     "", "Esci da questo ambiente di lavoro.", ""}));
        QCOMPARE(cursors, QList<Qt::CursorShape>(3, Qt::PointingHandCursor));
        QCOMPARE(helpWindow, u"frmGuida"_qs);
        QCOMPARE(shownTitle, helpTitle);
    }

    // The whole window shows on 1366 x 768, and every control stays within reach on
    // 1024 x 768.
    void fitsTheSmallScreens_data()
    {
        QTest::addColumn<bool>("receipts");
        QTest::newRow("students") << false;
        QTest::newRow("receipts") << true;
    }
    void fitsTheSmallScreens()
    {
        QFETCH(bool, receipts);
        putStudents(40);
        putReceipts(u"2024"_qs, 40);
        const auto act = [&](QWidget* window) {
            QCOMPARE_LE(window->minimumSizeHint().width(), 1024);
            QCOMPARE_LE(window->minimumSizeHint().height(), 700);
            window->setWindowState(Qt::WindowNoState);
            for (const QSize& screen : {QSize(1366, 740), QSize(1024, 700)}) {
                window->resize(screen);
                QApplication::processEvents();
                QCOMPARE(window->size(), screen);
                const QRect inside = window->rect();
                for (const QString name : {u"cmdEsporta"_qs, u"cmdGuida"_qs, u"cmdEsci"_qs,
                                           u"grdRecords"_qs, u"panInfo"_qs}) {
                    QWidget* w = control(window, name);
                    const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
                    QVERIFY2(inside.contains(at), qPrintable(name));
                }
                QCOMPARE_GE(grid(window)->viewport()->height(), 400);
            }
        };
        QVERIFY(receipts ? withReceiptExport(u"2024"_qs, act) : withStudentExport(act));
    }

    // LibreOffice Calc reads every cell of both exports exactly as the archive holds it:
    // postcodes with leading zeros, amounts with a comma, dates, fields that look like
    // formulas, markup characters, accents, the euro sign, runs of blanks.
    void libreOfficeReadsEveryCellAsStored();
};

namespace {

// The cells of a CSV file as LibreOffice writes it (comma, double quotes, UTF-8).
QList<QStringList> parseCsv(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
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

} // namespace

void TestExportWindows::libreOfficeReadsEveryCellAsStored()
{
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_qs);
    if (soffice.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: tools/install-deps installs it");

    // Every student field and every receipt field holds the tricky texts in turn.
    {
        StudentArchive students;
        for (int k = 0; k < kTricky.size(); ++k) {
            StudentRecord s;
            const auto& layout = StudentRecord::layout;
            for (std::size_t f = 0; f < layout.fieldCount(); ++f)
                s.*layout.field(f).member = kTricky[(k + f) % kTricky.size()];
            students.append(s);
        }
        ReceiptArchive receipts(ReceiptArchive::pathForYear(u"2024"_qs));
        for (int k = 0; k < kTricky.size(); ++k) {
            ReceiptRecord r;
            const auto& layout = ReceiptRecord::layout;
            for (std::size_t f = 0; f < layout.fieldCount(); ++f)
                r.*layout.field(f).member = kTricky[(k + f) % kTricky.size()];
            receipts.append(r);
        }
    }

    // What the grids show is what the archive holds, and what LibreOffice must read.
    QList<QStringList> studentCells, receiptCells;
    const auto keepGrid = [](QList<QStringList>& cells) {
        return [&cells](QWidget* window) {
            QTableView* view = grid(window);
            for (int r = 0; r < view->model()->rowCount(); ++r) {
                QStringList row;
                for (int c = 1; c < view->model()->columnCount(); ++c)
                    row << cellText(view, r, c);
                cells << row;
            }
        };
    };
    QVERIFY(withStudentExport([&](QWidget* window) {
        keepGrid(studentCells)(window);
        exportWith(window, *m_services, {Answer::Yes, Answer::No});
    }));
    QVERIFY(withReceiptExport(u"2024"_qs, [&](QWidget* window) {
        keepGrid(receiptCells)(window);
        exportWith(window, *m_services, {Answer::Yes, Answer::No});
    }));
    QCOMPARE(studentCells.size(), kTricky.size());
    QCOMPARE(studentCells[0][0], kTricky[0]);

    // One LibreOffice run converts both files; a private profile keeps it apart from any
    // user's, and Italian settings are those of the office.
    QTemporaryDir work;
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
    QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished(5000);
        QFAIL("LibreOffice did not finish the conversion within two minutes");
    }
    const QByteArray output = process.readAll();
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             output.constData());

    const auto read = [&](const QString& name) {
        return parseCsv(QString::fromUtf8(TestFiles::bytes(work.filePath(name))));
    };
    const QList<QStringList> students = read(u"Archivio_Studenti.csv"_qs);
    const QList<QStringList> receipts = read(u"Ricevute.csv"_qs);
    QVERIFY2(!students.isEmpty() && !receipts.isEmpty(), output.constData());
    QCOMPARE(students.size(), 1 + studentCells.size());
    QCOMPARE(receipts.size(), 1 + receiptCells.size());
    QCOMPARE(students[0].first(), u"Cognome e nome"_qs);
    QCOMPARE(receipts[0].last(), u"Totale: €"_qs);
    for (int r = 0; r < studentCells.size(); ++r)
        QCOMPARE(students[r + 1], studentCells[r]);
    for (int r = 0; r < receiptCells.size(); ++r)
        QCOMPARE(receipts[r + 1], receiptCells[r]);
}

QTEST_MAIN(TestExportWindows)
#include "tst_export_windows.moc"
