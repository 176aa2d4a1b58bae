// The receipt window's rules that need no window: the date check, the amount tidying, the
// numbering, the settings file and the logo file.

#include "common/DataFolder.h"
#include "receipts/ReceiptEntry.h"
#include "receipts/ReceiptLogo.h"
#include "receipts/ReceiptNumbering.h"
#include "receipts/ReceiptSettings.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using std::optional;

// Every test works inside one temporary folder that initTestCase sets as the data folder. cleanup
// then deletes the settings file and the logo, so each test starts with neither file present.
class TestReceiptRules : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Runs once, before the first test, so every later ReceiptSettings::path() and
    // ReceiptLogo::path() resolves inside m_dir.
    void initTestCase() { DataFolder::setPath(m_dir.path()); }
    void cleanup();

    void dateMustExist_data();
    void dateMustExist();
    void amountTidiedForSave_data();
    void amountTidiedForSave();
    void centsTidiedOnLeaving_data();
    void centsTidiedOnLeaving();
    void wordsFollowTheEuros_data();
    void wordsFollowTheEuros();

    void proposedNumber_data();
    void proposedNumber();
    void startTidiedInNumberingWindow_data();
    void startTidiedInNumberingWindow();
    void roundingHalvesUp();

    void settingsMissingReadEmpty();
    void payeeLinesWrittenTrimmedKeepingTheRest();
    void settingsReadInAnyLetterCase();
    void numberingStartWrittenTrimmed();

    void logoSavedAsBitmapAtItsOwnSize();
    void logoUnreadableLoadsNull_data();
    void logoUnreadableLoadsNull();
    void logoFailedSaveKeepsOldFile();
};

// Runs after every test function. The logo path can be a folder, because
// logoFailedSaveKeepsOldFile creates one there, and QFile::remove cannot delete a directory, so
// that case is removed recursively instead.
void TestReceiptRules::cleanup()
{
    QFile::remove(ReceiptSettings::path());
    QFileInfo logo(ReceiptLogo::path());
    if (logo.isDir())
        QDir(logo.filePath()).removeRecursively();
    else
        QFile::remove(logo.filePath());
}

// The rows fix the order as day/month/year with slashes. One-digit parts and surrounding blanks
// are accepted, and the calendar is checked: 29/02/2024 passes because 2024 is a leap year, while
// 29/02/2023 fails. "03/31/2024" fails because 31 is then read as the month.
void TestReceiptRules::dateMustExist_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("written in full") << "05/03/2024" << true;
    QTest::newRow("one-digit day and month") << "5/3/2024" << true;
    QTest::newRow("blanks around") << " 05/03/2024 " << true;
    QTest::newRow("29 February of a leap year") << "29/02/2024" << true;
    QTest::newRow("29 February of another year") << "29/02/2023" << false;
    QTest::newRow("31 February") << "31/02/2024" << false;
    QTest::newRow("31 April") << "31/04/2024" << false;
    QTest::newRow("day 0") << "00/03/2024" << false;
    QTest::newRow("month 13") << "05/13/2024" << false;
    QTest::newRow("month first") << "03/31/2024" << false;
    QTest::newRow("dashes") << "05-03-2024" << false;
    QTest::newRow("no year") << "05/03" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("words") << "oggi" << false;
}

void TestReceiptRules::dateMustExist()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(DataValida(text), valid);
}

void TestReceiptRules::amountTidiedForSave_data()
{
    // The boxes as typed (euros, cents, cents after the words) and as saved.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("saved"); // euros, cents, cents after the words, whole
    // Row "blank euros": blank euros are saved as "0". Row "one cents digit is tenths": "5"
    // becomes "50". Row "cents cut to two": "123" is cut to "12". Row "cents words behind": an
    // empty cents-after-words box takes the tidied cents. Row "whole amount trimmed": the euros
    // box keeps " 45 " unchanged, while the whole amount "45,90" is built from the trimmed euros.
    QTest::newRow("all empty") << QStringList{"", "", ""} << QStringList{"0", "00", "00", "0,00"};
    QTest::newRow("blank euros") << QStringList{"  ", "00", "00"}
                                 << QStringList{"0", "00", "00", "0,00"};
    QTest::newRow("one cents digit is tenths")
        << QStringList{"120", "5", "5"} << QStringList{"120", "50", "50", "120,50"};
    QTest::newRow("cents words behind")
        << QStringList{"120", "5", ""} << QStringList{"120", "50", "50", "120,50"};
    QTest::newRow("two cents digits stay")
        << QStringList{"7", "05", "05"} << QStringList{"7", "05", "05", "7,05"};
    QTest::newRow("cents cut to two")
        << QStringList{"7", "123", "12"} << QStringList{"7", "12", "12", "7,12"};
    QTest::newRow("whole amount trimmed")
        << QStringList{" 45 ", "9", "9"} << QStringList{" 45 ", "90", "90", "45,90"};
}

