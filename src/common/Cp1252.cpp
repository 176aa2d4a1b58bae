/*
 * Converts between Windows-1252 bytes and Qt strings through a 32-entry table for the bytes 0x80
 * to 0x9F; every other byte equals the code point of the same value. Decoding indexes the table
 * directly, while encoding searches it for the character.
 */
#include "common/Cp1252.h"

#include <array>

namespace {

// Characters of the bytes 0x80 to 0x9F; the other bytes equal their Latin-1 characters.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

namespace Cp1252 {

QString decode(const char* bytes, qsizetype length)
{
    QString text(length, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Each byte yields exactly one UTF-16 unit, so the string allocated with `length` units is
        // filled completely.
        out[i] = (b >= 0x80 && b <= 0x9F) ? kHighControls[b - 0x80] : char16_t(b);
    }
    return text;
}

int byteFor(char32_t ch)
{
    // ASCII and 0xA0 to 0xFF map straight through; any other character is looked up linearly in
    // the table.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return int(ch);
    for (int i = 0; i < int(kHighControls.size()); ++i) {
        if (kHighControls[i] == ch)
            return 0x80 + i;
    }
    return -1;
}

QByteArray encode(QStringView text, bool* lossless)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    bool allKept = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t ch = text[i].unicode();
        // A surrogate pair is joined first, so a character outside the basic plane becomes one '?'
        // rather than two; a lone surrogate is not in the table and becomes '?'.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ch = QChar::surrogateToUcs4(text[i], text[i + 1]), ++i;
        const int b = byteFor(ch);
        allKept = allKept && b >= 0;
        bytes.append(b >= 0 ? char(b) : '?');
    }
    if (lossless)
        *lossless = allKept;
    return bytes;
}

} // namespace Cp1252
