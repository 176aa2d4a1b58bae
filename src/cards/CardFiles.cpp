/*
 * Reads and writes the school texts in an INI file and the card logo as a bitmap, both located
 * through DataFolder; stretched rescales a picture to a fixed size without keeping its
 * proportions.
 */
#include "cards/CardFiles.h"

#include "common/AtomicFile.h"
#include "common/DataFolder.h"
#include "common/FixedRecordFile.h"
#include "common/IniFile.h"
#include "students/PhotoFile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

namespace CardFiles {

namespace {

const QString kSection = QStringLiteral("Scuola");

} // namespace

QString schoolDataPath()
{
    return DataFolder::filePath(QStringLiteral("Brunale.ini"));
}

SchoolTexts readSchool()
{
    const IniFile file(schoolDataPath());
    SchoolTexts texts;
    // Index i pairs each text with schoolKeys[i], so the order of SchoolTexts follows the key
    // list.
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = file.value(kSection, schoolKeys[i]);
    return texts;
}

bool writeSchool(const SchoolTexts& texts)
{
    IniFile file(schoolDataPath());
    for (size_t i = 0; i < texts.size(); ++i)
        file.setValue(kSection, schoolKeys[i], IniFile::storedForm(texts[i]));
    return file.save();
}

QString logoPath()
{
    return DataFolder::filePath(QStringLiteral("Anagrafica/Logo.bmp"));
}

QImage loadLogo()
{
    return PhotoFile::load(logoPath());
}

bool saveLogo(const QImage& logo)
{
    if (logo.isNull())
        return false;
    try {
        // Called only to make sure the Anagrafica folder exists; an ArchiveError aborts the save
        // before anything is encoded.
        DataFolder::subfolder(QStringLiteral("Anagrafica"));
    } catch (const ArchiveError&) {
        return false;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The whole bitmap is encoded in memory first, so a failed encoding returns false before the
    // logo file is touched.
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(logo))
        return false;
    return AtomicFile::write(logoPath(), bytes);
}

QImage stretched(const QImage& source, const QSize& size)
{
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    // The transparent fill shows through wherever source has transparent pixels.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(1.0);
    painter.drawImage(QRect(QPoint(0, 0), size), source);
    return result;
}

} // namespace CardFiles
