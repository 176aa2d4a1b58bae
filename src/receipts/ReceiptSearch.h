#pragma once

#include "common/ListLines.h"
#include "common/RecordSearch.h"
#include "receipts/ReceiptRecord.h"

#include <array>

using ReceiptFilter = RecordFilter<ReceiptRecord>;

// The receipt search: which fields the filters compare, the result line of a receipt, the
// search over a year's archive and the way back from a line to its receipt.
namespace ReceiptSearch {

// The fields the six filters compare, in the order they are matched; each filter is the
// edit field "txt" + the field's name.
inline const std::array<QString ReceiptRecord::*, 6> filterFields{
    &ReceiptRecord::NumRic,     &ReceiptRecord::Data,      &ReceiptRecord::Pagatore01,
    &ReceiptRecord::Pagatore02, &ReceiptRecord::Causale01, &ReceiptRecord::Causale02};

// "Ric. n. ", number 15, "  Data: ", date 10, "  Da: ", payer line 1 35, "  Per: ", reason
// line 1 40, "  Totale: € ", amount.
void line(const RecordView<ReceiptRecord>& record, QByteArray& out);

// The lines of the receipts of the archive at `path` that `filter` accepts, in archive
// order. ArchiveError when the archive cannot be used.
ListLines search(const QString& path, const ReceiptFilter& filter);

// The last receipt of the archive at `path` whose line is `chosen`, with its position (0
// when none).
RecordSearch::Found<ReceiptRecord> lastWithLine(const QString& path, QByteArrayView chosen);

} // namespace ReceiptSearch