void TestReceiptRules::amountTidiedForSave()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, saved);
    // The whole amount goes in as "stale", so each row shows that tidyForSave rebuilds it from
    // euros and cents rather than keeping what was there.
    ReceiptAmount::Boxes boxes{typed[0], typed[1], typed[2], u"stale"_qs};
    ReceiptAmount::tidyForSave(boxes);
    QCOMPARE((QStringList{boxes.importo, boxes.cents, boxes.centLettere, boxes.intero}), saved);
}

// The cents rule applied when the user leaves the box: empty or blank cents become "00", one digit
// is read as tenths, and two digits stay as typed. The cents in words follow the same rule.
void TestReceiptRules::centsTidiedOnLeaving_data()
{
    QTest::addColumn<QString>("cents");
    QTest::addColumn<QString>("centLettere");
    QTest::addColumn<QString>("tidyCents");
    QTest::addColumn<QString>("tidyCentLettere");
    QTest::newRow("empty") << ""
                           << ""
                           << "00"
                           << "00";
    QTest::newRow("blank") << " "
                           << ""
                           << "00"
                           << "00";
    QTest::newRow("one digit") << "5"
                               << "5"
                               << "50"
                               << "50";
    QTest::newRow("two digits") << "07"
                                << "07"
                                << "07"
                                << "07";
}

void TestReceiptRules::centsTidiedOnLeaving()
{
    QFETCH(QString, cents);
    QFETCH(QString, centLettere);
    // tidyCents changes both strings in place. QTEST then compares each one with the column of the
    // same name.
    ReceiptAmount::tidyCents(cents, centLettere);
    QTEST(cents, "tidyCents");
    QTEST(centLettere, "tidyCentLettere");
}

// Empty, blank or non-digit text gives no words. Leading zeros are ignored, so "00150" is read as
// 150. Eight nines is the largest amount the rows check.
void TestReceiptRules::wordsFollowTheEuros_data()
{
    QTest::addColumn<QString>("euros");
    QTest::addColumn<QString>("words");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blank") << "  "
                           << "";
    QTest::newRow("zero") << "0"
                          << "ZERO";
    QTest::newRow("leading zeros") << "00150"
                                   << "CENTOCINQUANTA";
    QTest::newRow("eight digits")
        << "99999999"
        << "NOVANTANOVEMILIONINOVECENTONOVANTANOVEMILANOVECENTONOVANTANOVE";
    QTest::newRow("not figures") << "12a"
                                 << "";
}

void TestReceiptRules::wordsFollowTheEuros()
{
    QFETCH(QString, euros);
    QTEST(ReceiptAmount::wordsForEuros(euros), "words");
}

// startOrOne gives "1" only for a blank stored start; otherwise it returns the trimmed text, even
// "abc". proposed adds the archive count to the start: 100 + 5 = 105, and " 7 " with 3 receipts
// gives 10. A start that is not a whole number, that is past the qint64 range, or whose sum with
// the count overflows (the qint64 maximum plus 1) gives an empty optional.
void TestReceiptRules::proposedNumber_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("start");
    QTest::addColumn<optional<qint64>>("number");
    QTest::newRow("no start, empty archive") << "" << qint64(0) << "1" << optional<qint64>(1);
    QTest::newRow("no start, two receipts") << "  " << qint64(2) << "1" << optional<qint64>(3);
    QTest::newRow("start 100, five receipts")
        << "100" << qint64(5) << "100" << optional<qint64>(105);
    QTest::newRow("start 0") << "0" << qint64(0) << "0" << optional<qint64>(0);
    QTest::newRow("blanks around") << " 7 " << qint64(3) << "7" << optional<qint64>(10);
    QTest::newRow("letters") << "abc" << qint64(0) << "abc" << optional<qint64>();
    QTest::newRow("decimals") << "1,5" << qint64(0) << "1,5" << optional<qint64>();
    QTest::newRow("beyond any count")
        << "99999999999999999999" << qint64(0) << "99999999999999999999" << optional<qint64>();
    QTest::newRow("sum beyond the range")
        << "9223372036854775807" << qint64(1) << "9223372036854775807" << optional<qint64>();
}

