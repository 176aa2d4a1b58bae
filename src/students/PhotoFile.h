#pragma once

#include <QImage>
#include <QString>

// Reading and writing the pictures of the student photos: any picture Qt reads (JPEG and
// BMP above all) comes in; photos go out as JPEG.
namespace PhotoFile {

// Pictures with more pixels than this are refused before they are decoded.
inline constexpr qint64 maxPixels = 40'000'000;

// The picture in the file at `path`; a null image when the file is missing, is not a
// readable picture, is cut short, or declares more than `maxPixels` pixels.
QImage load(const QString& path);

// Writes `image` at its own size as a JPEG file at `path`, creating missing parent folders
// and replacing any file of that name. False when nothing could be written.
bool saveJpeg(const QImage& image, const QString& path);

// `chosen` with ".jpg" added when its file name has no extension.
QString withJpegSuffix(const QString& chosen);

} // namespace PhotoFile
