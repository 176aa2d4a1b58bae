#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the single-byte code page of every text the program keeps on disk.
// Bytes without a defined letter (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control
// characters of the same value, as Windows does, so that every byte round-trips.
namespace Cp1252 {

QString decode(const char* bytes, qsizetype length);
inline QString decode(const QByteArray& bytes) { return decode(bytes.constData(), bytes.size()); }

// The byte for a character, or -1 when the code page lacks it.
int byteFor(char32_t ch);

// Characters the code page lacks become '?'; *lossless (when given) tells whether any did.
QByteArray encode(QStringView text, bool* lossless = nullptr);

} // namespace Cp1252
