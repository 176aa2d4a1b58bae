#include "students/PhotoFile.h"

#include "common/AtomicFile.h"
#include "common/FileSystem.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <optional>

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

// The BMP header fields that fix the picture's size and the length of its pixel data.
struct BmpHeader
{
    QSize size;
    quint32 pixelsAt = 0;
    quint32 bitsPerPixel = 0;
    quint32 compression = 0;
};

quint32 readLittle(QByteArrayView data, qsizetype at, int bytes)
{
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | uchar(data[at + i]);
    return value;
}

// The header of a BMP file of a kind the reader decodes: OS/2 or Windows header, 1 to 32
// bits a pixel, uncompressed, run-length or bit-field pixels. Nothing for anything else,
// such as an unknown compression, which the reader would turn into a blank picture.
std::optional<BmpHeader> bmpHeader(QByteArrayView data)
{
    if (data.size() < 26 || data[0] != 'B' || data[1] != 'M')
        return std::nullopt;
    BmpHeader header;
    header.pixelsAt = readLittle(data, 10, 4);
    const quint32 headerSize = readLittle(data, 14, 4);
    qint64 width = 0;
    qint64 height = 0;
    if (headerSize == 12) { // OS/2 core header; read signed, as the decoder does
        width = qint16(readLittle(data, 18, 2));
        height = qint16(readLittle(data, 20, 2));
        header.bitsPerPixel = readLittle(data, 24, 2);
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 ||
               headerSize == 124) {
        if (data.size() < 34)
            return std::nullopt;
        width = qint32(readLittle(data, 18, 4));
        height = qint32(readLittle(data, 22, 4)); // negative: rows stored top-down
        header.bitsPerPixel = readLittle(data, 28, 2);
        header.compression = readLittle(data, 30, 4);
    } else {
        return std::nullopt;
    }
    static constexpr quint32 kDepths[] = {1, 4, 8, 16, 24, 32};
    if (std::find(std::begin(kDepths), std::end(kDepths), header.bitsPerPixel) == std::end(kDepths))
        return std::nullopt;
    if (header.compression > 3) // BI_RGB, BI_RLE8, BI_RLE4, BI_BITFIELDS
        return std::nullopt;
    width = qAbs(width);
    height = qAbs(height);
    if (width == 0 || height == 0 || width * height > PhotoFile::maxPixels)
        return std::nullopt;
    header.size = QSize(int(width), int(height));
    return header;
}

// Whether a BMP file holds all the pixel rows its header announces. Qt reads a short file
// without complaint and leaves the missing rows blank. Run-length compressed pictures have
// no fixed length and are left to the reader. The size is already within the pixel limit,
// so the products cannot overflow.
bool bmpComplete(QByteArrayView data, const BmpHeader& header)
{
    if (header.compression == 1 || header.compression == 2)
        return true;
    const qint64 rowBytes = (qint64(header.size.width()) * header.bitsPerPixel + 31) / 32 * 4;
    return qint64(header.pixelsAt) + rowBytes * header.size.height() <= data.size();
}

// The size in the frame header of a JPEG stream; nothing when no frame header comes before
// the first scan, or it leaves the height to a later marker.
std::optional<QSize> jpegSize(QByteArrayView data)
{
    const auto byte = [&data](qsizetype i) { return uchar(data[i]); };
    qsizetype i = 2;
    while (i + 1 < data.size()) {
        if (byte(i) != 0xFF)
            return std::nullopt;
        while (i < data.size() && byte(i) == 0xFF)
            ++i;
        if (i + 2 >= data.size())
            return std::nullopt;
        const uchar marker = byte(i++);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (marker == 0xDA || marker == 0xD9)
            return std::nullopt;
        const qsizetype length = (qsizetype(byte(i)) << 8) | byte(i + 1);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                           marker != 0xCC;
        if (frame) {
            if (length < 7 || i + 7 > data.size())
                return std::nullopt;
            const int height = (byte(i + 3) << 8) | byte(i + 4);
            const int width = (byte(i + 5) << 8) | byte(i + 6);
            if (width == 0 || height == 0)
                return std::nullopt;
            return QSize(width, height);
        }
        if (length < 2)
            return std::nullopt;
        i += length;
    }
    return std::nullopt;
}

// The format of a photo or logo file, from its content: "jpeg", "bmp", or empty for any
// other (a PNG or SVG named ".jpg" is not a photo).
QByteArray pictureFormat(QByteArrayView data)
{
    if (data.size() >= 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 && uchar(data[2]) == 0xFF)
        return "jpeg";
    if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M')
        return "bmp";
    return {};
}

// The declared size of a JPEG or BMP file that is complete; nothing otherwise, and nothing
// beyond the pixel limit, so that no decoding starts on it.
std::optional<QSize> checkedSize(QByteArrayView data, const QByteArray& format)
{
    if (format == "jpeg") {
        const auto size = jpegSize(data);
        if (!size || qint64(size->width()) * size->height() > PhotoFile::maxPixels || !jpegComplete(data))
            return std::nullopt;
        return size;
    }
    const auto header = bmpHeader(data);
    if (!header || !bmpComplete(data, *header))
        return std::nullopt;
    return header->size;
}

} // namespace

namespace PhotoFile {

QImage load(const QString& path, const QSize& fitInto)
{
    QFile file;
    if (!FileSystem::openRegular(file, path))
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

    const QByteArray format = pictureFormat(data);
    if (format.isEmpty())
        return {};
    const auto declared = checkedSize(data, format);
    if (!declared)
        return {};

    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    QSize expected = *declared;
    if (!fitInto.isEmpty() && (expected.width() > fitInto.width() || expected.height() > fitInto.height())) {
        expected = expected.scaled(fitInto, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        reader.setScaledSize(expected);
    }
    const QImage image = reader.read();
    // A picture of another size than its header says is not the file's picture.
    if (image.size() != expected && image.size() != expected.transposed())
        return {};
    return image;
}

bool save(const QImage& image, const QString& path, const char* format, int quality)
{
    if (image.isNull())
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        return false;
    const QFileInfo target(path);
    return QDir().mkpath(target.absolutePath()) && AtomicFile::write(target.absoluteFilePath(), bytes);
}

bool saveJpeg(const QImage& image, const QString& path)
{
    return save(image, path, "jpeg", kJpegQuality);
}

QString withJpegSuffix(const QString& chosen)
{
    if (!QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    return chosen.endsWith(QLatin1Char('.')) ? chosen + QLatin1String("jpg")
                                             : chosen + QLatin1String(".jpg");
}

} // namespace PhotoFile
