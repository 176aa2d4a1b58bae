/*
 * Scrambles the password into hex and back, and keeps it in an INI file in the data folder.
 * CriptaPassword and DecriptaPassword walk the text with the same key sequence, each step fed by
 * the scrambled byte, so decoding must start from the first pair and run in order. write checks
 * canStore before scrambling, and read decodes whatever value the INI file holds.
 */
#include "app/PasswordStore.h"

#include "common/DataFolder.h"
#include "common/IniFile.h"

#include <QtGlobal>

namespace {

constexpr quint16 kStartKey = 4729;
constexpr quint16 kMultiplier = 40213;
constexpr quint16 kAddend = 30586;

// Computed in 32 unsigned bits (16-bit operands would be promoted to int, whose product
// overflows); the low 16 bits are the same as with wrapping 16-bit arithmetic.
quint16 nextKey(quint16 key, quint8 scrambled)
{
    const quint32 sum = quint32(scrambled) + key;
    return quint16(sum * kMultiplier + kAddend);
}

int hexValue(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

const QString kSection = QStringLiteral("Accesso");
const QString kKey = QStringLiteral("Valore");

} // namespace

QString CriptaPassword(const QString& clear)
{
    static const char digits[] = "0123456789ABCDEF";
    QString hex;
    hex.reserve(clear.size() * 2);
    quint16 key = kStartKey;
    for (QChar ch : clear) {
        // Only the low byte of each character is kept, which is why canStore accepts codes up to
        // 255 only.
        const auto scrambled = quint8((ch.unicode() & 0xFF) ^ (key >> 8));
        hex += QLatin1Char(digits[scrambled >> 4]);
        hex += QLatin1Char(digits[scrambled & 0xF]);
        key = nextKey(key, scrambled);
    }
    return hex;
}

std::optional<QString> DecriptaPassword(const QString& hex)
{
    QString clear;
    quint16 key = kStartKey;
    // An empty string decodes to an empty password.
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int high = hexValue(hex[i]);
        const int low = hexValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        const auto scrambled = quint8(high * 16 + low);
        clear += QChar(char16_t(scrambled ^ (key >> 8)));
        // The key advances on the scrambled byte, not the clear one, so it follows the same
        // sequence CriptaPassword produced.
        key = nextKey(key, scrambled);
    }
    return clear;
}

namespace PasswordStore {

QString path()
{
    return DataFolder::filePath(QStringLiteral("unins000.dll"));
}

std::optional<QString> read()
{
    const IniFile store(path());
    if (!store.readable())
        return std::nullopt;
    return DecriptaPassword(store.value(kSection, kKey));
}

bool canStore(const QString& clear)
{
    // Wider characters would lose their high byte in CriptaPassword and come back different.
    return clear.size() <= 255 &&
           std::all_of(clear.begin(), clear.end(), [](QChar ch) { return ch.unicode() <= 0xFF; });
}

bool write(const QString& clear)
{
    return canStore(clear) && IniFile::write(path(), kSection, kKey, CriptaPassword(clear));
}

} // namespace PasswordStore
