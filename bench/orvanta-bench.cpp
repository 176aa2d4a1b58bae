// Storage and list-print benchmarks. Each storage figure is the best time of an archive
// operation divided by the best time of a plain read of the same file into memory, both
// measured in this run, so the figures compare across machines and disks. The list-print
// figures compare a print of the whole archive with one of 1,000 lines (time per page) and
// with the size of the lines' text (peak memory).
//
//   orvanta-bench [data-folder]
//
// Without a folder the archives are generated in a temporary folder; in a given folder any
// missing archive is generated, existing ones are measured as they are. Figures go to
// stdout, one "<name> <ratio>" a line; everything else goes to stderr. The search-window
// figures time the whole "Cerca" of a window against a plain read of its archive.

#include "DataGenerator.h"
#include "ListPrintBench.h"

#include "common/DataFolder.h"
#include "receipts/ReceiptArchive.h"
#include "students/StudentArchive.h"
#include "students/StudentFilter.h"
#include "students/StudentSearch.h"
#include "students/TfrmTrovaStudenti.h"
#include "receipts/TfrmTrovaRic.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <optional>

namespace {

constexpr int kRepetitions = 5;

// Keeps the results of the measured work alive, so the compiler cannot drop the work.
volatile qint64 g_sink = 0;

qint64 readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ArchiveError(
            QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    return file.readAll().size();
}

// Reads the file through one reused 1 MiB buffer: the bare cost of the bytes a scan reads.
qint64 readInBlocks(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ArchiveError(
            QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 total = 0;
    for (qint64 n; (n = file.read(buffer.data(), buffer.size())) > 0;)
        total += n;
    return total;
}

// Runs `baseline` and `work` alternately and prints the ratio of their best times;
// `prepare` runs untimed before each run of `work` and hands it what it prepared.
template <class Prepare, class Work, class Baseline>
void preparedFigure(const char* name, Prepare&& prepare, Work&& work, Baseline&& baseline)
{
    qint64 bestWork = std::numeric_limits<qint64>::max();
    qint64 bestBaseline = bestWork;
    QElapsedTimer timer;
    for (int i = 0; i < kRepetitions; ++i) {
        timer.start();
        g_sink = g_sink + baseline();
        bestBaseline = std::min(bestBaseline, timer.nsecsElapsed());
        auto prepared = prepare();
        timer.start();
        g_sink = g_sink + work(*prepared);
        bestWork = std::min(bestWork, timer.nsecsElapsed());
    }
    std::printf("%s %.2f\n", name, double(bestWork) / double(bestBaseline));
    std::fflush(stdout);
    std::fprintf(stderr, "  %s: %.1f ms against %.1f ms\n", name, bestWork / 1e6,
                 bestBaseline / 1e6);
}

template <class Work, class Baseline>
void figure(const char* name, Work&& work, Baseline&& baseline)
{
    preparedFigure(
        name, [] { return std::make_unique<int>(0); }, [&](int) { return work(); }, baseline);
}

// Bytes the program holds on the heap now.
qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// A search window as the user has it before pressing "Cerca": shown, every filter blank.
template <class Window>
std::unique_ptr<Window> openSearch(QWidget* opener)
{
    auto window = std::make_unique<Window>(opener);
    window->show();
    QApplication::processEvents();
    return window;
}

// The user's "Cerca": the scan, the lines, the list filled and laid out on screen.
qint64 pressCerca(QWidget& window)
{
    window.findChild<QPushButton*>(QStringLiteral("btnCerca"))->click();
    QApplication::processEvents();
    return window.findChild<QLabel*>(QStringLiteral("lblTrovate"))->text().size();
}

void searchWindowFigures(const QString& students, const QString& receipts)
{
    preparedFigure(
        "student_search_list_vs_read",
        [] { return openSearch<TfrmTrovaStudenti>(nullptr); },
        [](QWidget& window) { return pressCerca(window); },
        [&] { return readInBlocks(students); });

    // The receipt window that opens the search names the year's archive in lblFile.
    QWidget receiptWindow;
    auto* lblFile = new QLabel(receipts, &receiptWindow);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    preparedFigure(
        "receipt_search_list_vs_read",
        [&] { return openSearch<TfrmTrovaRic>(&receiptWindow); },
        [](QWidget& window) { return pressCerca(window); },
        [&] { return readInBlocks(receipts); });

    // What the whole-archive list keeps on the heap against the bytes of its lines.
    const ListLines all = StudentSearch::search(StudentFilter());
    qint64 text = 0;
    for (qsizetype i = 0; i < all.size(); ++i)
        text += all.at(i).size();
    {
        auto window = openSearch<TfrmTrovaStudenti>(nullptr);
        malloc_trim(0);
        const qint64 before = heapInUse();
        pressCerca(*window);
        malloc_trim(0);
        const qint64 held = heapInUse() - before;
        std::printf("search_list_memory_vs_text %.2f\n", double(held) / double(text));
        std::fflush(stdout);
        std::fprintf(stderr, "  search_list_memory_vs_text: %.1f MB for %lld lines of %.1f MB\n",
                     held / 1e6, static_cast<long long>(all.size()), text / 1e6);
    }

    // "Trova" with a text no line holds walks the whole list once.
    auto window = openSearch<TfrmTrovaStudenti>(nullptr);
    pressCerca(*window);
    window->findChild<QLineEdit*>(QStringLiteral("txtTrova"))->setText(QStringLiteral("zqzqzq"));
    auto* trova = window->findChild<QPushButton*>(QStringLiteral("btnTrova"));
    figure(
        "search_find_next_vs_scan",
        [&] {
            trova->click();
            return qint64(1);
        },
        [&] {
            StudentArchive archive;
            return RecordSearch::lines(archive, StudentFilter(), StudentSearch::line).size();
        });
}

// The receipt archive of the latest year in the folder; empty when there is none.
QString latestReceiptArchive(const QString& folder)
{
    static const QRegularExpression yearly(QStringLiteral("^\\d{4}\\.ric$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.ric")}, QDir::Files, QDir::Name);
    for (auto name = names.crbegin(); name != names.crend(); ++name) {
        if (yearly.match(*name).hasMatch())
            return QDir(folder).filePath(*name);
    }
    return {};
}

void describe(const char* what, const QString& path, qint64 records)
{
    std::fprintf(stderr, "%s: %s, %lld records, %.1f MB\n", what, qPrintable(path),
                 static_cast<long long>(records), QFileInfo(path).size() / 1e6);
}

int run(const QString& folder)
{
    DataFolder::setPath(folder);
    const DataGenerator generator;
    const DataGenerator::Options& options = generator.options();

    const QString students = StudentArchive::path();
    QString receipts = latestReceiptArchive(folder);
    if (!QFileInfo::exists(students) || receipts.isEmpty())
        std::fprintf(stderr, "generating in %s: seed %llu, year %d\n", qPrintable(folder),
                     static_cast<unsigned long long>(options.seed), options.year);
    if (!QFileInfo::exists(students)) {
        std::fprintf(stderr, "  %lld students\n", static_cast<long long>(options.students));
        generator.writeStudents();
    }
    if (receipts.isEmpty()) {
        std::fprintf(stderr, "  %lld receipts\n", static_cast<long long>(options.receipts));
        generator.writeReceipts();
        receipts = ReceiptArchive::pathForYear(QString::number(options.year));
    }
    describe("students", students, StudentArchive().count());
    describe("receipts", receipts, ReceiptArchive(receipts).count());

    // The first reads bring both files into the system's cache, as for the measured ones.
    readWhole(students);
    readWhole(receipts);

    const QString typed = QStringLiteral("ross");
    qint64 matches = 0;
    const auto search = [&] {
        StudentFilter filter;
        filter.add(&StudentRecord::Studente, typed);
        QStringList found;
        StudentArchive().scan([&](qint64, const RecordView<StudentRecord>& record) {
            if (filter.matches(record))
                found << record.field(&StudentRecord::Studente);
            return true;
        });
        matches = found.size();
        return matches;
    };
    figure("student_search_vs_read", search, [&] { return readWhole(students); });
    // The stricter baseline: the same bytes read through a reused buffer, as the scan does.
    figure("student_search_vs_block_read", search, [&] { return readInBlocks(students); });
    std::fprintf(stderr, "  \"%s\" in Studente: %lld matches\n", qPrintable(typed),
                 static_cast<long long>(matches));

    figure(
        "student_full_decode_vs_read",
        [&] {
            qint64 letters = 0;
            StudentArchive().scan([&](qint64, const RecordView<StudentRecord>& record) {
                letters += record.decode().Note.size();
                return true;
            });
            return letters;
        },
        [&] { return readWhole(students); });

    figure(
        "receipt_scan_vs_read",
        [&] {
            qint64 letters = 0;
            ReceiptArchive(receipts).scan([&](qint64, const RecordView<ReceiptRecord>& record) {
                letters += record.decode().Pagatore01.size();
                return true;
            });
            return letters;
        },
        [&] { return readWhole(receipts); });

    searchWindowFigures(students, receipts);
    ListPrintBench::run(generator, folder);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // The search windows and the list print lay out and paint text, which needs a GUI
    // application; no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() > 2 || (arguments.size() == 2 && arguments[1].startsWith(u'-'))) {
        std::fprintf(stderr, "usage: orvanta-bench [data-folder]\n");
        return 2;
    }

    std::optional<QTemporaryDir> temporary;
    QString folder;
    if (arguments.size() == 2) {
        folder = QDir(arguments[1]).absolutePath();
        if (!QFileInfo(folder).isDir()) {
            std::fprintf(stderr, "orvanta-bench: %s is not a folder\n", qPrintable(folder));
            return 1;
        }
    } else {
        temporary.emplace();
        if (!temporary->isValid()) {
            std::fprintf(stderr, "orvanta-bench: cannot create a temporary folder: %s\n",
                         qPrintable(temporary->errorString()));
            return 1;
        }
        folder = temporary->path();
    }

    try {
        return run(folder);
    } catch (const ArchiveError& error) {
        std::fprintf(stderr, "orvanta-bench: %s\n", error.what());
        return 1;
    }
}
