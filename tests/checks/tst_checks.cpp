#include "checks/IdentifierChecks.h"

#include <QTest>

Q_DECLARE_METATYPE(CheckResult)

// Readable names in failure messages.
char* toString(CheckResult result)
{
    switch (result) {
    case CheckResult::WrongLength:
        return qstrdup("WrongLength");
    case CheckResult::Valid:
        return qstrdup("Valid");
    case CheckResult::Invalid:
        return qstrdup("Invalid");
    }
    return qstrdup("?");
}

class TstChecks : public QObject
{
    Q_OBJECT

private slots:
    void codiceFiscale_data();
    void codiceFiscale();
    void partitaIva_data();
    void partitaIva();
    void ufficioIva_data();
    void ufficioIva();
    void ufficioIvaCoversExactlyTheTableCodes();
};

void TstChecks::codiceFiscale_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<CheckResult>("expected");

    QTest::newRow("valid") << "RSSMRA80A01H501U" << CheckResult::Valid;
    QTest::newRow("wrong check letter") << "RSSMRA80A01H501A" << CheckResult::Invalid;
    QTest::newRow("lower case") << "rssmra80a01h501u" << CheckResult::Valid;
    QTest::newRow("lower-case check letter") << "RSSMRA80A01H501u" << CheckResult::Valid;
    QTest::newRow("omocodia") << "RSSMRA80A01H5LMX" << CheckResult::Valid;
    QTest::newRow("digit as check character") << "RSSMRA80A01H5011" << CheckResult::Invalid;

    QTest::newRow("15 characters") << "RSSMRA80A01H501" << CheckResult::WrongLength;
    QTest::newRow("17 characters") << "RSSMRA80A01H501UX" << CheckResult::WrongLength;
    QTest::newRow("empty") << "" << CheckResult::WrongLength;
    // The check does not trim: the window does that while the code is typed.
    QTest::newRow("blank before") << " RSSMRA80A01H501U" << CheckResult::WrongLength;

    // Characters outside 0-9 and A-Z. Each code's check letter is the one the character
    // would give if it counted as 0 (or, for the long s, as the S it upper-cases to in
    // Unicode), so only a rejection of the character makes the code Invalid.
    QTest::newRow("blank inside") << "RSSMRA8 A01H501U" << CheckResult::Invalid;
    QTest::newRow("hyphen") << "RSSMRA80A01-501N" << CheckResult::Invalid;
    QTest::newRow("accented letter") << QStringLiteral("RSSMRÈ80A01H501U") << CheckResult::Invalid;
    QTest::newRow("long s") << QStringLiteral("RſSMRA80A01H501U") << CheckResult::Invalid;
}

void TstChecks::codiceFiscale()
{
    QFETCH(QString, code);
    QFETCH(CheckResult, expected);
    QCOMPARE(checkCodiceFiscale(code), expected);
}

void TstChecks::partitaIva_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<CheckResult>("expected");
    // The office comes from digits 8 to 10 alone, whether or not the number is valid.
    QTest::addColumn<QString>("office");

    QTest::newRow("Torino") << "12345670017" << CheckResult::Valid << "Torino";
    QTest::newRow("Roma 1") << "12345670587" << CheckResult::Valid << "Roma 1";
    QTest::newRow("Bologna 2") << "12345671205" << CheckResult::Valid << "Bologna 2";
    QTest::newRow("last digit changed") << "12345670018" << CheckResult::Invalid << "Torino";
    QTest::newRow("office not in table") << "12345679992" << CheckResult::Valid << "";
    QTest::newRow("all zeros") << "00000000000" << CheckResult::Valid << "";

    QTest::newRow("10 digits") << "1234567001" << CheckResult::WrongLength << "Torino";
    QTest::newRow("12 digits") << "123456700170" << CheckResult::WrongLength << "Torino";
    QTest::newRow("empty") << "" << CheckResult::WrongLength << "";

    QTest::newRow("letter") << "1234567A017" << CheckResult::Invalid << "";
    QTest::newRow("blank") << "1234567 017" << CheckResult::Invalid << "";
    // U+0661 ARABIC-INDIC DIGIT ONE is a Unicode digit worth 1, but not a digit 0-9.
    QTest::newRow("non-ASCII digit")
        << QStringLiteral("\u06612345670017") << CheckResult::Invalid << "Torino";
}

void TstChecks::partitaIva()
{
    QFETCH(QString, number);
    QFETCH(CheckResult, expected);
    QFETCH(QString, office);
    QCOMPARE(checkPartitaIva(number), expected);
    QCOMPARE(ufficioIvaOf(number), office);
}

void TstChecks::ufficioIva_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("office");

    QTest::newRow("001") << "001"
                         << "Torino";
    QTest::newRow("040") << "040" << QStringLiteral("Forlì");
    QTest::newRow("096") << "096"
                         << "Monza (Milano 2)";
    QTest::newRow("099") << "099"
                         << "Chiavari (Genova 2)";
    QTest::newRow("100") << "100"
                         << "Roma 2";
    QTest::newRow("102") << "102"
                         << "Napoli 2";
    QTest::newRow("120") << "120"
                         << "Bologna 2";
    QTest::newRow("121") << "121"
                         << "Napoli 2";

    QTest::newRow("000") << "000"
                         << "";
    QTest::newRow("103") << "103"
                         << "";
    QTest::newRow("unpadded") << "1"
                              << "";
    QTest::newRow("blank after") << "001 "
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TstChecks::ufficioIva()
{
    QFETCH(QString, code);
    QFETCH(QString, office);
    QCOMPARE(::ufficioIva(code), office);
}

// Every code from 001 to 102 and 120, 121 names an office; no other 3-digit code does.
void TstChecks::ufficioIvaCoversExactlyTheTableCodes()
{
    for (int n = 0; n <= 999; ++n) {
        const QString code = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        const bool inTable = (n >= 1 && n <= 102) || n == 120 || n == 121;
        QVERIFY2(::ufficioIva(code).isEmpty() != inTable, qPrintable(code));
    }
}

QTEST_APPLESS_MAIN(TstChecks)
#include "tst_checks.moc"
