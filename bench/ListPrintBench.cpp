/*
 * Builds the student search's list lines for the first 50,000 generated students and measures the
 * list print into a PDF, writing "<name> <ratio>" figures to stdout and details to stderr. A
 * 1,000-line print runs first, so the fonts are already loaded when one untimed 50,000-line print
 * is measured for peak memory. The timed 50,000-line prints come after that measurement, and the
 * PDF is removed at the end.
 */
#include "ListPrintBench.h"

#include "DataGenerator.h"

#include "print/ListPrint.h"
#include "support/TestServices.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <malloc.h>

#include <cstdio>
#include <limits>

namespace {

constexpr int kLongList = 50000;
constexpr int kShortList = 1000;
constexpr int kRepetitions = 3;

QString padded(const QString& text, int width)
{
    // Trims the text, then pads or cuts it to exactly `width` characters, so each label of a line
    // starts at the same column. For example, "Rossi" at width 30 gets 25 trailing spaces, and a
    // 40-character name is cut to 30.
    return text.trimmed().leftJustified(width, u' ', true);
}

// The student search's line of each of the first `count` students.
QStringList searchLines(const DataGenerator& generator, int count)
{
    QStringList lines;
    lines.reserve(count);
    // Students are numbered from 1, so this asks for students 1 to `count`.
    for (qint64 n = 1; n <= count; ++n) {
        const StudentRecord s = generator.student(n);
        lines << padded(s.Studente, 30) + QStringLiteral("  CF: ") + padded(s.CodFisc, 16) +
                     QStringLiteral("  Corso: ") + padded(s.Corso, 30) +
                     QStringLiteral("  Classe: ") + padded(s.Classe, 16) +
                     QStringLiteral("  Esame: ") + padded(s.DataEsame, 10) +
                     QStringLiteral("  Esito: ") + s.Esito.trimmed();
    }
    return lines;
}

// A field of /proc/self/status in bytes (VmRSS, VmHWM); -1 when unknown.
qint64 statusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        // Example: "VmRSS:    2048 kB" leaves "2048 kB" after the prefix; the first word is 2048,
        // and 2048 * 1024 gives 2,097,152 bytes.
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Starts a new peak-memory count from the memory in use now; false when the system cannot.
bool resetPeakMemory()
{
    // Returns freed heap to the system first, so the peak count starts from memory actually in
    // use.
    malloc_trim(0);
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // Writing "5" to clear_refs sets the kernel's peak resident size (VmHWM) back to the current
    // one. Without it, VmHWM would still hold the peak of earlier work.
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

struct Printed
{
    // The fastest of the repetitions; starts at the largest value so the first run always replaces
    // it.
    qint64 bestNs = std::numeric_limits<qint64>::max();
    size_t pages = 0;
};

Printed timedPrints(const QStringList& lines, const QString& pdf)
{
    TestServices services;
    services.printToPdf = pdf;
    Printed printed;
    QElapsedTimer timer;
    for (int i = 0; i < kRepetitions; ++i) {
        // A fresh template for each repetition, so the prepared pages counted below belong to this
        // print alone.
        ReportTemplate frxReport = ListReport::makeTemplate();
        timer.start();
        printList(nullptr, frxReport, QStringLiteral("Riepilogo schede studenti in archivio"),
                  lines);
        printed.bestNs = std::min(printed.bestNs, timer.nsecsElapsed());
        // Read after each print; the count from the last repetition is the one returned.
        printed.pages = frxReport.preparedPages().size();
    }
    return printed;
}

} // namespace

namespace ListPrintBench {

void run(const DataGenerator& generator, const QString& folder)
{
    const QString pdf = QDir(folder).filePath(QStringLiteral("list-print-bench.pdf"));
    const QStringList longList = searchLines(generator, kLongList);
    const QStringList shortList = longList.mid(0, kShortList);
    // Counts characters, taken as one byte each, as the archive stores them.
    qint64 textBytes = 0;
    for (const QString& line : longList)
        textBytes += line.size();

    // Memory first, on a fresh template, while nothing else of the print is held; a short
    // print before it loads the fonts, which every print shares.
    const Printed shortPrint = timedPrints(shortList, pdf);
    // When the peak cannot be reset, the memory figure is skipped and only the note below is
    // printed.
    if (resetPeakMemory()) {
        const qint64 before = statusBytes("VmRSS");
        {
            TestServices services;
            services.printToPdf = pdf;
            printList(nullptr, QStringLiteral("Riepilogo schede studenti in archivio"),
                      longList);
        }
        // Peak resident size during the print minus resident size before it. Example: 40 MB before
        // and a 120 MB peak give 80 MB; against 4 MB of text the figure is 20.00.
        const qint64 growth = statusBytes("VmHWM") - before;
        std::printf("list_print_memory_50k_vs_text %.2f\n", double(growth) / double(textBytes));
        std::fflush(stdout);
        std::fprintf(stderr, "  list_print_memory_50k_vs_text: %.1f MB peak growth against "
                             "%.1f MB of text\n", growth / 1e6, textBytes / 1e6);
    } else {
        std::fprintf(stderr, "  list_print_memory_50k_vs_text: peak memory not measurable "
                             "here (/proc/self/clear_refs)\n");
    }

    const Printed longPrint = timedPrints(longList, pdf);
    // Time per page, which evens out the different list lengths. Example: 1,000 lines over 20
    // pages in 200 ms is 10 ms a page; 50,000 lines over 1,000 pages in 12 s is 12 ms a page, so
    // the figure printed is 1.20.
    const double shortPerPage = double(shortPrint.bestNs) / double(shortPrint.pages);
    const double longPerPage = double(longPrint.bestNs) / double(longPrint.pages);
    std::printf("list_print_per_page_50k_vs_1k %.2f\n", longPerPage / shortPerPage);
    std::fflush(stdout);
    std::fprintf(stderr,
                 "  list_print_per_page_50k_vs_1k: %.2f ms a page (%zu pages) against %.2f ms "
                 "a page (%zu pages)\n",
                 longPerPage / 1e6, longPrint.pages, shortPerPage / 1e6, shortPrint.pages);
    QFile::remove(pdf);
}

} // namespace ListPrintBench
