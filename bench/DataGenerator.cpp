/*
 * Writes a synthetic student archive and a yearly receipt archive. Each record is built by its own
 * Rng, seeded from the options' seed, the record kind and the record's position, so any record can
 * be rebuilt alone. student() and receipt() draw fields from the fixed tables, and receipt()
 * rebuilds a student record to name its payer. writeArchive encodes records through each record
 * type's layout into large blocks. generate must set the data folder before writing, because both
 * writers take their paths from the current data folder.
 */
#include "DataGenerator.h"

#include "common/DataFolder.h"
#include "common/FixedRecordFile.h"
#include "common/Regional.h"
#include "receipts/ReceiptArchive.h"
#include "students/StudentArchive.h"

#include <QDate>
#include <QFile>
#include <QStringList>

#include <cstddef>

namespace {

// splitmix64: small, fast and the same on every platform and compiler.
quint64 mix(quint64 z)
{
    // Unsigned arithmetic wraps by definition, so the multiplications give the same 64 bits on
    // every compiler.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Holds a 64-bit counter; each draw advances the counter by a fixed step and returns it mixed, so
// the sequence depends only on the starting state.
class Rng
{
public:
    // One independent stream per (seed, kind of record, position).
    Rng(quint64 seed, quint64 kind, qint64 position)
        : m_state(mix(seed ^ mix(kind * 0x9E3779B97F4A7C15ull + quint64(position))))
    {
    }

    // The state wraps around on overflow; that wrap is well defined for quint64.
    quint64 next() { return mix(m_state += 0x9E3779B97F4A7C15ull); }
    // Returns 0 to n-1 by taking the draw modulo n; n must be positive, because n = 0 would divide
    // by zero.
    int below(int n) { return int(next() % quint64(n)); }
    // Both ends are included: between(16, 17) is 16 + below(2), so 16 or 17.
    int between(int low, int high) { return low + below(high - low + 1); }
    // True for 0 to p-1 out of 100 values; percent(70) is true for 70 of them.
    bool percent(int p) { return below(100) < p; }
    // N comes from the array's type, so a table can grow without a separate count to keep in step.
    template <class T, std::size_t N> const T& pick(const T (&items)[N])
    {
        return items[below(int(N))];
    }
    // Each digit is a separate draw, so the text can start with zero; digits(2) can give "07".
    QString digits(int count)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QChar(u'0' + below(10));
        return text;
    }

private:
    quint64 m_state;
};

// The tables hold UTF-8 byte strings with accented letters, such as "Cantù", which must be decoded
// rather than read as Latin-1.
QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// ---- Tables -------------------------------------------------------------------------------

const char* const kSurnames[] = {
    "Rossi",      "Russo",   "Ferrari",     "Esposito",   "Bianchi",    "Romano",     "Colombo",
    "Ricci",      "Marino",  "Greco",       "Bruno",      "Gallo",      "Conti",      "De Luca",
    "Mancini",    "Costa",   "Giordano",    "Rizzo",      "Lombardi",   "Moretti",    "Barbieri",
    "Fontana",    "Santoro", "Mariani",     "Rinaldi",    "Caruso",     "Ferrara",    "Galli",
    "Martini",    "Leone",   "Longo",       "Gentile",    "Martinelli", "Vitale",     "Lombardo",
    "Serra",      "Coppola", "De Santis",   "D'Angelo",   "Marchetti",  "Parisi",     "Villa",
    "Conte",      "Ferraro", "Ferri",       "Fabbri",     "Bianco",     "Marini",     "Grasso",
    "Valentini",  "Messina", "Sala",        "De Angelis", "Gatti",      "Pellegrini", "Palumbo",
    "Sanna",      "Farina",  "Rossetti",    "Rossini",    "Grossi",     "Cantù",      "Niccolai",
    "Pirandello", "Orrù",    "Mastrangelo", "Di Stefano", "Lo Russo",   "Piras",      "Fumagalli",
};

const char* const kMaleNames[] = {
    "Mario",   "Giuseppe", "Luca",   "Marco",    "Andrea",   "Francesco", "Alessandro",
    "Matteo",  "Lorenzo",  "Davide", "Simone",   "Federico", "Stefano",   "Paolo",
    "Antonio", "Giovanni", "Nicolò", "Gabriele", "Riccardo", "Fabio",     "Salvatore",
};

const char* const kFemaleNames[] = {
    "Giulia",    "Francesca", "Sara",     "Chiara",   "Martina", "Anna",  "Elena",
    "Valentina", "Alessia",   "Federica", "Silvia",   "Laura",   "Maria", "Giorgia",
    "Elisa",     "Noemi",     "Ilaria",   "Beatrice", "Aurora",  "Sofia", "Maria Grazia",
};

// One entry gives the birth or home place: name and province for the text, postal code for the
// address, and code for the last four characters of the fiscal code.
struct City
{
    const char* name;
    const char* province;
    const char* cap;
    const char* code; // cadastral code used by the fiscal code
};

const City kCities[] = {
    {"Roma", "RM", "00184", "H501"},      {"Milano", "MI", "20121", "F205"},
    {"Napoli", "NA", "80133", "F839"},    {"Torino", "TO", "10121", "L219"},
    {"Palermo", "PA", "90133", "G273"},   {"Genova", "GE", "16121", "D969"},
    {"Bologna", "BO", "40121", "A944"},   {"Firenze", "FI", "50123", "D612"},
    {"Bari", "BA", "70121", "A662"},      {"Catania", "CT", "95121", "C351"},
    {"Venezia", "VE", "30121", "L736"},   {"Verona", "VR", "37121", "L781"},
    {"Padova", "PD", "35121", "G224"},    {"Brescia", "BS", "25121", "B157"},
    {"Parma", "PR", "43121", "G337"},     {"Modena", "MO", "41121", "F257"},
    {"Perugia", "PG", "06121", "G478"},   {"Cagliari", "CA", "09121", "B354"},
    {"Forlì", "FC", "47121", "D704"},     {"Cantù", "CO", "22063", "B639"},
    {"Salò", "BS", "25087", "H717"},      {"Pescara", "PE", "65121", "G482"},
    {"Lecce", "LE", "73100", "E506"},     {"Latina", "LT", "04100", "E472"},
    {"Frosinone", "FR", "03100", "D810"}, {"Viterbo", "VT", "01100", "M082"},
};

// Used for births abroad: city and country make the birth place, citizenship fills Cittadinanza,
// and code goes into the fiscal code.
struct Country
{
    const char* name;
    const char* city;
    const char* citizenship;
    const char* code;
};

const Country kCountries[] = {
    {"Romania", "Bucarest", "Rumena", "Z129"},       {"Albania", "Tirana", "Albanese", "Z100"},
    {"Marocco", "Casablanca", "Marocchina", "Z330"}, {"Ucraina", "Kiev", "Ucraina", "Z138"},
    {"Perù", "Lima", "Peruviana", "Z611"},           {"Filippine", "Manila", "Filippina", "Z216"},
};

const char* const kStreets[] = {
    "Via Roma",           "Via Garibaldi",        "Corso Vittorio Emanuele II",
    "Via Mazzini",        "Piazza della Libertà", "Via Dante Alighieri",
    "Viale dei Mille",    "Via Cavour",           "Via San Francesco d'Assisi",
    "Largo Santa Chiara", "Via della Repubblica", "Via Nicolò Tommaseo",
    "Via Pietro Nenni",   "Via Giosuè Carducci",
};

struct Course
{
    const char* name;
    const char* code;
};

const Course kCourses[] = {
    {"Operatore socio sanitario", "OSS"},
    {"Estetista", "EST"},
    {"Acconciatore", "ACC"},
    {"Assistente di studio odontoiatrico", "ASO"},
    {"Operatore socio assistenziale", "OSA"},
    {"Addetto all'assistenza di base", "ADB"},
    {"Operatore dell'infanzia", "OPI"},
};

const char* const kStudies[] = {
    "Licenza media",
    "Diploma di maturità",
    "Diploma di istituto professionale",
    "Qualifica professionale triennale",
    "Laurea in Scienze dell'educazione",
    "Titolo di studio estero con dichiarazione di valore",
};

const char* const kLanguages[] = {
    "Italiano",         "Italiano, Inglese",         "Inglese, Francese",    "Inglese, Spagnolo",
    "Rumeno, Italiano", "Arabo, Francese, Italiano", "Inglese (livello B1)",
};

const char* const kMailDomains[] = {"libero.it",  "gmail.com",  "alice.it", "virgilio.it",
                                    "hotmail.it", "tiscali.it", "yahoo.it"};

const char* const kMobilePrefixes[] = {"333", "334", "335", "338", "339", "347",
                                       "349", "320", "328", "366", "380", "392"};

const char* const kNotes[] = {
    "Frequenza regolare.",
    "Già in possesso di attestato di primo soccorso.",
    "Ha chiesto il riconoscimento dei crediti formativi: è in attesa di risposta.",
    "Tirocinio svolto presso la RSA Santa Rita, più ore del previsto.",
    "Pagamento a rate concordato con la segreteria.",
    "Documenti consegnati in copia, originali da verificare alla prossima lezione.",
    "L’allieva necessita di certificato di frequenza per il datore di lavoro.",
    "Assenza giustificata per malattia, recupero già programmato.",
    "Trasferito da altro ente di formazione: verificare le ore già svolte.",
    "Ottima partecipazione, può fare da tutor ai nuovi iscritti.",
    "Perché il tirocinio sia valido serve la copia firmata del registro.",
    "Città di residenza cambiata: aggiornare anche i dati sulla ricevuta.",
};

const char* const kDocuments[] = {
    "Carta d'identità",      "Codice fiscale",     "Diploma",
    "Permesso di soggiorno", "Certificato medico", "Attestato di qualifica"};

const char* const kExaminers[] = {
    "Dott. Verdi Carlo",      "Prof.ssa Neri Anna",  "Dott.ssa Galli Rita",
    "Prof. Esposito Gennaro", "Dott. Sannino Luigi", "Prof.ssa De Rosa Lucia",
};

// The euro amount and its spelling must match, because receipt() copies both fields from the same
// entry.
struct Fee
{
    int euros;
    const char* words;
};

const Fee kFees[] = {
    {50, "cinquanta"},
    {100, "cento"},
    {120, "centoventi"},
    {150, "centocinquanta"},
    {200, "duecento"},
    {250, "duecentocinquanta"},
    {300, "trecento"},
    {350, "trecentocinquanta"},
    {400, "quattrocento"},
    {450, "quattrocentocinquanta"},
    {500, "cinquecento"},
    {600, "seicento"},
    {750, "settecentocinquanta"},
    {800, "ottocento"},
    {1000, "mille"},
    {1200, "milleduecento"},
    {1500, "millecinquecento"},
    {1800, "milleottocento"},
    {2000, "duemila"},
    {2500, "duemilacinquecento"},
};

const char* const kInstalments[] = {"prima rata",
                                    "seconda rata",
                                    "terza rata",
                                    "saldo",
                                    "acconto",
                                    "quota d'iscrizione",
                                    "materiale didattico e divisa"};

// ---- Helpers ------------------------------------------------------------------------------

// Lower-case letters a to z only, accents dropped: "D'Angelo" -> "dangelo", "Nicolò" -> "nicolo".
QString plainLetters(const QString& text)
{
    // NFD splits an accented letter into its base letter and a combining mark; the mark, like
    // spaces and apostrophes, falls outside a-z and is dropped. For example, "De Luca" becomes
    // "deluca".
    QString plain;
    for (QChar ch : text.normalized(QString::NormalizationForm_D)) {
        const QChar lower = ch.toLower();
        if (lower >= u'a' && lower <= u'z')
            plain += lower;
    }
    return plain;
}

// The three letters a fiscal code takes from a surname or a name.
QString fiscalLetters(const QString& word, bool isName)
{
    // Splits the letters into consonants and vowels in order. "Rossi" gives consonants RSS and
    // vowels OI, so the result is "RSS"; "Sala" gives SL plus A, so "SLA".
    QString consonants, vowels;
    for (QChar ch : plainLetters(word).toUpper())
        (QStringLiteral("AEIOU").contains(ch) ? vowels : consonants) += ch;
    // A name with four or more consonants skips the second one: "Giuseppe" has consonants GSPP, so
    // the result is "GPP". A surname keeps its first three consonants.
    if (isName && consonants.size() >= 4)
        return QString(consonants[0]) + consonants[2] + consonants[3];
    // Vowels fill in after the consonants, and X pads words with fewer than three letters:
    // "Ilaria" gives "LRI".
    return (consonants + vowels + QStringLiteral("XXX")).left(3);
}

QString fiscalCode(const QString& surname, const QString& name, const QDate& born, bool female,
                   const char* placeCode)
{
    // Indexed by month - 1: September is kMonths[8], which is 'P'.
    static const char kMonths[] = "ABCDEHLMPRST";
    // Builds 15 characters: 3 surname letters, 3 name letters, 2 year digits, 1 month letter, 2
    // day digits and the 4-character place code. Women's days are raised by 40, so a woman born on
    // the 5th gets "45".
    QString code = fiscalLetters(surname, false) + fiscalLetters(name, true) +
                   QStringLiteral("%1").arg(born.year() % 100, 2, 10, QChar(u'0')) +
                   QChar(kMonths[born.month() - 1]) +
                   QStringLiteral("%1").arg(born.day() + (female ? 40 : 0), 2, 10, QChar(u'0')) +
                   QLatin1String(placeCode);
    // Check letter: characters in odd places (1st, 3rd...) weigh by this table, the others
    // by their plain value; indices are 0-9 for digits and 10-35 for A-Z.
    static const int kOdd[36] = {1,  0, 5, 7,  9,  13, 15, 17, 19, 21, 1,  0,
                                 5,  7, 9, 13, 15, 17, 19, 21, 2,  4,  18, 20,
                                 11, 3, 6, 8,  12, 14, 16, 10, 22, 25, 24, 23};
    // Index i is 0-based, so even i means the 1st, 3rd and later characters, which go through
    // kOdd. At other places a digit counts as its value and a letter as its alphabet position from
    // A = 0: 'S' is index 28 and counts 18.
    int sum = 0;
    for (int i = 0; i < code.size(); ++i) {
        const char16_t ch = code[i].unicode();
        const int index = ch <= u'9' ? ch - u'0' : 10 + (ch - u'A');
        sum += (i % 2 == 0) ? kOdd[index] : (index >= 10 ? index - 10 : index);
    }
    // The sum modulo 26 picks the letter: a sum of 52 gives 'A'.
    return code + QChar(u'A' + sum % 26);
}

// `count` different items of a table, in table order from a random start, joined.
template <std::size_t N>
QString joinedPicks(Rng& rng, const char* const (&items)[N], int count, const QString& separator)
{
    // Takes consecutive entries from a random start, wrapping round the table. With 6 examiners, 3
    // picks starting at 4 take entries 4, 5 and 0. The entries differ only while count is at most
    // N.
    const int first = rng.below(int(N));
    QStringList picked;
    for (int i = 0; i < count; ++i)
        picked << utf8(items[(first + i) % N]);
    return picked.join(separator);
}

// Writes the records make(1)..make(count) to `path`, replacing the file, in large blocks.
// The record buffer is reused, so the bytes after a field's text keep an earlier record's
// bytes, as they do in archives whose records were written over one another for years.
template <class Record, class Make>
void writeArchive(const QString& path, qint64 count, Make&& make)
{
    QFile file(path);
    // Truncate empties any existing file, so a smaller count never leaves old records behind.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ArchiveError(
            QStringLiteral("cannot write %1: %2").arg(path, file.errorString()).toStdString());
    // The block is flushed once it reaches 4 MiB (4 << 20 bytes). The reserve leaves one record's
    // room beyond that, so the append that crosses the limit fits in the reserved space.
    constexpr qsizetype kBlockBytes = 4 << 20;
    QByteArray block;
    block.reserve(kBlockBytes + Record::layout.size());
    // Sized to one record of the layout; encode writes each new record into this same buffer.
    QByteArray record(Record::layout.size(), '\0');
    for (qint64 n = 1; n <= count; ++n) {
        Record::layout.encode(make(n), record);
        block.append(record);
        // The last record always triggers a write, so a final partial block is not lost. With
        // count 0 the loop never runs and the file stays empty.
        if (block.size() >= kBlockBytes || n == count) {
            if (file.write(block) != block.size())
                throw ArchiveError(QStringLiteral("cannot write %1: %2")
                                       .arg(path, file.errorString())
                                       .toStdString());
            block.resize(0);
        }
    }
    if (!file.flush())
        throw ArchiveError(QStringLiteral("cannot write %1").arg(path).toStdString());
}

} // namespace

