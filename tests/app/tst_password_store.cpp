// Password scrambling and the password store.

#include "app/PasswordStore.h"
#include "common/DataFolder.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Checks the reversible scrambling that turns a password into upper-case hexadecimal, two digits
// per character, and the store file that PasswordStore reads and writes in the data folder. init
// points the data folder at one temporary directory shared by all tests and deletes any store left
// behind, so each test starts with no store. Reading accepts an odd trailing digit, lower-case
// digits and a missing section or key, which give an empty password, but reports non-hexadecimal
// digits or an unreadable file as no value. Writing refuses text it could not store and keeps the
// file's other lines.
class TestPasswordStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void init();

    void scrambles_data();
    void scrambles();
    void roundTripsEveryCode();
    void scramblingIsStable();
    void unscramblingTolerates_data();
    void unscramblingTolerates();

    void storeReads_data();
    void storeReads();
    void storeUnreadableIsNoPassword();
    void storeWriteKeepsOtherLinesAndLeavesNoTemporary();
    void storeRefusesWhatCannotBeTypedAgain();
};

void TestPasswordStore::init()
{
    DataFolder::setPath(m_dir.path());
    QFile::remove(PasswordStore::path());
}

void TestPasswordStore::scrambles_data()
{
    QTest::addColumn<QString>("clear");
    QTest::addColumn<QString>("hex");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("initial password") << "QUERCIALUNAREX" << "43BF7FF48DAA960BAD478B466BE6";
    QTest::newRow("eight characters") << "ABCDEFGH" << "535CC07705078183";
}

void TestPasswordStore::scrambles()
{
    QFETCH(QString, clear);
    QFETCH(QString, hex);
    // Known scrambled forms are pinned, so any change to the scheme breaks these rows. Empty maps
    // to empty both ways.
    QCOMPARE(CriptaPassword(clear), hex);
    QCOMPARE(DecriptaPassword(hex), std::optional<QString>(clear));
}

void TestPasswordStore::roundTripsEveryCode()
{
    QString all;
    for (int code = 0; code < 256; ++code)
        all += QChar(code);
    const QString hex = CriptaPassword(all);
    // Each of the 256 codes scrambles to exactly two hexadecimal digits, so 256 × 2 = 512.
    QCOMPARE(hex.size(), 512);
    QVERIFY(QRegularExpression("^[0-9A-F]*$").match(hex).hasMatch());
    QCOMPARE(DecriptaPassword(hex), std::optional<QString>(all));
    // Above 255 only the low byte is kept.
    QCOMPARE(DecriptaPassword(CriptaPassword(u"€"_qs)), std::optional<QString>(QChar(0xAC)));
}

void TestPasswordStore::scramblingIsStable()
{
    QCOMPARE(CriptaPassword("SEGRETO1"), CriptaPassword("SEGRETO1"));
    const QString a = CriptaPassword("SEGRETO1");
    const QString b = CriptaPassword("SEGRETO2");
    // Scrambling goes character by character. Two eight-character passwords that differ only in
    // the last character share their first 14 digits, seven characters' worth, and differ in the
    // last two.
    QCOMPARE(a.first(14), b.first(14));
    QVERIFY(a.last(2) != b.last(2));
}

void TestPasswordStore::unscramblingTolerates_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("clear");
    // A lone trailing digit is dropped: 15 digits decode to seven characters, and a single digit
    // decodes to nothing.
    QTest::newRow("odd digit ignored") << "535CC0770507818" << true << "ABCDEFG";
    QTest::newRow("lower-case digits") << "535cc07705078183" << true << "ABCDEFGH";
    QTest::newRow("single digit") << "5" << true << "";
    // A letter beyond F, a blank, or a sign makes the whole decode fail rather than being skipped.
    QTest::newRow("letter beyond F") << "535G" << false << "";
    QTest::newRow("blank inside a pair") << "53 C" << false << "";
    QTest::newRow("sign") << "+5" << false << "";
}

