#include "receipts/ReceiptLogo.h"

#include "common/DataFolder.h"
#include "students/PhotoFile.h"

#include <QImageWriter>
#include <QSaveFile>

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
    if (logo.isNull())
        return false;
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "bmp");
    if (!writer.write(logo)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace ReceiptLogo