void TestReceiptRules::proposedNumber()
{
    QFETCH(QString, stored);
    QFETCH(qint64, count);
    QFETCH(QString, start);
    // startOrOne is checked on its own, so the rows can show a start such as "abc" passing through
    // it unchanged and being rejected only by proposed.
    QCOMPARE(ReceiptNumbering::startOrOne(stored), start);
    QTEST(ReceiptNumbering::proposed(start, count), "number");
}

// Leading zeros are dropped, and a comma decimal is rounded half up: "2,5" becomes "3", "2,49"
// becomes "2". Everything else falls back to "1": a comma with no digits on one side, letters, an
// exponent, or a number too large.
void TestReceiptRules::startTidiedInNumberingWindow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tidy");
    QTest::newRow("leading zeros") << "00150"
                                   << "150";
    QTest::newRow("007") << "007"
                         << "7";
    QTest::newRow("all zeros") << "00000"
                               << "0";
    QTest::newRow("empty") << ""
                           << "1";
    QTest::newRow("blank") << "   "
                           << "1";
    QTest::newRow("half rounds up") << "2,5"
                                    << "3";
    QTest::newRow("below half") << "2,49"
                                << "2";
    QTest::newRow("only a comma") << ","
                                  << "1";
    QTest::newRow("leading comma") << ",7"
                                   << "1";
    QTest::newRow("trailing comma") << "5,"
                                    << "1";
    QTest::newRow("letters") << "abc"
                             << "1";
    QTest::newRow("exponent") << "1e3"
                              << "1";
    QTest::newRow("too large") << "99999999999999999999"
                               << "1";
}

void TestReceiptRules::startTidiedInNumberingWindow()
{
    QFETCH(QString, typed);
    QTEST(ReceiptNumbering::tidyStart(typed), "tidy");
}

// Halves round toward positive infinity, so -2.5 gives -2. std::round, which rounds halves away
// from zero, would give -3 there.
void TestReceiptRules::roundingHalvesUp()
{
    const std::pair<double, double> cases[] = {{0.5, 1},   {1.49, 1},  {2.5, 3},
                                               {-2.5, -2}, {-2.3, -2}, {7, 7}};
    for (const auto& [x, whole] : cases)
        QCOMPARE(ArrotondaIntero(x), whole);
}

// Reading from a missing file gives four empty payer lines and a null start, and reading does not
// create the file.
void TestReceiptRules::settingsMissingReadEmpty()
{
    QVERIFY(!QFileInfo::exists(ReceiptSettings::path()));
    QCOMPARE(ReceiptSettings::payeeLines(), ReceiptSettings::PayeeLines{});
    QCOMPARE(ReceiptSettings::numberingStart(), QString());
    QVERIFY(!QFileInfo::exists(ReceiptSettings::path()));
}

// Writing the payee lines keeps the other section and its key. It trims each line, including the
// trailing tab, writes CRLF line endings, and stores "à" as the single byte shown rather than
// UTF-8. Reading the file back gives the same trimmed lines.
void TestReceiptRules::payeeLinesWrittenTrimmedKeepingTheRest()
{
    QCOMPARE(ReceiptSettings::path(), m_dir.filePath("Ricevute_Generiche.ini"));
    QVERIFY(TestFiles::put(
        ReceiptSettings::path(),
        "[Numerazione Ricevute]\r\nInizio=100\r\n[Ricevente]\r\nRigo 1=Vecchia\r\n"));
    QVERIFY(ReceiptSettings::setPayeeLines(
        {u"  Scuola Alfa "_qs, u"Via Roma 1"_qs, u""_qs, u"Città\t"_qs}));
    QCOMPARE(
        TestFiles::bytes(ReceiptSettings::path()),
        QByteArray("[Numerazione Ricevute]\r\nInizio=100\r\n[Ricevente]\r\nRigo 1=Scuola Alfa\r\n"
                   "Rigo 2=Via Roma 1\r\nRigo 3=\r\nRigo 4=Citt\xE0\r\n"));
    QCOMPARE(
        ReceiptSettings::payeeLines(),
        (ReceiptSettings::PayeeLines{u"Scuola Alfa"_qs, u"Via Roma 1"_qs, u""_qs, u"Città"_qs}));
    QCOMPARE(ReceiptSettings::numberingStart(), u"100"_qs);
}

