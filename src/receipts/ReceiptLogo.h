#pragma once

#include <QImage>
#include <QString>

// The receipt logo Logo.bmp in the data folder, printed on the receipts.
namespace ReceiptLogo {

QString path();

// The logo picture; a null image when the file is missing or is not a readable picture.
QImage load();

// Writes `logo` at its own pixel size as a bitmap over Logo.bmp. The old file is replaced
// only by a complete new one; false when nothing was written.
bool save(const QImage& logo);

} // namespace ReceiptLogo
