/*
 * Checks the Italian wording of numbers and money amounts, and the reading of amount text into a
 * Currency, which keeps a qint64 count of ten-thousandths of a euro. Each check is data-driven: a
 * _data slot adds named rows of input and expected output, and its paired slot reads the current
 * row with QFETCH and compares the result of NumeroInLettere, ImportoInLettere or Currency::parse.
 * QTEST_APPLESS_MAIN runs the slots without creating a QApplication.
 */
#include "receipts/AmountInWords.h"

#include <QTest>

// Lets QTest::addColumn and QFETCH carry Currency values in data rows.
Q_DECLARE_METATYPE(Currency)

namespace {

// An amount given in cents: 12.50 is cents(1250).
Currency cents(qint64 hundredths)
{
    // Currency counts ten-thousandths, so each cent is 100 of them: cents(1250) gives 125000, that
    // is 12.50.
    return Currency{hundredths * 100};
}

} // namespace

class TstAmountInWords : public QObject
{
    Q_OBJECT

private slots:
    void numeroInLettere_data();
    void numeroInLettere();
    void importoInLettere_data();
    void importoInLettere();
    void centsRoundHalfToEven_data();
    void centsRoundHalfToEven();
    void parse_data();
    void parse();
};

void TstAmountInWords::numeroInLettere_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("words");

    // Zero, and anything outside 1 to 999, is expected to give no words.
    QTest::newRow("0") << 0 << "";
    QTest::newRow("1") << 1 << "uno";
    QTest::newRow("9") << 9 << "nove";
    QTest::newRow("10") << 10 << "dieci";
    QTest::newRow("11") << 11 << "undici";
    QTest::newRow("17") << 17 << "diciassette";
    QTest::newRow("19") << 19 << "diciannove";
    QTest::newRow("20") << 20 << "venti";
    // Before uno the tens drop their last vowel (ventuno, novantuno), but before otto they keep it
    // (ventiotto, trentaotto), and cento keeps its vowel before both.
    QTest::newRow("21") << 21 << "ventuno";
    QTest::newRow("23") << 23 << "ventitre";
    QTest::newRow("28") << 28 << "ventiotto";
    QTest::newRow("38") << 38 << "trentaotto";
    QTest::newRow("91") << 91 << "novantuno";
    QTest::newRow("100") << 100 << "cento";
    QTest::newRow("101") << 101 << "centouno";
    QTest::newRow("108") << 108 << "centootto";
    QTest::newRow("110") << 110 << "centodieci";
    QTest::newRow("111") << 111 << "centoundici";
    QTest::newRow("121") << 121 << "centoventuno";
    QTest::newRow("180") << 180 << "centoottanta";
    QTest::newRow("200") << 200 << "duecento";
    QTest::newRow("999") << 999 << "novecentonovantanove";
    QTest::newRow("below range") << -1 << "";
    QTest::newRow("above range") << 1000 << "";
}

void TstAmountInWords::numeroInLettere()
{
    QFETCH(int, n);
    QFETCH(QString, words);
    QCOMPARE(NumeroInLettere(n), words);
}

