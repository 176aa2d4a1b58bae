/*
 * Reads and writes the length-prefixed text fields of records. It trims at both ends and converts
 * between Windows-1252 bytes and QString.
 */
#include "common/TextField.h"

#include "common/Cp1252.h"

#include <QByteArrayView>
#include <algorithm>
#include <cstring>

namespace TextField {

QString trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    // Characters up to U+0020 are removed, matching the byte trimming that read applies.
    return text.sliced(begin, end - begin).toString();
}

QByteArrayView rawText(const char* field, int capacity)
{
    // A length byte of 200 in a 30-byte field reads 30 bytes.
    const int length = std::min<int>(static_cast<unsigned char>(field[0]), capacity);
    return QByteArrayView(field + 1, length);
}

QString read(const char* field, int capacity)
{
    // Bytes up to the blank decode to the same characters, so trimming the bytes first
    // gives the trimmed text with one conversion.
    QByteArrayView raw = rawText(field, capacity);
    while (!raw.isEmpty() && static_cast<unsigned char>(raw.front()) <= ' ')
        raw = raw.sliced(1);
    while (!raw.isEmpty() && static_cast<unsigned char>(raw.back()) <= ' ')
        raw.chop(1);
    return Cp1252::decode(raw.data(), raw.size());
}

void write(char* field, int capacity, QStringView text)
{
    // The text is trimmed before encoding and then cut to the capacity, so the length byte never
    // exceeds the capacity.
    QByteArray bytes = Cp1252::encode(trimmed(text));
    if (bytes.size() > capacity)
        bytes.truncate(capacity);
    field[0] = char(bytes.size());
    std::memcpy(field + 1, bytes.constData(), size_t(bytes.size()));
}

} // namespace TextField
