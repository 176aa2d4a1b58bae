/*
 * Maps a typed year to its receipt archive file in the data folder.
 */
#include "receipts/ReceiptArchive.h"

#include "common/DataFolder.h"
#include "common/TextField.h"

QString ReceiptArchive::pathForYear(const QString& year)
{
    return DataFolder::filePath(TextField::trimmed(year) + QStringLiteral(".ric"));
}
