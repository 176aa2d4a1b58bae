// Windows-1252 text, the fixed-width field, the fixed-record file, INI files, the data
// folder and the regional formats.

#include "common/Cp1252.h"
#include "common/DataFolder.h"
#include "common/FixedRecordFile.h"
#include "common/IniFile.h"
#include "common/Regional.h"
#include "common/TextField.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

class TestCommon : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void cp1252RoundTripsEveryByte();
    void cp1252Encoding_data();
    void cp1252Encoding();

    void fieldTrim_data();
    void fieldTrim();
    void fieldWriteCutsToCapacity();
    void fieldLengthBeyondCapacityReadsCapacity();
    void fieldIgnoresBytesAfterText();

    void recordFileCreatedWhenMissing();
    void recordFileAppendsAndCounts();
    void recordFilePartialTrailingRecord();
    void recordFileUnopenableIsErrorAndUntouched();
    void recordFileInMissingFolderIsError();
    void recordFileReadOnly();
    void recordFileRefusesPositionsOutside();
    void recordFileScanVisitsEveryRecordInOrder();
    void recordFileConcurrentAppendsKeepEveryRecord();

    void iniReads_data();
    void iniReads();
    void iniWriteKeepsForeignLinesAndUsesCrlf();
    void iniWriteAddsKeysAndSections();
    void iniWriteLeavesNoTemporaryFile();
    void iniUnreadableIsNeverSavedOver();

    void dataFolderSubfolders();

    void regionalDates_data();
    void regionalDates();
    void regionalNumbers_data();
    void regionalNumbers();
    void regionalApplyIsProcessWide();
};

void TestCommon::cp1252RoundTripsEveryByte()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = Cp1252::decode(all);
    QCOMPARE(text.size(), 256);
    bool lossless = false;
    QCOMPARE(Cp1252::encode(text, &lossless), all);
    QVERIFY(lossless);
    QCOMPARE(text[0x80], QChar(0x20AC));
    QCOMPARE(text[0x81], QChar(0x81)); // undefined in the code page: kept as its control
    QCOMPARE(text[0xE8], QChar(u'è'));
}

void TestCommon::cp1252Encoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("lossless");
    QTest::newRow("accents") << u"Città è già"_qs << QByteArray("Citt\xE0 \xE8 gi\xE0") << true;
    QTest::newRow("euro and quotes") << u"€ “x”"_qs << QByteArray("\x80 \x93x\x94") << true;
    QTest::newRow("snowman") << u"a☃b"_qs << QByteArray("a?b") << false;
    QTest::newRow("emoji is one character") << u"a😀b"_qs << QByteArray("a?b") << false;
}

void TestCommon::cp1252Encoding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, lossless);
    bool kept = !lossless;
    QCOMPARE(Cp1252::encode(text, &kept), bytes);
    QCOMPARE(kept, lossless);
}

void TestCommon::fieldTrim_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");
    QTest::newRow("blanks around") << u"  Rossi Mario  "_qs << u"Rossi Mario"_qs;
    QTest::newRow("blanks only") << u"     "_qs << QString();
    QTest::newRow("control characters") << u"\t\r\nAula 3\x01\x1f"_qs << u"Aula 3"_qs;
    QTest::newRow("inner blanks kept") << u"De  Luca"_qs << u"De  Luca"_qs;
    QTest::newRow("accents") << u" Niccolò Forlì "_qs << u"Niccolò Forlì"_qs;
}

void TestCommon::fieldTrim()
{
    QFETCH(QString, stored);
    QFETCH(QString, read);
    // Stored raw, as another program may have written it: reading trims.
    QByteArray raw(51, 'x');
    const QByteArray bytes = Cp1252::encode(stored);
    raw[0] = char(bytes.size());
    raw.replace(1, bytes.size(), bytes);
    QCOMPARE(TextField::read(raw.constData(), 50), read);

    // Written through the field: trimmed before it is stored.
    QByteArray field(51, '\0');
    TextField::write(field.data(), 50, stored);
    QCOMPARE(int(uchar(field[0])), int(Cp1252::encode(read).size()));
    QCOMPARE(TextField::read(field.constData(), 50), read);
}

void TestCommon::fieldWriteCutsToCapacity()
{
    QByteArray field(251 + 1, '#');
    TextField::write(field.data(), 250, QString(300, u'a'));
    QCOMPARE(int(uchar(field[0])), 250);
    QCOMPARE(field.mid(1, 250), QByteArray(250, 'a'));
    QCOMPARE(field[251], '#'); // the next field is untouched
    QCOMPARE(TextField::read(field.constData(), 250), QString(250, u'a'));
}