// Uses stream kind 1. The order of the rng calls decides every field, so adding, removing or
// reordering a draw changes all later fields of every student generated from the same seed.
StudentRecord DataGenerator::student(qint64 n) const
{
    Rng rng(m_options.seed, 1, n);
    StudentRecord s;

    const bool female = rng.percent(70);
    const QString surname = utf8(rng.pick(kSurnames));
    const QString name = utf8(female ? rng.pick(kFemaleNames) : rng.pick(kMaleNames));
    s.Studente = surname + u' ' + name;
    s.Sesso = female ? QStringLiteral("F") : QStringLiteral("M");

    // The class starts between five years before options.year and options.year itself; the course
    // starts up to 59 days after 15 September.
    const int classYear = m_options.year - rng.below(6);
    const QDate start = QDate(classYear, 9, 15).addDays(rng.below(60));
    // 15% of students are 16 or 17 years old; the rest are 18 to 58.
    const int age = rng.percent(15) ? rng.between(16, 17) : rng.between(18, 58);
    // A birthday within the year: 1 January of (classYear - age) plus 0 to 364 days. With
    // classYear 2022 and age 30, that is a day in 1992.
    const QDate born = QDate(classYear - age, 1, 1).addDays(rng.below(365));
    s.DataNasc = Regional::formatDate(born);

    const char* placeCode;
    // 12% are born abroad; their citizenship and fiscal-code place come from the country, and the
    // rest are Italian with a city code.
    if (rng.percent(12)) {
        const Country& country = rng.pick(kCountries);
        s.Cittadinanza = utf8(country.citizenship);
        s.LuogoNasc = utf8(country.city) + QStringLiteral(" (") + utf8(country.name) + u')';
        placeCode = country.code;
    } else {
        const City& place = rng.pick(kCities);
        s.Cittadinanza = QStringLiteral("Italiana");
        s.LuogoNasc = utf8(place.name) + QStringLiteral(" (") + utf8(place.province) + u')';
        placeCode = place.code;
    }

    // The home city is drawn separately from the birth place, so the two usually differ.
    const City& home = rng.pick(kCities);
    s.Indirizzo =
        utf8(rng.pick(kStreets)) + QStringLiteral(", ") + QString::number(rng.between(1, 180));
    if (rng.percent(20))
        s.Indirizzo += QStringLiteral(" - scala B, interno ") + QString::number(rng.between(1, 30));
    s.Citta = utf8(home.name);
    s.Cap = utf8(home.cap);
    s.Nazione = QStringLiteral("Italia");
    s.CodFisc = fiscalCode(surname, name, born, female, placeCode);

    // The marriage draw happens only when age is at least 25, so records draw different numbers of
    // values. That is fine, because each record has its own stream.
    const bool married = age >= 25 && rng.percent(55);
    s.Civile = married ? (female ? QStringLiteral("Coniugata") : QStringLiteral("Coniugato"))
                       : (female ? QStringLiteral("Nubile") : QStringLiteral("Celibe"));
    // Minors get a parent's name, with the student's surname and a male first name.
    if (age < 18)
        s.Esercente = surname + u' ' + utf8(rng.pick(kMaleNames)) + QStringLiteral(", padre");

    s.Studio = utf8(rng.pick(kStudies));
    s.Lingue = utf8(rng.pick(kLanguages));
    // Accents and spaces are stripped before building the address: "Maria Grazia D'Angelo" gives
    // "mariagrazia.dangelo" plus two digits.
    s.Email = plainLetters(name) + u'.' + plainLetters(surname) + rng.digits(2) + u'@' +
              utf8(rng.pick(kMailDomains));
    if (rng.percent(40))
        s.Tel = QStringLiteral("0") + rng.digits(rng.between(1, 3)) + u' ' + rng.digits(6);
    s.Cel = utf8(rng.pick(kMobilePrefixes)) + u' ' + rng.digits(7);

    const Course& course = rng.pick(kCourses);
    s.Corso = utf8(course.name);
    // Course code, start year and a section from A to C, such as "OSS 2023/B".
    s.Classe =
        utf8(course.code) + u' ' + QString::number(classYear) + u'/' + QChar(u'A' + rng.below(3));
    const QDate end = start.addDays(rng.between(280, 340));
    s.Inizio = Regional::formatDate(start);
    s.Fine = Regional::formatDate(end);

    int hours = 0;
    QString days;
    // Zero to three absences, each of 1 to 5 hours on a day up to 249 days after the start. Their
    // hours add up to the total that heads Assenze.
    for (int absences = rng.below(4); absences > 0; --absences) {
        const int lost = rng.between(1, 5);
        hours += lost;
        days += QStringLiteral("; %1 (%2)")
                    .arg(Regional::formatDate(start.addDays(rng.below(250))),
                         lost == 1 ? QStringLiteral("1 ora") : QStringLiteral("%1 ore").arg(lost));
    }
    if (hours > 0)
        s.Assenze = QStringLiteral("Totale %1 ore").arg(hours) + days;

    // Only courses that ended before options.year get an examining board, an exam date 10 to 40
    // days after the end, and a result.
    if (end.year() < m_options.year) {
        s.Commissione =
            QStringLiteral("Presidente ") + joinedPicks(rng, kExaminers, 3, QStringLiteral("; "));
        s.DataEsame = Regional::formatDate(end.addDays(rng.between(10, 40)));
        const bool passed = rng.percent(90);
        s.Esito = passed ? (female ? QStringLiteral("Idonea") : QStringLiteral("Idoneo"))
                         : (female ? QStringLiteral("Non idonea") : QStringLiteral("Non idoneo"));
    }

    if (rng.percent(60))
        s.Note = joinedPicks(rng, kNotes, rng.between(1, 3), QStringLiteral(" "));

    // Member pointers let the loop fill the first `documents` file/description pairs by index;
    // documents is at most 3, which stays within the three pairs.
    QString StudentRecord::*const files[] = {&StudentRecord::File01, &StudentRecord::File02,
                                             &StudentRecord::File03};
    QString StudentRecord::*const descriptions[] = {&StudentRecord::Desc01, &StudentRecord::Desc02,
                                                    &StudentRecord::Desc03};
    const int documents = rng.below(4);
    for (int i = 0; i < documents; ++i) {
        const QString document = utf8(rng.pick(kDocuments));
        // Documents are picked with replacement, so two entries of one student can name the same
        // document and the same path.
        s.*files[i] = QStringLiteral("C:\\Orvanta\\Documenti\\") + s.CodFisc + u'_' +
                      plainLetters(document) + QStringLiteral(".pdf");
        s.*descriptions[i] = document + QStringLiteral(" di ") + s.Studente;
    }
    return s;
}