void TestPasswordStore::unscramblingTolerates()
{
    QFETCH(QString, hex);
    QFETCH(bool, valid);
    QFETCH(QString, clear);
    const auto result = DecriptaPassword(hex);
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QCOMPARE(*result, clear);
}

void TestPasswordStore::storeReads_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("clear");
    QTest::newRow("as installed") << QByteArray("[Accesso]\r\nValore=43BF7FF48DAA960BAD478B466BE6\r\n")
                                  << true << "QUERCIALUNAREX";
    // LF line ends, a different case for section and key, blanks around '=' and lines outside any
    // section are all accepted.
    QTest::newRow("lf, other case, garbage") << QByteArray("rubbish\n[ACCESSO]\nvalore = 535CC07705078183\n")
                                             << true << "ABCDEFGH";
    QTest::newRow("odd digit count") << QByteArray("[Accesso]\nValore=535CC0770507818\n") << true << "ABCDEFG";
    // A missing section or key still counts as a valid, empty password.
    QTest::newRow("missing section") << QByteArray("[Altro]\nValore=535C\n") << true << "";
    QTest::newRow("missing key") << QByteArray("[Accesso]\n") << true << "";
    QTest::newRow("not hexadecimal") << QByteArray("[Accesso]\nValore=53XY\n") << false << "";
}

void TestPasswordStore::storeReads()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, valid);
    QFETCH(QString, clear);
    // Before any file exists, reading yields an empty password, not a failure.
    QCOMPARE(PasswordStore::read(), std::optional<QString>(u""_qs)); // no store: empty
    QVERIFY(TestFiles::put(PasswordStore::path(), content));
    const auto read = PasswordStore::read();
    QCOMPARE(read.has_value(), valid);
    if (valid)
        QCOMPARE(*read, clear);
}

void TestPasswordStore::storeUnreadableIsNoPassword()
{
    // A directory at the store's path makes the file unreadable. Reading then reports no value,
    // and writing fails without replacing the directory.
    QVERIFY(QDir().mkpath(PasswordStore::path()));
    QCOMPARE(PasswordStore::read(), std::nullopt);
    QVERIFY(!PasswordStore::write("NUOVA"));
    QVERIFY(QFileInfo(PasswordStore::path()).isDir());
    QDir(PasswordStore::path()).removeRecursively();
}

void TestPasswordStore::storeWriteKeepsOtherLinesAndLeavesNoTemporary()
{
    QVERIFY(TestFiles::put(PasswordStore::path(), "[Setup]\r\nApp=Orvanta\r\n[Accesso]\r\nValore=00\r\n"));
    QVERIFY(PasswordStore::write("ABCDEFGH"));
    QCOMPARE(TestFiles::bytes(PasswordStore::path()),
             QByteArray("[Setup]\r\nApp=Orvanta\r\n[Accesso]\r\nValore=535CC07705078183\r\n"));
    QCOMPARE(PasswordStore::read(), std::optional<QString>(u"ABCDEFGH"_qs));
    // The store, named unins000.dll, is the only file left in the folder. QDir::Hidden brings
    // dot-files into the listing too, so no hidden temporary copy remains either.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"unins000.dll"});
}

void TestPasswordStore::storeRefusesWhatCannotBeTypedAgain()
{
    // Limits: at most 255 characters, each with a code of 255 or less. Accented capitals pass; the
    // euro sign does not.
    QVERIFY(PasswordStore::canStore(QString(255, u'A')));
    QVERIFY(PasswordStore::canStore(u"ÀÉÌÒÙ"_qs));
    QVERIFY(!PasswordStore::canStore(QString(256, u'A')));
    QVERIFY(!PasswordStore::canStore(u"PREZZO€"_qs));
    QVERIFY(!PasswordStore::write(QString(256, u'A')));
    // A refused write creates no file.
    QVERIFY(!QFileInfo::exists(PasswordStore::path()));
}

QTEST_GUILESS_MAIN(TestPasswordStore)
#include "tst_password_store.moc"
