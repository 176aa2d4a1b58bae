#include "students/PhotoFile.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace {

constexpr int kJpegQuality = 90;

// Enough for a picture of `maxPixels` at four bytes a pixel, in megabytes as Qt counts them.
constexpr int kAllocationLimitMb = int((PhotoFile::maxPixels * 4 + (1 << 20) - 1) >> 20);

// Whether the JPEG stream in `data` reaches its end-of-image marker. libjpeg only warns
// about a stream cut short and fills the missing part with grey, so the markers are
// walked here: segments by their lengths, scan data up to the next marker (inside scan
// data 0xFF is followed by 0x00 or a restart marker).
bool jpegComplete(QByteArrayView data)
{
    const auto byte = [&data](qsizetype i) { return uchar(data[i]); };
    const qsizetype size = data.size();
    if (size < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return false;
    qsizetype i = 2;
    while (i < size) {
        // Bytes that are not a marker (damage) and fill bytes before a marker are skipped.
        if (byte(i) != 0xFF) {
            ++i;
            continue;
        }
        while (i < size && byte(i) == 0xFF)
            ++i;
        if (i >= size)
            return false;
        const uchar marker = byte(i++);
        if (marker == 0xD9)
            return true;
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no length field
        if (i + 2 > size)
            return false;
        const qsizetype length = (qsizetype(byte(i)) << 8) | byte(i + 1);
        if (length < 2)
            return false;
        i += length;
        if (marker != 0xDA)
            continue;
        // Entropy-coded data of the scan, up to the next real marker.
        while (i + 1 < size) {
            if (byte(i) == 0xFF) {
                const uchar next = byte(i + 1);
                if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7))
                    break;
            }
            ++i;
        }
        if (i + 1 >= size)
            return false;
    }
    return false;
}

// Whether a BMP file holds all the pixel rows its header announces. Qt reads a short file
// without complaint and leaves the missing rows blank. Run-length compressed pictures have
// no fixed length and are left to the reader.
bool bmpComplete(QByteArrayView data)
{
    const auto read = [&data](qsizetype at, int bytes) {
        quint32 value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | uchar(data[at + i]);
        return value;
    };
    if (data.size() < 26 || data[0] != 'B' || data[1] != 'M')
        return false;
    const quint32 pixelsAt = read(10, 4);
    const quint32 headerSize = read(14, 4);
    qint64 width = 0;
    qint64 height = 0;
    quint32 bitsPerPixel = 0;
    if (headerSize == 12) { // OS/2 core header
        width = read(18, 2);
        height = read(20, 2);
        bitsPerPixel = read(24, 2);
    } else {
        if (data.size() < 34)
            return false;
        const quint32 compression = read(30, 4);
        if (compression != 0 && compression != 3) // BI_RGB, BI_BITFIELDS
            return true;
        width = qint32(read(18, 4));
        height = qint32(read(22, 4));
        bitsPerPixel = read(28, 2);
    }
    const qint64 rowBytes = (qAbs(width) * bitsPerPixel + 31) / 32 * 4;
    return qint64(pixelsAt) + rowBytes * qAbs(height) <= data.size();
}

} // namespace

namespace PhotoFile {

QImage load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 fileSize = file.size();
    if (fileSize <= 0)
        return {};
    // Mapped rather than read, so a very large file costs no memory of its own.
    QByteArray data;
    if (const uchar* mapped = file.map(0, fileSize))
        data = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), fileSize);
    else
        data = file.readAll();

    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return {};
    // The size comes from the header: a huge declared picture is refused before decoding.
    const QSize declared = reader.size();
    if (declared.isValid() && qint64(declared.width()) * declared.height() > maxPixels)
        return {};
    if (reader.format() == "jpeg" && !jpegComplete(data))
        return {};
    if (reader.format() == "bmp" && !bmpComplete(data))
        return {};
    return reader.read();
}

bool saveJpeg(const QImage& image, const QString& path)
{
    if (image.isNull())
        return false;
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath()))
        return false;
    // Written beside the target and renamed over it, so a failed write keeps the old file.
    QSaveFile file(target.absoluteFilePath());
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString withJpegSuffix(const QString& chosen)
{
    if (!QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    return chosen.endsWith(QLatin1Char('.')) ? chosen + QLatin1String("jpg")
                                             : chosen + QLatin1String(".jpg");
}

} // namespace PhotoFile
