#pragma once

#include <QImage>
#include <QString>

// Reading and writing the pictures of the student photos and the logos: JPEG and BMP files
// come in, photos go out as JPEG; every picture is written through the atomic save.
namespace PhotoFile {

// Pictures with more pixels than this are refused before they are decoded.
inline constexpr qint64 maxPixels = 40'000'000;

// The picture in the regular file at `path`; a null image when the file is missing, is not
// a JPEG or BMP picture, is cut short, has a header that does not give its size, or declares
// more than `maxPixels` pixels. The size is taken from the header before any decoding.
// With `fitInto`, a larger picture is decoded straight at the size that fits it with its
// proportions kept, so a very large photo shown small costs no more than its shown pixels.
QImage load(const QString& path, const QSize& fitInto = {});

// Writes `image` at its own size in `format` ("jpeg", "bmp") at `path`, creating missing
// parent folders and replacing any file of that name only with a complete new one. False
// when nothing was written.
bool save(const QImage& image, const QString& path, const char* format, int quality = -1);

// save() as a JPEG photo.
bool saveJpeg(const QImage& image, const QString& path);

// `chosen` with ".jpg" added when its file name has no extension.
QString withJpegSuffix(const QString& chosen);

} // namespace PhotoFile