void TestCommon::fieldLengthBeyondCapacityReadsCapacity()
{
    const QByteArray record = QByteArray("\xFF") + "0123456789" + QByteArray("\x03") + "abc";
    QCOMPARE(TextField::read(record.constData(), 10), u"0123456789"_qs);
    QCOMPARE(TextField::read(record.constData() + 11, 3), u"abc"_qs);
}

void TestCommon::fieldIgnoresBytesAfterText()
{
    const QByteArray a = QByteArray("\x04") + "Aula" + QByteArray(24, '\0');
    const QByteArray b = QByteArray("\x04") + "Aula" + "garbage after the text!!";
    QCOMPARE(TextField::read(a.constData(), 28), TextField::read(b.constData(), 28));
}

void TestCommon::recordFileCreatedWhenMissing()
{
    const QString file = path("created.dat");
    {
        FixedRecordFile records(file, 10);
        QCOMPARE(records.count(), 0);
    }
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(QFileInfo(file).size(), 0);
}

void TestCommon::recordFileAppendsAndCounts()
{
    const QString file = path("five.dat");
    FixedRecordFile records(file, 3389);
    for (int i = 1; i <= 5; ++i)
        QCOMPARE(records.append(QByteArray(3389, char('0' + i))), qint64(i));
    QCOMPARE(records.count(), 5);
    const QByteArray disk = TestFiles::bytes(file);
    QCOMPARE(disk.size(), 16945);
    QCOMPARE(disk.indexOf('5'), 13556);
    QCOMPARE(records.read(3), QByteArray(3389, '3'));

    records.write(2, QByteArray(3389, 'x'));
    QCOMPARE(QFileInfo(file).size(), 16945);
    QCOMPARE(records.read(2), QByteArray(3389, 'x'));
    QCOMPARE(records.read(3), QByteArray(3389, '3'));
}

void TestCommon::recordFilePartialTrailingRecord()
{
    const QString file = path("partial.dat");
    QVERIFY(TestFiles::put(file, QByteArray(20, 'a') + QByteArray(7, 'z')));
    FixedRecordFile records(file, 10);
    QCOMPARE(records.count(), 2);
    QVERIFY_THROWS_EXCEPTION(ArchiveError, records.read(3));
    QCOMPARE(records.append(QByteArray(10, 'n')), qint64(3));
    QCOMPARE(TestFiles::bytes(file), QByteArray(20, 'a') + QByteArray(10, 'n'));
}

void TestCommon::recordFileUnopenableIsErrorAndUntouched()
{
    // A path that exists but cannot be opened as a file.
    const QString folder = path("a folder.dat");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, FixedRecordFile(folder, 10));
    QVERIFY(QFileInfo(folder).isDir());
}

void TestCommon::recordFileInMissingFolderIsError()
{
    const QString file = path("no such folder/archive.dat");
    QVERIFY_THROWS_EXCEPTION(ArchiveError, FixedRecordFile(file, 10));
    QVERIFY(!QFileInfo::exists(file));
}

void TestCommon::recordFileReadOnly()
{
    if (!TestFiles::permissionsApply())
        QSKIP("file permissions do not apply to the superuser");
    const QString file = path("readonly.dat");
    QVERIFY(TestFiles::put(file, QByteArray(20, 'r')));
    QFile::setPermissions(file, QFile::ReadOwner);
    QVERIFY_THROWS_EXCEPTION(ArchiveError, FixedRecordFile(file, 10));
    QCOMPARE(TestFiles::bytes(file), QByteArray(20, 'r'));

    QDir folder(path("readonly folder"));
    QVERIFY(folder.mkpath("."));
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    QVERIFY_THROWS_EXCEPTION(ArchiveError, FixedRecordFile(folder.filePath("new.dat"), 10));
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestCommon::recordFileRefusesPositionsOutside()
{
    FixedRecordFile records(path("bounds.dat"), 4);
    records.append("abcd");
    QVERIFY_THROWS_EXCEPTION(ArchiveError, records.read(0));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, records.read(2));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, records.write(3, "efgh"));
    records.write(2, "efgh"); // the count plus one appends
    QCOMPARE(records.count(), 2);
}

