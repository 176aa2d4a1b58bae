#include "print/ReportOutput.h"

#include "app/services/Services.h"
#include "print/ReportRenderer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

// Paints page `index` on the painter.
using PagePainter = std::function<void(QPainter& painter, int index)>;

// What the printer needs of a document: its name, paper, pages.
struct Document
{
    QString name;
    QSizeF paper;
    int pageCount;
    PagePainter paintPage;
};

Document documentOf(const ReportTemplate& report)
{
    const std::vector<PreparedPage>& pages = report.preparedPages();
    return {report.documentName(), report.page().paperSize(), int(pages.size()),
            [&pages](QPainter& painter, int index) { ReportRenderer::paint(painter, pages[index]); }};
}

Document documentOf(const PageSource& source)
{
    return {source.documentName, source.paperSize, source.pageCount,
            [&source](QPainter& painter, int index) {
                ReportRenderer::paint(painter, source.page(index));
            }};
}

void setUpPrinter(QPrinter& printer, const Document& document)
{
    const QSizeF paper = document.paper;
    const bool landscape = paper.width() > paper.height();
    const QPageSize size(landscape ? paper.transposed() : paper, QPageSize::Millimeter);
    printer.setDocName(document.name);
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

void paintPages(QPrinter& printer, const Document& document)
{
    const std::vector<int> chosen = chosenPages(printer, document.pageCount);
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
        try {
            document.paintPage(painter, chosen[i]);
        } catch (const PrintError&) {
            painter.end();
            throw;
        }
    }
    if (!painter.end())
        throw PrintError(QStringLiteral("La stampa non è stata completata."));
}

// The print dialog, then the pages it asks for on the printer it chose, on the template's
// paper; false when nothing was printed (dialog cancelled, no printer).
bool printPages(QWidget* parent, const Document& document)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, document);
    printer.setCopyCount(1);
    printer.setCollateCopies(true);
    if (!Services::current().choosePrinter(parent, printer) || !printer.isValid())
        return false;
    // The template fixes the paper: whatever the dialog changed, its coordinates stay page
    // coordinates.
    setUpPrinter(printer, document);
    paintPages(printer, document);
    return true;
}

void showDocument(QWidget* parent, const Document& document)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, document);
    // The preview paints and prints from inside its own event handling: remember a failure
    // there, close the preview and raise the failure once it is closed.
    QString failure;
    Services::current().preview(
        parent, printer,
        [&](QPrinter* target) {
            try {
                paintPages(*target, document);
            } catch (const PrintError& error) {
                failure = error.message();
            }
        },
        [&](QWidget* preview) {
            try {
                return printPages(preview, document);
            } catch (const PrintError& error) {
                failure = error.message();
                return true;
            }
        });
    if (!failure.isEmpty())
        throw PrintError(failure);
}

} // namespace

void ShowReport(QWidget* parent, ReportTemplate& report)
{
    report.PrepareReport(Clock::today());
    showDocument(parent, documentOf(report));
}

void Print(QWidget* parent, ReportTemplate& report)
{
    if (report.preparedPages().empty())
        report.PrepareReport(Clock::today());
    printPages(parent, documentOf(report));
}

void ShowReport(QWidget* parent, const PageSource& source)
{
    showDocument(parent, documentOf(source));
}

void Print(QWidget* parent, const PageSource& source)
{
    printPages(parent, documentOf(source));
}
