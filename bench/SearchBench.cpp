#include "SearchBench.h"

#include "Figures.h"

#include "receipts/TfrmTrovaRic.h"
#include "students/StudentArchive.h"
#include "students/StudentFilter.h"
#include "students/StudentSearch.h"
#include "students/TfrmTrovaStudenti.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <malloc.h>
#include <memory>

using namespace Figures;

namespace SearchBench {

namespace {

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

} // namespace

void run(const QString& students, const QString& receipts)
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

} // namespace SearchBench
