/*
 * Builds the receipt search window from a fixed design and supplies its two steps. cerca turns the
 * six typed filters into a ReceiptFilter and searches the archive named by the opener's lblFile.
 * richiama finds the receipt behind a chosen line and fills the opener with it.
 */
#include "receipts/TfrmTrovaRic.h"

#include "receipts/ReceiptSearch.h"

namespace {

SearchWindow::Design design()
{
    // Two columns: number and date, the payer lines, the reason lines.
    const SearchWindow::Place places[] = {
        {"Ricevuta n.", "effNumRic", 0, 0},
        {"Data emissione (gg/mm/aaaa):", "effData", 0, 1},
        {"Pagatore (rigo 1):", "effPagatore01", 1, 0},
        {"Pagatore (rigo 2):", "effPagatore02", 1, 1},
        {"Causale (rigo 1):", "effCausale01", 2, 0},
        {"Causale (rigo 2):", "effCausale02", 2, 1},
    };
    return {QStringLiteral("frmTrovaRic"),
            QStringLiteral(" Trova ricevute in archivio"),
            QStringLiteral(":/artwork/search-filtri-ricevute.svg"),
            SearchWindow::filters(ReceiptRecord::layout, ReceiptSearch::filterFields, places),
            QStringLiteral("Riepilogo ricevute di pagamento"),
            QStringLiteral(" schede.")};
}

} // namespace

TfrmTrovaRic::TfrmTrovaRic(QWidget* opener) : SearchWindow(opener, design()) {}

ListLines TfrmTrovaRic::cerca(const QStringList& filters)
{
    ReceiptFilter filter;
    // filters must hold one entry per filter field, in the same order as
    // ReceiptSearch::filterFields, since each field is paired with the entry at its index.
    for (std::size_t i = 0; i < ReceiptSearch::filterFields.size(); ++i)
        filter.add(ReceiptSearch::filterFields[i], filters[qsizetype(i)]);
    return ReceiptSearch::search(openerText(QStringLiteral("lblFile")), filter);
}

void TfrmTrovaRic::richiama(QByteArrayView line)
{
    const auto found = ReceiptSearch::lastWithLine(openerText(QStringLiteral("lblFile")), line);
    // Nothing is loaded when no archive line matches (position 0), or when the opener's memory is
    // not "ricevuta", so only a receipt window gets a receipt back.
    if (found.position == 0 || memory() != u"ricevuta")
        return;
    fillOpener(ReceiptRecord::layout, found.record);
    // Setting the position after the fields makes the receipt window treat what it shows as
    // receipt n rather than a new receipt.
    setOpenerText(QStringLiteral("lblPosizione"), QString::number(found.position));
}