void TestCommon::recordFileScanVisitsEveryRecordInOrder()
{
    // Enough records to span several read blocks, plus a partial one that is not visited.
    const int size = 3389, total = 700;
    QByteArray content;
    for (int i = 0; i < total; ++i)
        content += QByteArray::number(i).leftJustified(size, '.');
    QVERIFY(TestFiles::put(path("scan.dat"), content + "partial"));
    FixedRecordFile records(path("scan.dat"), size);
    qint64 expected = 1;
    records.scan([&](qint64 position, const char* bytes) {
        [&] { QCOMPARE(position, expected); }();
        [&] { QCOMPARE(QByteArray(bytes, size), QByteArray::number(position - 1).leftJustified(size, '.')); }();
        ++expected;
        return true;
    });
    QCOMPARE(expected, qint64(total + 1));

    int visited = 0;
    records.scan([&](qint64, const char*) { return ++visited < 3; });
    QCOMPARE(visited, 3);
}

void TestCommon::recordFileConcurrentAppendsKeepEveryRecord()
{
    // Two workstations appending at once: each append opens the file on its own, as a user
    // action does, and every record must survive.
    const QString file = path("concurrent.dat");
    const int perWriter = 150;
    auto writer = [&](char tag) {
        for (int i = 0; i < perWriter; ++i) {
            FixedRecordFile records(file, 64);
            records.append(QByteArray(1, tag) + QByteArray::number(i).leftJustified(63, ' '));
        }
    };
    std::thread first(writer, 'A');
    std::thread second(writer, 'B');
    first.join();
    second.join();

    FixedRecordFile records(file, 64);
    QCOMPARE(records.count(), qint64(2 * perWriter));
    QSet<QByteArray> seen;
    records.scan([&](qint64, const char* bytes) {
        seen.insert(QByteArray(bytes, 64));
        return true;
    });
    QCOMPARE(seen.size(), 2 * perWriter);
}

void TestCommon::iniReads_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    const QByteArray crlf = "[Scuola]\r\nDenominazione=Istituto Forl\xEC\r\nNote= \r\n[Altro]\r\nx=1\r\n";
    QTest::newRow("crlf") << crlf << "Scuola" << "Denominazione" << u"Istituto Forl\u00ec"_qs;
    QTest::newRow("lf") << QByteArray(crlf).replace("\r\n", "\n") << "Scuola" << "Denominazione"
                        << u"Istituto Forl\u00ec"_qs;
    QTest::newRow("other letter case") << crlf << "SCUOLA" << "denominazione"
                                       << u"Istituto Forl\u00ec"_qs;
    QTest::newRow("blank value") << crlf << "Scuola" << "Note" << QString();
    QTest::newRow("key of another section") << crlf << "Scuola" << "x" << u"fallback"_qs;
    QTest::newRow("missing section") << crlf << "Nessuna" << "x" << u"fallback"_qs;
    QTest::newRow("garbage lines and blanks") << QByteArray("garbage\r\n\x01\x02\r\n  [ Margini Stampa ]  \r\n"
                                                            "no equals here\r\n  Superiore  =  5  \r\n=orphan\r\n")
                                              << "Margini Stampa" << "Superiore" << u"5"_qs;
    QTest::newRow("quoted value") << QByteArray("[A]\nk=\" spaced \"\n") << "A" << "k" << u" spaced "_qs;
    QTest::newRow("value holding =") << QByteArray("[A]\nk=a=b\n") << "A" << "k" << u"a=b"_qs;
    QTest::newRow("first of duplicate keys") << QByteArray("[A]\nk=1\nk=2\n") << "A" << "k" << u"1"_qs;
    QTest::newRow("section without bracket end") << QByteArray("[A\nk=1\n") << "A" << "k" << u"1"_qs;
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF[A]\nk=Citt\xC3\xA0\n") << "A" << "k"
                                     << u"Citt\u00e0"_qs;
    QTest::newRow("empty file") << QByteArray() << "A" << "k" << u"fallback"_qs;
}

void TestCommon::iniReads()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QString file = path("read.ini");
    QVERIFY(TestFiles::put(file, content));
    QCOMPARE(IniFile::read(file, section, key, u"fallback"_qs), value);
    QCOMPARE(IniFile::read(path("missing.ini"), section, key, u"fallback"_qs), u"fallback"_qs);
}

