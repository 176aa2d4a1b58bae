#pragma once

#include "common/RecordArchive.h"
#include "receipts/ReceiptRecord.h"

// A yearly receipt archive <yyyy>.ric, opened through the path the receipt window holds.
class ReceiptArchive : public RecordArchive<ReceiptRecord>
{
public:
    using RecordArchive::RecordArchive;

    // The archive of `year` (as typed, trimmed) in the data folder.
    static QString pathForYear(const QString& year);
};
