#pragma once

#include <QStringView>
#include <QtNumeric>

#include <algorithm>
#include <compare>
#include <optional>

// The program's currency type: a signed fixed-point amount of euros with four decimal
// places, held as a whole number of ten-thousandths.
struct Currency
{
    static constexpr qint64 scale = 10000;

    qint64 tenThousandths = 0;

    static constexpr Currency fromEuros(qint64 euros) { return Currency{euros * scale}; }

    // The text of an amount box: digits with an optional decimal comma and at most four
    // decimals ("00150", "150", "12,50"), an optional leading '-', blanks around it.
    // nullopt for an empty text, any other character, more than four decimals or an amount
    // beyond the range.
    static std::optional<Currency> parse(QStringView text);

    friend constexpr auto operator<=>(Currency, Currency) = default;
};

inline std::optional<Currency> Currency::parse(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative)
        text = text.mid(1);

    qint64 value = 0;
    int digits = 0;
    int decimals = -1; // -1 until the comma is met
    for (const QChar ch : text) {
        if (ch == u',' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (ch < u'0' || ch > u'9' || decimals == 4)
            return std::nullopt;
        if (qMulOverflow(value, qint64(10), &value) ||
            qAddOverflow(value, qint64(ch.unicode() - u'0'), &value))
            return std::nullopt;
        ++digits;
        if (decimals >= 0)
            ++decimals;
    }
    if (digits == 0)
        return std::nullopt;

    // Bring the value to four decimals.
    for (int i = std::max(decimals, 0); i < 4; ++i) {
        if (qMulOverflow(value, qint64(10), &value))
            return std::nullopt;
    }
    return Currency{negative ? -value : value};
}
