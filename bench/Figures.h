#pragma once

#include "common/FixedRecordFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

#include <malloc.h>

// The timing helpers every figure of the benchmark uses.
namespace Figures {

inline constexpr int kRepetitions = 5;

// Keeps the results of the measured work alive, so the compiler cannot drop the work.
inline volatile qint64 g_sink = 0;

inline qint64 readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ArchiveError(
            QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    return file.readAll().size();
}

// Reads the file through one reused 1 MiB buffer: the bare cost of the bytes a scan reads.
inline qint64 readInBlocks(const QString& path)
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

// Runs `baseline` and `work` alternately and prints the ratio of their best times, the
// work's time divided by `workUnits` (the work done in units of the baseline's work);
// `prepare` runs untimed before each run of `work` and hands it what it prepared.
template <class Prepare, class Work, class Baseline>
void preparedFigure(const char* name, Prepare&& prepare, Work&& work, Baseline&& baseline,
                    double workUnits = 1)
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
    std::printf("%s %.2f\n", name, double(bestWork) / workUnits / double(bestBaseline));
    std::fflush(stdout);
    std::fprintf(stderr, "  %s: %.1f ms against %.1f ms\n", name, bestWork / 1e6,
                 bestBaseline / 1e6);
}

// Runs `baseline` and `work` alternately and prints the ratio of their best times, the
// work's time divided by `workUnits`.
template <class Work, class Baseline>
void figure(const char* name, Work&& work, Baseline&& baseline, double workUnits = 1)
{
    preparedFigure(
        name, [] { return std::make_unique<int>(0); }, [&](int) { return work(); }, baseline,
        workUnits);
}

// Bytes the program holds on the heap now.
inline qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

} // namespace Figures