void TestCommon::iniWriteKeepsForeignLinesAndUsesCrlf()
{
    const QString file = path("foreign.ini");
    QVERIFY(TestFiles::put(file, "; commento\n[Scuola]\nDenominazione=Vecchia\nAltro=tenuto\n"
                                 "riga senza uguale\n[Fine]\nz=9\n"));
    QVERIFY(IniFile::write(file, "scuola", "DENOMINAZIONE", u"Scuola Città"_qs));
    QCOMPARE(TestFiles::bytes(file),
             QByteArray("; commento\r\n[Scuola]\r\nDENOMINAZIONE=Scuola Citt\xE0\r\nAltro=tenuto\r\n"
                        "riga senza uguale\r\n[Fine]\r\nz=9\r\n"));
}

void TestCommon::iniWriteAddsKeysAndSections()
{
    const QString file = path("grow.ini");
    QVERIFY(IniFile::write(file, "Margini Stampa", "Superiore", "5"));
    QVERIFY(IniFile::write(file, "Margini Stampa", "Sinistro", "-3"));
    QVERIFY(IniFile::write(file, "Stampa Tesserino", "Orientamento", "Verticale"));
    QVERIFY(IniFile::write(file, "Margini Stampa", "Superiore", "6"));
    QCOMPARE(TestFiles::bytes(file),
             QByteArray("[Margini Stampa]\r\nSuperiore=6\r\nSinistro=-3\r\n"
                        "[Stampa Tesserino]\r\nOrientamento=Verticale\r\n"));

    // A key joins its section before the blank lines that close it.
    QVERIFY(TestFiles::put(file, "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"));
    QVERIFY(IniFile::write(file, "A", "z", "line\r\nbreak"));
    QCOMPARE(TestFiles::bytes(file), QByteArray("[A]\r\nx=1\r\nz=line  break\r\n\r\n[B]\r\ny=2\r\n"));
}

void TestCommon::iniWriteLeavesNoTemporaryFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("only.ini");
    QVERIFY(IniFile::write(file, "A", "k", "v"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"only.ini"});
}

void TestCommon::iniUnreadableIsNeverSavedOver()
{
    const QString folder = path("settings.ini");
    QVERIFY(QDir().mkpath(folder));
    IniFile ini(folder);
    QVERIFY(!ini.readable());
    QCOMPARE(ini.value("A", "k", "d"), u"d"_qs);
    ini.setValue("A", "k", "v");
    QVERIFY(!ini.save());
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(!IniFile::write(path("no such folder/x.ini"), "A", "k", "v"));
}

void TestCommon::dataFolderSubfolders()
{
    DataFolder::setPath(m_dir.path());
    QCOMPARE(DataFolder::filePath("Archivio_Studenti.pro"), path("Archivio_Studenti.pro"));
    const QString nested = DataFolder::subfolder("Anagrafica/deep");
    QVERIFY(QFileInfo(nested).isDir());
    QVERIFY(TestFiles::put(path("blocked"), "a file in the way"));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, DataFolder::subfolder("blocked/sub"));
}

void TestCommon::regionalDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("day first") << "05/03/2024" << QDate(2024, 3, 5);
    QTest::newRow("short digits") << "5/3/2024" << QDate(2024, 3, 5);
    QTest::newRow("blanks around") << " 31/12/1999 " << QDate(1999, 12, 31);
    QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
    QTest::newRow("no such day") << "31/02/2024" << QDate();
    QTest::newRow("not a leap year") << "29/02/2023" << QDate();
    QTest::newRow("month 13") << "01/13/2024" << QDate();
    QTest::newRow("iso") << "2024-03-05" << QDate();
    QTest::newRow("two-digit year") << "05/03/24" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestCommon::regionalDates()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(Regional::parseDate(text), date);
    if (date.isValid())
        QCOMPARE(Regional::parseDate(Regional::formatDate(date)), date);
}

void TestCommon::regionalNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("comma") << "2,5" << true << 2.5;
    QTest::newRow("whole") << "-3" << true << -3.0;
    QTest::newRow("blanks") << " 10,25 " << true << 10.25;
    QTest::newRow("point is no separator") << "2.5" << false << 0.0;
    QTest::newRow("words") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TestCommon::regionalNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const auto parsed = Regional::parseNumber(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, value);
}

void TestCommon::regionalApplyIsProcessWide()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Regional::apply();
    QCOMPARE(QLocale().decimalPoint(), u","_qs);
    QCOMPARE(QLocale().toString(1234.5, 'f', 2), u"1234,50"_qs);
    QCOMPARE(Regional::formatDate(QDate(2024, 3, 5)), u"05/03/2024"_qs);
    QCOMPARE(Regional::formatNumber(150, 2), u"150,00"_qs);
}

QTEST_GUILESS_MAIN(TestCommon)
#include "tst_common.moc"
