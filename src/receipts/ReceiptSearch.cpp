/*
 * Builds the one-line summary of a receipt and hands it to the generic record search. The search
 * uses it to list the receipts a filter accepts and to find a receipt again from a chosen line.
 */
#include "receipts/ReceiptSearch.h"

#include "receipts/ReceiptArchive.h"

namespace ReceiptSearch {

void line(const RecordView<ReceiptRecord>& record, QByteArray& out)
{
    const auto field = [&](QString ReceiptRecord::*member) { return record.rawField(member); };
    LineBuilder(out)
        .text("Ric. n. ")
        .padded(field(&ReceiptRecord::NumRic), 15)
        .text("  Data: ")
        .padded(field(&ReceiptRecord::Data), 10)
        .text("  Da: ")
        .padded(field(&ReceiptRecord::Pagatore01), 35)
        .text("  Per: ")
        .padded(field(&ReceiptRecord::Causale01), 40)
        .text("  Totale: \x80 ") // the euro sign in Windows-1252
        .trimmed(field(&ReceiptRecord::Intero));
}

ListLines search(const QString& path, const ReceiptFilter& filter)
{
    ReceiptArchive archive(path);
    // search and lastWithLine both build their lines with this same function, so a chosen line is
    // found again only while both use it; changing the line's layout changes both together.
    return RecordSearch::lines(archive, filter, line);
}

RecordSearch::Found<ReceiptRecord> lastWithLine(const QString& path, QByteArrayView chosen)
{
    ReceiptArchive archive(path);
    return RecordSearch::lastWithLine(archive, chosen, line);
}

} // namespace ReceiptSearch
