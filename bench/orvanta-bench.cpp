// Storage, list-print and export benchmarks. Each storage figure is the best time of an archive
// operation divided by the best time of a plain read of the same file into memory, both
// measured in this run, so the figures compare across machines and disks. The list-print
// figures compare a print of the whole archive with one of 1,000 lines (time per page) and
// with the size of the lines' text (peak memory). The export figures compare showing and
// exporting the student archive with reading and writing the same bytes.
//
//   orvanta-bench [data-folder]
//
// Without a folder the archives are generated in a temporary folder; in a given folder any
// missing archive is generated, existing ones are measured as they are. Figures go to
// stdout, one "<name> <ratio>" a line; everything else goes to stderr. The search-window
// figures time the whole "Cerca" of a window against a plain read of its archive.

#include "ClassCardsBench.h"
#include "DataGenerator.h"
#include "ExportBench.h"
#include "Figures.h"
#include "ListPrintBench.h"
#include "SearchBench.h"

#include "common/DataFolder.h"
#include "receipts/ReceiptArchive.h"
#include "students/StudentArchive.h"
#include "students/StudentFilter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>


#include <cstdio>
#include <limits>
#include <memory>
#include <optional>

using namespace Figures;

namespace {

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

    SearchBench::run(students, receipts);
    ListPrintBench::run(generator, folder);
    ExportBench::run(folder);
    ClassCardsBench::run(folder);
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