ReceiptRecord DataGenerator::receipt(qint64 n) const
{
    // Stream kind 2 keeps a receipt's draws apart from those of the student with the same number.
    Rng rng(m_options.seed, 2, n);
    ReceiptRecord r;

    // Dates are spread evenly from 2 January to 31 December using integer division. In 2024 the
    // span is 364 days, so with 20000 receipts the first falls on 2 January and the last 363 days
    // later. The max(1, ...) avoids dividing by zero when receipts is 0.
    const QDate first(m_options.year, 1, 2);
    const qint64 days = first.daysTo(QDate(m_options.year, 12, 31));
    r.NumRic = QString::number(n);
    r.Data = Regional::formatDate(
        first.addDays((n - 1) * days / std::max<qint64>(1, m_options.receipts)));

    const Fee& fee = rng.pick(kFees);
    // One receipt in ten is for a sum plus 50 cents; the cents field holds digits, and those
    // digits are also copied as the cents-in-words text.
    const bool half = rng.percent(10);
    r.Importo = QString::number(fee.euros);
    r.Cents = half ? QStringLiteral("50") : QStringLiteral("00");
    r.ImpLettere = utf8(fee.words);
    r.CentLettere = r.Cents;
    // Whole amount with a comma, for example "150,00" or "150,50".
    r.Intero = r.Importo + u',' + r.Cents;

    r.Ricevente01 = QStringLiteral("Istituto di Formazione Orvanta S.r.l.");
    r.Ricevente02 = QStringLiteral("Via dei Mille, 24 - 00185 Roma");
    r.Ricevente03 = QStringLiteral("Tel. 06 4451234 - segreteria@orvanta.it");
    r.Ricevente04 = QStringLiteral("P. IVA 01234567897");

    // Picks a student number from 1 to the option's count and rebuilds that student, which is the
    // same record the archive holds at that position. The max(1, ...) keeps the modulo from
    // dividing by zero.
    const quint64 students = quint64(std::max<qint64>(1, m_options.students));
    const StudentRecord payer = student(1 + qint64(rng.next() % students));
    r.Pagatore01 = payer.Studente + QStringLiteral(" - ") + payer.CodFisc;
    r.Pagatore02 = payer.Indirizzo + QStringLiteral(" - ") + payer.Cap + u' ' + payer.Citta;

    // Ten outcomes: 0 to 5 give enrolment (60%), 6 to 8 an instalment (30%), and 9 the final exam
    // (10%).
    const int kind = rng.below(10);
    r.Causale01 = (kind < 6   ? QStringLiteral("Iscrizione corso ")
                   : kind < 9 ? QStringLiteral("Rata corso ")
                              : QStringLiteral("Esame finale corso ")) +
                  payer.Corso;
    r.Causale02 = QStringLiteral("Classe ") + payer.Classe + QStringLiteral(" - ") +
                  utf8(rng.pick(kInstalments));
    return r;
}

void DataGenerator::generate(const QString& folder) const
{
    // Must come first, because both writers take their file paths from the current data folder.
    DataFolder::setPath(folder);
    writeStudents();
    writeReceipts();
}

void DataGenerator::writeStudents() const
{
    writeArchive<StudentRecord>(StudentArchive::path(), m_options.students,
                                [this](qint64 n) { return student(n); });
}

void DataGenerator::writeReceipts() const
{
    writeArchive<ReceiptRecord>(ReceiptArchive::pathForYear(QString::number(m_options.year)),
                                m_options.receipts, [this](qint64 n) { return receipt(n); });
}
