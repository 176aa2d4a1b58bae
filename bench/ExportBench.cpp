#include "ExportBench.h"

#include "Figures.h"

#include "app/widgets/Picture.h"
#include "common/DataFolder.h"
#include "export/TfrmExpStudenti.h"
#include "students/StudentArchive.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <malloc.h>
#include <unistd.h>

#include <memory>

using namespace Figures;

namespace {

// The window shown with its first screen laid out and painted, as the user first sees it.
std::unique_ptr<TfrmExpStudenti> shownWindow()
{
    auto window = std::make_unique<TfrmExpStudenti>();
    window->show();
    g_sink = g_sink + window->grab().width();
    return window;
}

// Writes `bytes` to `path` in one call and flushes them to disk.
qint64 writeInOneCall(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0)
        throw ArchiveError(QStringLiteral("cannot write %1").arg(path).toStdString());
    return bytes.size();
}

// A field of /proc/self/status, in bytes.
qint64 statusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

// The peak of resident memory added while `work` runs: freed memory is handed back to the
// system first, then the kernel's peak mark is reset to what remains.
template <class Work>
qint64 peakAdded(Work&& work)
{
    malloc_trim(0);
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (!reset.open(QIODevice::WriteOnly) || reset.write("5") != 1)
        return -1;
    reset.close();
    const qint64 before = statusBytes("VmRSS:");
    work();
    return statusBytes("VmHWM:") - before;
}

} // namespace

namespace ExportBench {

void run(const QString& folder)
{
    const QString students = StudentArchive::path();
    readWhole(students);

    // The memory of one shown window, measured first while nothing else is held.
    malloc_trim(0);
    const qint64 before = heapInUse();
    std::unique_ptr<TfrmExpStudenti> window = shownWindow();
    const qint64 used = heapInUse() - before;
    const qint64 text = window->table()->textSize();
    std::printf("student_grid_memory_vs_text %.2f\n", double(used) / double(text));
    std::fflush(stdout);
    std::fprintf(stderr, "  student_grid_memory_vs_text: %.1f MB in use against %.1f MB of text "
                         "(%d rows)\n",
                 used / 1e6, text / 1e6, window->table()->rowCount());

    figure(
        "student_grid_fill_vs_read", [] { return shownWindow()->table()->rowCount(); },
        [&] { return readInBlocks(students); });

    // The export as the user makes it: the export button, "Yes", then "No" to opening.
    const QString exported = DataFolder::filePath(QStringLiteral("Archivio_Studenti.xls"));
    const QString plain = QDir(folder).filePath(QStringLiteral("export-bench-baseline.bin"));
    TestServices services;
    auto* cmdEsporta = window->findChild<Picture*>(QStringLiteral("cmdEsporta"));
    const auto exportFile = [&] {
        services.nextAnswers = {Services::Answer::Yes, Services::Answer::No};
        emit cmdEsporta->clicked();
        return QFileInfo(exported).size();
    };
    const QByteArray sameSize(exportFile(), 'x');
    figure("student_export_vs_write", exportFile,
           [&] { return writeInOneCall(plain, sameSize); });
    std::fprintf(stderr, "  Archivio_Studenti.xls: %.1f MB; messages: %lld\n",
                 QFileInfo(exported).size() / 1e6,
                 static_cast<long long>(services.messages.size()));
    QFile::remove(plain);

    // The Excel workbook of the same grid, through its own button.
    const QString workbook = DataFolder::filePath(QStringLiteral("Archivio_Studenti.xlsx"));
    auto* cmdEsportaXlsx = window->findChild<Picture*>(QStringLiteral("cmdEsportaXlsx"));
    const auto exportWorkbook = [&] {
        services.nextAnswers = {Services::Answer::Yes, Services::Answer::No};
        emit cmdEsportaXlsx->clicked();
        return QFileInfo(workbook).size();
    };
    const qint64 peak = peakAdded(exportWorkbook);
    std::printf("student_xlsx_memory_vs_text %.2f\n", double(peak) / double(text));
    std::fflush(stdout);
    std::fprintf(stderr, "  student_xlsx_memory_vs_text: %.1f MB at most against %.1f MB of "
                         "text\n", peak / 1e6, text / 1e6);
    figure("student_xlsx_vs_xls", exportWorkbook, exportFile);
    std::fprintf(stderr, "  Archivio_Studenti.xlsx: %.1f MB\n", QFileInfo(workbook).size() / 1e6);
}

} // namespace ExportBench