// Section and key names are matched in any letter case, LF-only files are read, values are trimmed
// on reading, and lines that are absent read as empty.
void TestReceiptRules::settingsReadInAnyLetterCase()
{
    QVERIFY(
        TestFiles::put(ReceiptSettings::path(),
                       "[RICEVENTE]\nrigo 2=  Seconda  \n[numerazione ricevute]\ninizio= 42 \n"));
    QCOMPARE(ReceiptSettings::payeeLines(),
             (ReceiptSettings::PayeeLines{u""_qs, u"Seconda"_qs, u""_qs, u""_qs}));
    QCOMPARE(ReceiptSettings::numberingStart(), u"42"_qs);
}

// cleanup has removed the file, so writing the start creates it with only the numbering section,
// the value trimmed and CRLF line endings.
void TestReceiptRules::numberingStartWrittenTrimmed()
{
    QVERIFY(ReceiptSettings::setNumberingStart(u" 150 "_qs));
    QCOMPARE(TestFiles::bytes(ReceiptSettings::path()),
             QByteArray("[Numerazione Ricevute]\r\nInizio=150\r\n"));
}

// The logo is always stored as a BMP named Logo.bmp in the data folder and is read back at the
// size it was saved with, without scaling.
void TestReceiptRules::logoSavedAsBitmapAtItsOwnSize()
{
    QCOMPARE(ReceiptLogo::path(), m_dir.filePath("Logo.bmp"));
    QImage blank(2, 2, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QVERIFY(ReceiptLogo::save(blank));
    QCOMPARE(QImageReader(ReceiptLogo::path()).format(), QByteArray("bmp"));
    QImage read = ReceiptLogo::load();
    QCOMPARE(read.size(), QSize(2, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            QCOMPARE(read.pixelColor(x, y), QColor(Qt::white));

    // A larger picture replaces it, again at its own size.
    QImage wide(300, 40, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    QVERIFY(ReceiptLogo::save(wide));
    read = ReceiptLogo::load();
    QCOMPARE(read.size(), QSize(300, 40));
    QCOMPARE(read.pixelColor(150, 20), QColor(Qt::blue));
    // Saving a null image fails, and the previous 300×40 logo is still the one that loads.
    QVERIFY(!ReceiptLogo::save(QImage()));
    QCOMPARE(ReceiptLogo::load().size(), QSize(300, 40));
}

// A missing file, a zero-byte file and a file that is not a picture all load as a null image. In
// the "missing" row the content is never written.
void TestReceiptRules::logoUnreadableLoadsNull_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("present");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("not a picture") << QByteArray("non sono un logo") << true;
}

void TestReceiptRules::logoUnreadableLoadsNull()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, present);
    if (present)
        QVERIFY(TestFiles::put(ReceiptLogo::path(), content));
    QVERIFY(ReceiptLogo::load().isNull());
}

// A directory at the logo path makes the save fail.
void TestReceiptRules::logoFailedSaveKeepsOldFile()
{
    // A folder in the way of Logo.bmp: nothing can replace it.
    QVERIFY(QDir().mkpath(ReceiptLogo::path()));
    QImage blank(2, 2, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QVERIFY(!ReceiptLogo::save(blank));
    QVERIFY(QFileInfo(ReceiptLogo::path()).isDir());
    // Besides the folder staying in place, the data folder must hold no regular file afterwards,
    // so the failed save leaves no partial or side file behind.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList());
}

QTEST_GUILESS_MAIN(TestReceiptRules)
#include "tst_receipt_rules.moc"