void TstAmountInWords::importoInLettere_data()
{
    QTest::addColumn<Currency>("amount");
    QTest::addColumn<QString>("words");

    const auto row = [](qint64 euros, const char* words) {
        QTest::addRow("%lld", euros) << Currency::fromEuros(euros) << QString::fromLatin1(words);
    };
    // Words are uppercase and joined without blanks. A zero amount says ZERO, although
    // NumeroInLettere(0) gives nothing. One thousand is MILLE, but one million and one billion
    // take UN; larger multiples use the plurals MILA, MILIONI and MILIARDI.
    row(0, "ZERO");
    row(1, "UNO");
    row(16, "SEDICI");
    row(21, "VENTUNO");
    row(23, "VENTITRE");
    row(28, "VENTIOTTO");
    row(80, "OTTANTA");
    row(81, "OTTANTUNO");
    row(88, "OTTANTAOTTO");
    row(100, "CENTO");
    row(101, "CENTOUNO");
    row(111, "CENTOUNDICI");
    row(1'000, "MILLE");
    row(1'001, "MILLEUNO");
    row(2'000, "DUEMILA");
    row(21'000, "VENTUNOMILA");
    row(101'000, "CENTOUNOMILA");
    row(1'000'000, "UNMILIONE");
    row(1'000'001, "UNMILIONEUNO");
    row(2'000'001, "DUEMILIONIUNO");
    row(1'500'000, "UNMILIONECINQUECENTOMILA");
    row(99'999'999, "NOVANTANOVEMILIONINOVECENTONOVANTANOVEMILANOVECENTONOVANTANOVE");
    row(1'000'000'000, "UNMILIARDO");
    row(2'001'000'000, "DUEMILIARDIUNMILIONE");
    // A negative amount is its absolute value's words after a minus and one blank.
    row(-5, "- CINQUE");
    // Groups from a million millions upward are left out.
    row(1'234'000'000'005, "DUECENTOTRENTAQUATTROMILIARDICINQUE");
    row(1'000'000'000'000, "");

    // A nonzero fraction follows as " E ", its cents in words, then CENTESIMI. In the minimum row,
    // -922337203685477.5808 euros loses its 922 million millions, and .5808 rounds to 58 cents.
    QTest::newRow("12.50") << cents(1250) << "DODICI E CINQUANTA CENTESIMI";
    QTest::newRow("0.05") << cents(5) << "ZERO E CINQUE CENTESIMI";
    QTest::newRow("1001.21") << cents(1001'21) << "MILLEUNO E VENTUNO CENTESIMI";
    QTest::newRow("-0.05") << cents(-5) << "- ZERO E CINQUE CENTESIMI";
    QTest::newRow("-12.50") << cents(-1250) << "- DODICI E CINQUANTA CENTESIMI";
    // The most negative amount still negates.
    QTest::newRow("minimum")
        << Currency{std::numeric_limits<qint64>::min()}
        << "- TRECENTOTRENTASETTEMILIARDIDUECENTOTREMILIONISEICENTOOTTANTACINQUEMILA"
           "QUATTROCENTOSETTANTASETTE E CINQUANTAOTTO CENTESIMI";
}

void TstAmountInWords::importoInLettere()
{
    QFETCH(Currency, amount);
    QFETCH(QString, words);
    QCOMPARE(ImportoInLettere(amount), words);
}

// The fourth and third decimals round the cents to the nearest, a half to the even neighbour.
void TstAmountInWords::centsRoundHalfToEven_data()
{
    QTest::addColumn<qint64>("tenThousandths");
    QTest::addColumn<QString>("words");

    QTest::newRow("12.49 stays") << qint64(1249) << "ZERO E DODICI CENTESIMI";
    QTest::newRow("12.5 down to even") << qint64(1250) << "ZERO E DODICI CENTESIMI";
    QTest::newRow("12.51 up") << qint64(1251) << "ZERO E TREDICI CENTESIMI";
    QTest::newRow("13.5 up to even") << qint64(1350) << "ZERO E QUATTORDICI CENTESIMI";
    QTest::newRow("0.5 to zero: no cents") << qint64(50) << "ZERO";
    QTest::newRow("1.5 up to even") << qint64(150) << "ZERO E DUE CENTESIMI";
    QTest::newRow("-13.5 like 13.5") << qint64(-1350) << "- ZERO E QUATTORDICI CENTESIMI";
    // The cents round within the fraction and are not carried into the euros.
    QTest::newRow("99.5 to 100") << qint64(3'9950) << "TRE E CENTO CENTESIMI";
}

void TstAmountInWords::centsRoundHalfToEven()
{
    QFETCH(qint64, tenThousandths);
    QFETCH(QString, words);
    // The rows give raw ten-thousandths: 1350 is 0.1350 euros, 13.5 cents, which rounds to the
    // even 14.
    QCOMPARE(ImportoInLettere(Currency{tenThousandths}), words);
}

void TstAmountInWords::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("tenThousandths");

    // Accepted text: an optional leading minus, digits, and at most one comma followed by up to
    // four decimals. Blanks are trimmed only at the ends, and either side of the comma may be
    // empty.
    QTest::newRow("leading zeros") << "00150" << true << qint64(150'0000);
    QTest::newRow("whole") << "150" << true << qint64(150'0000);
    QTest::newRow("zero") << "0" << true << qint64(0);
    QTest::newRow("decimal comma") << "12,50" << true << qint64(12'5000);
    QTest::newRow("one decimal") << "12,5" << true << qint64(12'5000);
    QTest::newRow("four decimals") << "0,0001" << true << qint64(1);
    QTest::newRow("negative") << "-5" << true << qint64(-5'0000);
    QTest::newRow("negative with cents") << "-12,50" << true << qint64(-12'5000);
    QTest::newRow("blanks around") << "  150 " << true << qint64(150'0000);
    QTest::newRow("comma first") << ",5" << true << qint64(5000);
    QTest::newRow("comma last") << "12," << true << qint64(12'0000);
    // The largest qint64, 9223372036854775807 ten-thousandths, written with four decimals. One
    // euro more, as in the too large row, no longer fits.
    QTest::newRow("largest") << "922337203685477,5807" << true
                             << std::numeric_limits<qint64>::max();

    // Each of these rows must fail. A plus sign, a point, a blank after the sign or between
    // digits, and a fifth decimal are all refused.
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("blanks") << "   " << false << qint64(0);
    QTest::newRow("sign alone") << "-" << false << qint64(0);
    QTest::newRow("comma alone") << "," << false << qint64(0);
    QTest::newRow("letters") << "abc" << false << qint64(0);
    QTest::newRow("trailing letter") << "12a" << false << qint64(0);
    QTest::newRow("decimal point") << "12.50" << false << qint64(0);
    QTest::newRow("two commas") << "1,2,3" << false << qint64(0);
    QTest::newRow("plus sign") << "+5" << false << qint64(0);
    QTest::newRow("blank after sign") << "- 5" << false << qint64(0);
    QTest::newRow("double sign") << "--5" << false << qint64(0);
    QTest::newRow("blank inside") << "1 000" << false << qint64(0);
    QTest::newRow("five decimals") << "1,23456" << false << qint64(0);
    QTest::newRow("too large") << "922337203685478" << false << qint64(0);
    QTest::newRow("far too large") << "99999999999999999999" << false << qint64(0);
    // A digit outside ASCII is refused even though it is a decimal digit in Unicode.
    QTest::newRow("non-ASCII digit") << QStringLiteral("\u0661") << false << qint64(0);
}

void TstAmountInWords::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, tenThousandths);

    const std::optional<Currency> amount = Currency::parse(text);
    QCOMPARE(amount.has_value(), ok);
    // The expected value is checked only when parsing succeeds, so the zero in the failing rows is
    // never compared.
    if (ok)
        QCOMPARE(amount->tenThousandths, tenThousandths);
}

QTEST_APPLESS_MAIN(TstAmountInWords)
#include "tst_amount_in_words.moc"
