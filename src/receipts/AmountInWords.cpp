#include "receipts/AmountInWords.h"

#include <array>

namespace {

constexpr std::array<const char*, 10> kUnits = {
    "", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove",
};
constexpr std::array<const char*, 10> kTeens = {
    "dieci",    "undici", "dodici",      "tredici",  "quattordici",
    "quindici", "sedici", "diciassette", "diciotto", "diciannove",
};
// By tens digit 2 to 9; entries 0 and 1 are unused.
constexpr std::array<const char*, 10> kTens = {
    "",          "",         "venti",    "trenta",  "quaranta",
    "cinquanta", "sessanta", "settanta", "ottanta", "novanta",
};
// The tens word joined with "uno", which alone drops the tens word's final vowel.
constexpr std::array<const char*, 10> kTensWithUno = {
    "",           "",           "ventuno",   "trentuno",  "quarantuno", "cinquantuno",
    "sessantuno", "settantuno", "ottantuno", "novantuno",
};
constexpr std::array<const char*, 10> kHundreds = {
    "",         "cento",      "duecento",  "trecento",  "quattrocento", "cinquecento",
    "seicento", "settecento", "ottocento", "novecento",
};

struct GroupWords
{
    const char* one;    // the group equal to 1, standing alone ("mille")
    const char* suffix; // joined after the group's own words ("mila")
};

// Thousands, millions and thousands of millions; higher groups are not written.
constexpr std::array<GroupWords, 3> kGroups = {{
    {"mille", "mila"},
    {"unmilione", "milioni"},
    {"unmiliardo", "miliardi"},
}};

} // namespace

QString NumeroInLettere(int n)
{
    if (n < 0 || n > 999)
        return {};
    const int h = n / 100;
    const int t = n / 10 % 10;
    const int u = n % 10;

    QString w;
    if (t == 0)
        w = QLatin1String(kUnits[u]);
    else if (t == 1)
        w = QLatin1String(kTeens[u]);
    else if (u == 1)
        w = QLatin1String(kTensWithUno[t]);
    else
        w = QLatin1String(kTens[t]) + QLatin1String(kUnits[u]);
    return QLatin1String(kHundreds[h]) + w;
}

QString ImportoInLettere(Currency amount)
{
    const bool negative = amount.tenThousandths < 0;
    // Magnitude in unsigned arithmetic, so that the most negative amount negates too.
    const quint64 magnitude =
        negative ? 0 - quint64(amount.tenThousandths) : quint64(amount.tenThousandths);
    quint64 euros = magnitude / Currency::scale;

    // Cents: the four decimals rounded to two, a half going to the even neighbour.
    const quint64 fraction = magnitude % Currency::scale;
    int cents = int(fraction / 100);
    const int rest = int(fraction % 100);
    if (rest > 50 || (rest == 50 && cents % 2 == 1))
        ++cents;

    QString words;
    if (euros == 0) {
        words = QStringLiteral("zero");
    } else {
        words = NumeroInLettere(int(euros % 1000));
        euros /= 1000;
        for (const GroupWords& group : kGroups) {
            if (euros == 0)
                break;
            const QString x = NumeroInLettere(int(euros % 1000));
            if (x == u"uno")
                words.prepend(QLatin1String(group.one));
            else if (!x.isEmpty())
                words.prepend(x + QLatin1String(group.suffix));
            euros /= 1000;
        }
    }

    if (cents != 0)
        words += QStringLiteral(" e ") + NumeroInLettere(cents) + QStringLiteral(" centesimi");
    if (negative)
        words.prepend(QStringLiteral("- "));
    // Every word is plain ASCII, so this only turns a-z into A-Z.
    return words.toUpper();
}
