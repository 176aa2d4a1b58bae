/*
 * Checks the two Italian identifiers by recomputing their check characters, and maps a VAT
 * number's office code to a town. The fiscal code goes through fiscalCodeIndex and the
 * odd-position table, summed modulo 26. The VAT number adds its digits alternately plain and
 * doubled, summed modulo 10. The office lookup is a linear scan of a fixed table and needs no
 * earlier call.
 */
#include "checks/IdentifierChecks.h"

#include "common/AsciiCase.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Index of a fiscal-code character in both conversion tables: 0-9 for the digits and 0-25
// for the letters A-Z (a digit counts as the letter of the same index); nullopt otherwise.
std::optional<int> fiscalCodeIndex(QChar ch)
{
    // Comparing UTF-16 code units keeps letters outside plain ASCII, such as accented ones, out of
    // both ranges.
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    return std::nullopt;
}

// Values of the characters at odd positions (1, 3, ..., 15), by index. At even positions
// a character is worth its index.
constexpr std::array<int, 26> kOddValues = {
    1,  0,  5,  7,  9,  13, 15, 17, 19, 21, // A-J (and 0-9)
    2,  4,  18, 20, 11, 3,  6,  8,  12, 14, // K-T
    16, 10, 22, 25, 24, 23,                 // U-Z
};

// Used with std::all_of, so one non-digit such as a space or a sign makes the whole number
// Invalid.
bool isAsciiDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// Both members view string literals in the static table, so a lookup compares without building
// strings.
struct VatOffice
{
    QStringView code;
    QStringView town;
};

// Provincial VAT offices by the code in digits 8 to 10 of a VAT number, in code order.
// 120 and 121 repeat the towns of 101 and 102.
constexpr std::array<VatOffice, 104> kVatOffices = {{
    {u"001", u"Torino"},
    {u"002", u"Vercelli"},
    {u"003", u"Novara"},
    {u"004", u"Cuneo"},
    {u"005", u"Asti"},
    {u"006", u"Alessandria"},
    {u"007", u"Aosta"},
    {u"008", u"Imperia"},
    {u"009", u"Savona"},
    {u"010", u"Genova 1"},
    {u"011", u"La Spezia"},
    {u"012", u"Varese"},
    {u"013", u"Como"},
    {u"014", u"Sondrio"},
    {u"015", u"Milano 1"},
    {u"016", u"Bergamo"},
    {u"017", u"Brescia 1"},
    {u"018", u"Pavia"},
    {u"019", u"Cremona"},
    {u"020", u"Mantova"},
    {u"021", u"Bolzano"},
    {u"022", u"Trento"},
    {u"023", u"Verona"},
    {u"024", u"Vicenza"},
    {u"025", u"Belluno"},
    {u"026", u"Treviso"},
    {u"027", u"Venezia"},
    {u"028", u"Padova"},
    {u"029", u"Rovigo"},
    {u"030", u"Udine"},
    {u"031", u"Gorizia"},
    {u"032", u"Trieste"},
    {u"033", u"Piacenza"},
    {u"034", u"Parma"},
    {u"035", u"Reggio Emilia"},
    {u"036", u"Modena"},
    {u"037", u"Bologna 1"},
    {u"038", u"Ferrara"},
    {u"039", u"Ravenna"},
    {u"040", u"Forlì"},
    {u"041", u"Pesaro"},
    {u"042", u"Ancona"},
    {u"043", u"Macerata"},
    {u"044", u"Ascoli Piceno"},
    {u"045", u"Massa Carrara"},
    {u"046", u"Lucca"},
    {u"047", u"Pistoia"},
    {u"048", u"Firenze 1"},
    {u"049", u"Livorno"},
    {u"050", u"Pisa"},
    {u"051", u"Arezzo"},
    {u"052", u"Siena"},
    {u"053", u"Grosseto"},
    {u"054", u"Perugia"},
    {u"055", u"Terni"},
    {u"056", u"Viterbo"},
    {u"057", u"Rieti"},
    {u"058", u"Roma 1"},
    {u"059", u"Latina"},
    {u"060", u"Frosinone"},
    {u"061", u"Caserta"},
    {u"062", u"Benevento"},
    {u"063", u"Napoli 1"},
    {u"064", u"Avellino"},
    {u"065", u"Salerno"},
    {u"066", u"Aquila"},
    {u"067", u"Teramo"},
    {u"068", u"Pescara"},
    {u"069", u"Chieti"},
    {u"070", u"Campobasso"},
    {u"071", u"Foggia"},
    {u"072", u"Bari"},
    {u"073", u"Taranto"},
    {u"074", u"Brindisi"},
    {u"075", u"Lecce"},
    {u"076", u"Potenza"},
    {u"077", u"Matera"},
    {u"078", u"Cosenza"},
    {u"079", u"Catanzaro"},
    {u"080", u"Reggio Calabria"},
    {u"081", u"Trapani"},
    {u"082", u"Palermo"},
    {u"083", u"Messina"},
    {u"084", u"Agrigento"},
    {u"085", u"Caltanissetta"},
    {u"086", u"Enna"},
    {u"087", u"Catania"},
    {u"088", u"Ragusa"},
    {u"089", u"Siracusa"},
    {u"090", u"Sassari"},
    {u"091", u"Nuoro"},
    {u"092", u"Cagliari"},
    {u"093", u"Pordenone"},
    {u"094", u"Isernia"},
    {u"095", u"Oristano"},
    {u"096", u"Monza (Milano 2)"},
    {u"097", u"Prato (Firenze 2)"},
    {u"098", u"Brescia 2"},
    {u"099", u"Chiavari (Genova 2)"},
    {u"100", u"Roma 2"},
    {u"101", u"Bologna 2"},
    {u"102", u"Napoli 2"},
    {u"120", u"Bologna 2"},
    {u"121", u"Napoli 2"},
}};

} // namespace

