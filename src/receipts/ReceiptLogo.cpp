/*
 * Loads and saves the receipt logo through the photo file helpers at a single fixed path, Logo.bmp
 * in the data folder.
 */
#include "receipts/ReceiptLogo.h"

#include "common/DataFolder.h"
#include "students/PhotoFile.h"

namespace ReceiptLogo {

QString path()
{
    return DataFolder::filePath(QStringLiteral("Logo.bmp"));
}

QImage load()
{
    return PhotoFile::load(path());
}

bool save(const QImage& logo)
{
    // Always written in BMP format.
    return PhotoFile::save(logo, path(), "bmp");
}

} // namespace ReceiptLogo
