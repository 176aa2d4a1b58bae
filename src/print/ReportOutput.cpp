#include "print/ReportOutput.h"

#include "app/services/Services.h"
#include "print/ReportRenderer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

void setUpPrinter(QPrinter& printer, const ReportTemplate& report)
{
    const QSizeF paper = report.page().paperSize();
    const bool landscape = paper.width() > paper.height();
    const QPageSize size(landscape ? paper.transposed() : paper, QPageSize::Millimeter);
    printer.setDocName(report.documentName());
    printer.setPageLayout(QPageLayout(size,
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(), QPageLayout::Millimeter));
    // After the layout, which brings back the standard mode: painting starts at the paper's
    // corner, not at the printable area a driver reports (CUPS hardware margins).
    printer.setFullPage(true);
}

// The pages the print dialog asked for (range, order), as indexes into `pageCount` pages.
std::vector<int> chosenPages(const QPrinter& printer, int pageCount)
{
    const QPageRanges ranges = printer.pageRanges();
    std::vector<int> pages;
    for (int i = 0; i < pageCount; ++i) {
        if (ranges.isEmpty() || ranges.contains(i + 1))
            pages.push_back(i);
    }
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pages.begin(), pages.end());
    return pages;
}

void paintPages(QPrinter& printer, const std::vector<PreparedPage>& pages)
{
    const std::vector<int> chosen = chosenPages(printer, int(pages.size()));
    if (chosen.empty())
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError(QStringLiteral("Impossibile avviare la stampa sulla stampante scelta."));
    for (size_t i = 0; i < chosen.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            throw PrintError(QStringLiteral("La stampa si è interrotta prima della fine."));
        }
        ReportRenderer::paint(painter, pages[chosen[i]]);
    }
    if (!painter.end())
        throw PrintError(QStringLiteral("La stampa non è stata completata."));
}

// The print dialog, then the pages it asks for on the printer it chose, on the template's
// paper; false when nothing was printed (dialog cancelled, no printer).
bool printPages(QWidget* parent, const ReportTemplate& report)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, report);
    printer.setCopyCount(1);
    printer.setCollateCopies(true);
    if (!Services::current().choosePrinter(parent, printer) || !printer.isValid())
        return false;
    // The template fixes the paper: whatever the dialog changed, its coordinates stay page
    // coordinates.
    setUpPrinter(printer, report);
    paintPages(printer, report.preparedPages());
    return true;
}

} // namespace

void ShowReport(QWidget* parent, ReportTemplate& report)
{
    report.PrepareReport(Clock::today());
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, report);
    // The preview paints and prints from inside its own event handling: remember a failure
    // there, close the preview and raise the failure once it is closed.
    QString failure;
    Services::current().preview(
        parent, printer,
        [&](QPrinter* target) {
            try {
                paintPages(*target, report.preparedPages());
            } catch (const PrintError& error) {
                failure = error.message();
            }
        },
        [&](QWidget* preview) {
            try {
                return printPages(preview, report);
            } catch (const PrintError& error) {
                failure = error.message();
                return true;
            }
        });
    if (!failure.isEmpty())
        throw PrintError(failure);
}

void Print(QWidget* parent, ReportTemplate& report)
{
    if (report.preparedPages().empty())
        report.PrepareReport(Clock::today());
    printPages(parent, report);
}