CheckResult checkCodiceFiscale(const QString& code)
{
    // Case is folded before anything else, so lower- and upper-case spellings of a code give the
    // same result.
    const QString s = AsciiCase::upper(code);
    // The length counts UTF-16 code units after folding. Fifteen or seventeen characters report
    // WrongLength before any character is looked at.
    if (s.size() != 16)
        return CheckResult::WrongLength;

    int sum = 0;
    // Only the first 15 characters enter the sum; the 16th is the check letter itself.
    for (int i = 0; i < 15; ++i) {
        const std::optional<int> index = fiscalCodeIndex(s[i]);
        if (!index)
            return CheckResult::Invalid;
        // i is 0-based: even i is an odd position.
        sum += (i % 2 == 0) ? kOddValues[*index] : *index;
    }
    // sum % 26 picks the letter: a sum of 53 leaves 1, giving 'B'. The sum is at most 15 × 25, far
    // from any overflow.
    const QChar checkChar(u'A' + sum % 26);
    // A digit in the last place never equals a letter, so such a code is Invalid.
    return s[15] == checkChar ? CheckResult::Valid : CheckResult::Invalid;
}

CheckResult checkPartitaIva(const QString& number)
{
    // Length is tested before content, so "12345" is WrongLength, while an 11-character text
    // containing a letter is Invalid.
    if (number.size() != 11)
        return CheckResult::WrongLength;
    if (!std::all_of(number.begin(), number.end(), isAsciiDigit))
        return CheckResult::Invalid;

    int sum = 0;
    // Digits at even 0-based index are added as they are. The others are doubled, with 9 taken off
    // past 9: 7 gives 14, then 5.
    for (int i = 0; i < 10; ++i) {
        const int digit = number[i].unicode() - u'0';
        if (i % 2 == 0) {
            sum += digit;
        } else {
            const int doubled = 2 * digit;
            sum += doubled > 9 ? doubled - 9 : doubled;
        }
    }
    // The outer % 10 turns a sum ending in 0 into check digit 0 rather than 10. A sum of 23 needs
    // 7.
    const int checkDigit = (10 - sum % 10) % 10;
    return number[10].unicode() - u'0' == checkDigit ? CheckResult::Valid : CheckResult::Invalid;
}

QString ufficioIva(const QString& officeCode)
{
    // The first entry with an equal code wins. Towns repeat in the table, but each code appears
    // once.
    const auto it =
        std::find_if(kVatOffices.begin(), kVatOffices.end(),
                     [&](const VatOffice& office) { return office.code == officeCode; });
    return it != kVatOffices.end() ? it->town.toString() : QString();
}

QString ufficioIvaOf(const QString& number)
{
    // mid(7, 3) takes 0-based indexes 7 to 9, which are digits 8 to 10. On a shorter text it
    // yields fewer characters, and the lookup returns an empty text.
    return ufficioIva(number.mid(7, 3));
}
