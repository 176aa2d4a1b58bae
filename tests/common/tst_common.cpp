// Windows-1252 text, the fixed-width field, the fixed-record file and its journal, the
// atomic save, INI files, the data folder and the regional formats. The crash tests run this
// executable again as a child process (ORVANTA_TEST_CHILD) and kill it mid-write.

#include "common/AtomicFile.h"
#include "common/Cp1252.h"
#include "common/DataFolder.h"
#include "common/FixedRecordFile.h"
#include "common/IniFile.h"
#include "common/RecordJournal.h"
#include "common/Regional.h"
#include "common/TextField.h"
#include "support/FullDisk.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <latch>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

// fsync as the program sees it: counts flushes of folders and can fail flushes of files, as
// a failing disk does. Defined here, it stands in for the C library's for the whole test.
namespace FsyncSeam {
// Counts fsync calls made on folders. Tests set it to zero, run one operation, then read it, so
// only flushes made by that operation are counted. It is atomic because worker threads and the
// test thread can both reach fsync.
std::atomic<int> folderFlushes{0};
// While true, every fsync on anything that is not a folder fails with EIO. Folder flushes are
// still counted and carried out, so only file flushes fail.
std::atomic<bool> failFiles{false};
} // namespace FsyncSeam

// Uses fstat to decide whether the descriptor is a folder. Folder flushes are counted, and file
// flushes fail while failFiles is set. Every other call reaches the kernel through the raw system
// call.
extern "C" int fsync(int fd)
{
    struct stat info;
    // If fstat itself fails, the descriptor is treated as a file, so it can still be made to fail.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
        ++FsyncSeam::folderFlushes;
    else if (FsyncSeam::failFiles) {
        // errno is set as a real failing flush would set it, so callers that report errno see an
        // I/O error.
        errno = EIO;
        return -1;
    }
    // The raw system call is used because calling fsync by name here would call this same function
    // again.
    return int(::syscall(SYS_fsync, fd));
}

namespace {

// Name of the environment variable. When it is set, main runs the child role named by its value
// instead of the tests.
constexpr char kChildRole[] = "ORVANTA_TEST_CHILD";

// A record of generation `gen`: its number, then a filler letter that changes with it, so a
// record made of two generations is seen at once.
QByteArray generationRecord(qint64 gen, int size)
{
    // The number is padded to `size` with a letter picked by the generation modulo 26. For
    // example, generation 27 at size 6 gives "27bbbb", because 'a' + 27 % 26 is 'b'. If the number
    // is longer than `size`, the record is longer than `size`.
    return QByteArray::number(gen).leftJustified(size, char('a' + gen % 26));
}

// The generation of a whole record; -1 for a record mixing two generations.
qint64 generationOf(const QByteArray& record)
{
    // Counts the leading ASCII digits. Everything after them must be the filler letter of that
    // same generation.
    qsizetype digits = 0;
    while (digits < record.size() && std::isdigit(uchar(record[digits])))
        ++digits;
    bool ok = false;
    // When there are no digits, toLongLong fails and ok stays false, so an empty or letter-only
    // record gives -1.
    const qint64 gen = record.left(digits).toLongLong(&ok);
    // The record is rebuilt from the parsed number at the same size and compared byte for byte.
    // For example, "27bbba" differs from the rebuilt "27bbbb", so a record whose tail belongs to
    // another write gives -1.
    return ok && record == generationRecord(gen, int(record.size())) ? gen : -1;
}

// A folder on a memory file system where there is one: flushes cost nothing there, so a
// kill lands inside a write far more often than inside a flush.
QString fastFolderTemplate()
{
    // Off a memory file system, the empty template leaves the choice of folder to QTemporaryDir.
    return QDir(u"/dev/shm"_qs).exists() ? u"/dev/shm/orvanta-XXXXXX"_qs : QString();
}

// Runs this executable as the child `role`, waits until it has acknowledged a first write,
// lets it go on for `runMs` and kills it. Returns the numbers it acknowledged.
QList<qint64> runAndKill(const QString& role, const QStringList& arguments, int runMs)
{
    // The child runs with the parent's whole environment plus the role variable. runChild in the
    // child reads only the role from the environment.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildRole), role);
    child.setProcessEnvironment(environment);
    // The same executable is started. In the child, app.arguments() puts the program path at index
    // 0, so runChild reads its own arguments from index 1.
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // The wait is for the first output, which is the child's first acknowledged write. If the
    // child does not start, or says nothing within 10 s, the result is an empty list, and callers
    // treat that as a failure.
    if (!child.waitForStarted() || !child.waitForReadyRead(10000))
        return {};
    // The sleep gives the child a random stretch of writing, so the kill lands at a different
    // point of a write each time.
    QThread::msleep(runMs);
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    QList<qint64> acknowledged;
    // Each output line holds one finished generation number. The empty piece after the final
    // newline is skipped.
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            acknowledged << line.toLongLong();
    }
    return acknowledged;
}

// Child: overwrites the three records of `path` in turn with growing generations from
// `first`, acknowledging each finished write on its output, until killed.
int overwriteForever(const QString& path, int size, qint64 first)
{
    // The position cycles 1, 2, 3 with the generation: generation 7 goes to position 7 % 3 + 1 =
    // 2. A new FixedRecordFile is made for every write, so each write opens the archive afresh.
    for (qint64 gen = first;; ++gen) {
        FixedRecordFile(path, size).write(gen % 3 + 1, generationRecord(gen, size));
        // The number is printed only after write returns, so every acknowledged generation is a
        // write that finished.
        std::printf("%lld\n", gen);
        // The output is flushed at once, because anything still buffered when SIGKILL arrives
        // would never reach the parent.
        std::fflush(stdout);
    }
}

// Child: saves a settings file again and again with growing numbers, until killed.
int saveSettingsForever(const QString& path, qint64 first)
{
    for (qint64 gen = first;; ++gen) {
        // Each save holds one 9000-byte generation record as its value, so a file that mixes two
        // saves fails generationOf. A failed save ends the child with status 1, and the parent
        // then sees no more acknowledgements.
        if (!IniFile::write(path, u"Prova"_qs, u"Valore"_qs, generationRecord(gen, 9000)))
            return 1;
        std::printf("%lld\n", gen);
        std::fflush(stdout);
    }
}

// Child: for each archive path read from its input, opens it (creating it when missing)
// and appends one record; answers "ok" or the error.
int appendOnRequest()
{
    std::string path;
    // The loop ends when the parent closes the child's input, and the child then returns 0.
    while (std::getline(std::cin, path)) {
        try {
            // Every request appends one 16-byte record of 'p'. When the file is missing, the
            // constructor creates it.
            FixedRecordFile(QString::fromStdString(path), 16).append(QByteArray(16, 'p'));
            std::printf("ok\n");
        } catch (const ArchiveError& error) {
            // The error text goes back in place of "ok", so the parent's comparison shows why the
            // append failed.
            std::printf("%s\n", error.what());
        }
        std::fflush(stdout);
    }
    return 0;
}

// Chooses the child's work from the role. An unknown role exits with status 2 and acknowledges
// nothing.
int runChild(const QByteArray& role, const QStringList& arguments)
{
    if (role == "overwrite")
        return overwriteForever(arguments.value(1), arguments.value(2).toInt(), arguments.value(3).toLongLong());
    if (role == "settings")
        return saveSettingsForever(arguments.value(1), arguments.value(2).toLongLong());
    if (role == "append")
        return appendOnRequest();
    return 2;
}

} // namespace

// Runs all the tests for the shared layer. m_dir is one temporary folder shared by every slot of
// this object. Tests that change folder permissions, need a fast folder or list a folder's whole
// contents make their own QTemporaryDir instead.
class TestCommon : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Joins a file name into the shared temporary folder.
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
    void recordFileFirstUseByManyThreads();
    void recordFileFirstUseByManyProcesses();
    void recordFileNamedPipeIsError();
    void recordFileOverwriteSurvivesKills();
    void recordFileJournalRecovery_data();
    void recordFileJournalRecovery();
    void recordFileReadOnlyFolderReads();
    void recordFileFullDiskKeepsRecords();
    void recordFileFlushFailureIsError();

    void atomicWriteFullDiskKeepsOldFile();
    void atomicWriteFlushFailureKeepsOldFile();
    void atomicWriteFlushesFolder();
    void atomicWriteRefusesSpecialTargets();
    void atomicWriterInPieces();
    void atomicWriteFollowsLinkAndKeepsPermissions();
    void atomicWriteRemovesOldLeftovers();
    void settingsSaveSurvivesKills();

    void iniReads_data();
    void iniReads();
    void iniWriteKeepsForeignLinesAndUsesCrlf();
    void iniWriteAddsKeysAndSections();
    void iniWriteLeavesNoTemporaryFile();
    void iniUnreadableIsNeverSavedOver();
    void iniNamedPipeReadsAsUnreadable();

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
    // Builds every byte value from 0 to 255 once, in order, so the round trip covers the whole
    // code page.
    for (int b = 0; b < 256; ++b)
        all += char(b);
    // Each byte decodes to exactly one character, so the text has 256 characters and text[b] is
    // the character for byte b.
    const QString text = Cp1252::decode(all);
    QCOMPARE(text.size(), 256);
    bool lossless = false;
    QCOMPARE(Cp1252::encode(text, &lossless), all);
    QVERIFY(lossless);
    // Byte 0x80 decodes to the euro sign U+20AC, not to the control character with the same
    // number.
    QCOMPARE(text[0x80], QChar(0x20AC));
    QCOMPARE(text[0x81], QChar(0x81)); // undefined in the code page: kept as its control
    QCOMPARE(text[0xE8], QChar(u'è'));
}

void TestCommon::cp1252Encoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("lossless");
    // Letters with accents and the euro sign and curly quotes all have single bytes in the code
    // page, so these rows encode without loss.
    QTest::newRow("accents") << u"Città è già"_qs << QByteArray("Citt\xE0 \xE8 gi\xE0") << true;
    QTest::newRow("euro and quotes") << u"€ “x”"_qs << QByteArray("\x80 \x93x\x94") << true;
    // A character with no byte in the code page becomes '?', and the lossless flag is cleared.
    QTest::newRow("snowman") << u"a☃b"_qs << QByteArray("a?b") << false;
    // The emoji takes two UTF-16 units in QString, yet it yields a single '?', so encoding works
    // on whole characters.
    QTest::newRow("emoji is one character") << u"a😀b"_qs << QByteArray("a?b") << false;
}

void TestCommon::cp1252Encoding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, lossless);
    // The flag starts at the opposite of the expected value, so the comparison proves that encode
    // writes it in both directions.
    bool kept = !lossless;
    QCOMPARE(Cp1252::encode(text, &kept), bytes);
    QCOMPARE(kept, lossless);
}

void TestCommon::fieldTrim_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");
    QTest::newRow("blanks around") << u"  Rossi Mario  "_qs << u"Rossi Mario"_qs;
    // A field holding only blanks reads as empty.
    QTest::newRow("blanks only") << u"     "_qs << QString();
    // Tab, CR, LF and other control characters at either end are trimmed like blanks.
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
    // The length byte is the encoded byte count of the untrimmed text. For "  Rossi Mario  " it is
    // 15.
    raw[0] = char(bytes.size());
    raw.replace(1, bytes.size(), bytes);
    QCOMPARE(TextField::read(raw.constData(), 50), read);

    // Written through the field: trimmed before it is stored.
    QByteArray field(51, '\0');
    TextField::write(field.data(), 50, stored);
    // The stored length must equal the encoded length of the trimmed text, for example 11 for
    // "Rossi Mario". That shows the trimming happened before storing.
    QCOMPARE(int(uchar(field[0])), int(Cp1252::encode(read).size()));
    QCOMPARE(TextField::read(field.constData(), 50), read);
}

void TestCommon::fieldWriteCutsToCapacity()
{
    // Holds one length byte, 250 bytes of capacity and one byte at index 251 that belongs to the
    // next field.
    QByteArray field(251 + 1, '#');
    TextField::write(field.data(), 250, QString(300, u'a'));
    // Text of 300 characters is cut to the capacity, and the length byte records 250.
    QCOMPARE(int(uchar(field[0])), 250);
    QCOMPARE(field.mid(1, 250), QByteArray(250, 'a'));
    QCOMPARE(field[251], '#'); // the next field is untouched
    QCOMPARE(TextField::read(field.constData(), 250), QString(250, u'a'));
}

void TestCommon::fieldLengthBeyondCapacityReadsCapacity()
{
    // The first field claims 255 bytes (0xFF) but has a capacity of 10. The second field starts at
    // 1 + 10 = 11 with length 3, so reading the first field must stop at its capacity and not run
    // into the second.
    const QByteArray record = QByteArray("\xFF") + "0123456789" + QByteArray("\x03") + "abc";
    QCOMPARE(TextField::read(record.constData(), 10), u"0123456789"_qs);
    QCOMPARE(TextField::read(record.constData() + 11, 3), u"abc"_qs);
}

void TestCommon::fieldIgnoresBytesAfterText()
{
    // Capacity 28 is "Aula" plus 24 more bytes. The length byte of 4 alone decides what is read,
    // so zeros and garbage after the text read the same.
    const QByteArray a = QByteArray("\x04") + "Aula" + QByteArray(24, '\0');
    const QByteArray b = QByteArray("\x04") + "Aula" + "garbage after the text!!";
    QCOMPARE(TextField::read(a.constData(), 28), TextField::read(b.constData(), 28));
}

void TestCommon::recordFileCreatedWhenMissing()
{
    const QString file = path("created.dat");
    {
        // Opening a missing file creates it empty. The count is 0 and the size on disk is 0.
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
    // Five records of 3389 bytes make 16945 bytes. The first '5' is at 4 × 3389 = 13556, where
    // record 5 begins.
    QCOMPARE(disk.size(), 16945);
    QCOMPARE(disk.indexOf('5'), 13556);
    QCOMPARE(records.read(3), QByteArray(3389, '3'));

    // An overwrite keeps the file's size and leaves its neighbour, record 3, untouched.
    records.write(2, QByteArray(3389, 'x'));
    QCOMPARE(QFileInfo(file).size(), 16945);
    QCOMPARE(records.read(2), QByteArray(3389, 'x'));
    QCOMPARE(records.read(3), QByteArray(3389, '3'));
}

void TestCommon::recordFilePartialTrailingRecord()
{
    const QString file = path("partial.dat");
    // With 27 bytes and records of 10, there are two whole records and a 7-byte tail. count rounds
    // down to 2, and position 3 cannot be read.
    QVERIFY(TestFiles::put(file, QByteArray(20, 'a') + QByteArray(7, 'z')));
    FixedRecordFile records(file, 10);
    QCOMPARE(records.count(), 2);
    QVERIFY_THROWS_EXCEPTION(ArchiveError, records.read(3));
    // The append goes in at count × size = 20 and replaces the 7-byte tail, so the file ends at 30
    // bytes.
    QCOMPARE(records.append(QByteArray(10, 'n')), qint64(3));
    QCOMPARE(TestFiles::bytes(file), QByteArray(20, 'a') + QByteArray(10, 'n'));
}

void TestCommon::recordFileUnopenableIsErrorAndUntouched()
{
    // A path that exists but cannot be opened as a file.
    const QString folder = path("a folder.dat");
    // A folder with an archive-like name exists where the file should be. Opening must throw and
    // leave the folder as it is.
    QVERIFY(QDir().mkpath(folder));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, FixedRecordFile(folder, 10));
    QVERIFY(QFileInfo(folder).isDir());
}

void TestCommon::recordFileInMissingFolderIsError()
{
    const QString file = path("no such folder/archive.dat");
    // Opening a file in a missing folder throws, and neither the folder nor the file is created.
    QVERIFY_THROWS_EXCEPTION(ArchiveError, FixedRecordFile(file, 10));
    QVERIFY(!QFileInfo::exists(file));
}

void TestCommon::recordFileReadOnly()
{
    // The test is skipped when permissions are not enforced, because then nothing would be
    // refused.
    if (!TestFiles::permissionsApply())
        QSKIP("file permissions do not apply to the superuser");
    const QString file = path("readonly.dat");
    QVERIFY(TestFiles::put(file, QByteArray(20, 'r')));
    // An owner-read-only archive is refused when opened, rather than opened for reading only, and
    // its bytes stay as they were.
    QFile::setPermissions(file, QFile::ReadOwner);
    QVERIFY_THROWS_EXCEPTION(ArchiveError, FixedRecordFile(file, 10));
    QCOMPARE(TestFiles::bytes(file), QByteArray(20, 'r'));

    QDir folder(path("readonly folder"));
    QVERIFY(folder.mkpath("."));
    // The folder can be read and entered but not written, so a new archive cannot be created in
    // it.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    QVERIFY_THROWS_EXCEPTION(ArchiveError, FixedRecordFile(folder.filePath("new.dat"), 10));
    // Write permission is given back so the shared temporary folder can be removed at the end.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestCommon::recordFileRefusesPositionsOutside()
{
    FixedRecordFile records(path("bounds.dat"), 4);
    records.append("abcd");
    // Positions start at 1, so 0 is refused. Reading 2 is refused while only one record exists,
    // and writing 3 is refused because it is more than the count plus one.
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
    // Record i holds the number i padded with '.'. For 700 records of 3389 bytes, that is
    // 2,372,300 bytes before the 7-byte tail.
    for (int i = 0; i < total; ++i)
        content += QByteArray::number(i).leftJustified(size, '.');
    QVERIFY(TestFiles::put(path("scan.dat"), content + "partial"));
    FixedRecordFile records(path("scan.dat"), size);
    qint64 expected = 1;
    // scan passes the 1-based position and a pointer to that record's bytes. Returning true asks
    // for the next record.
    records.scan([&](qint64 position, const char* bytes) {
        // QCOMPARE returns from the function it is in when it fails, which needs a void function.
        // So it runs inside an inner lambda, because the scan callback returns bool.
        [&] { QCOMPARE(position, expected); }();
        [&] { QCOMPARE(QByteArray(bytes, size), QByteArray::number(position - 1).leftJustified(size, '.')); }();
        ++expected;
        return true;
    });
    // expected ends at 701, which means exactly 700 visits in order and no visit to the partial
    // tail.
    QCOMPARE(expected, qint64(total + 1));

    int visited = 0;
    // The callback returns true for the first and second visits and false on the third (3 < 3 is
    // false), so scan stops after exactly three.
    records.scan([&](qint64, const char*) { return ++visited < 3; });
    QCOMPARE(visited, 3);
}

void TestCommon::recordFileConcurrentAppendsKeepEveryRecord()
{
    // Two workstations appending at once: each append opens the file on its own, as a user
    // action does, and every record must survive.
    const QString file = path("concurrent.dat");
    // Each record starts with its writer's tag, followed by its index. All 300 records differ, so
    // a lost or overwritten record leaves fewer than 300 in the set.
    const int perWriter = 150;
    auto writer = [&](char tag) {
        for (int i = 0; i < perWriter; ++i) {
            // A new FixedRecordFile is opened for every append, so the two threads open and append
            // to the file independently each time.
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
    // The set removes duplicates. 300 distinct records therefore prove that no append landed on
    // top of another.
    QCOMPARE(seen.size(), 2 * perWriter);
}

void TestCommon::recordFileFirstUseByManyThreads()
{
    // Workstations making the first append to a missing archive at the same instant: none
    // may be told that the archive cannot be used, and every record is kept.
    const int trials = 300, writers = 4;
    int errors = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const QString file = path(u"first-%1.dat"_qs.arg(trial));
        // The latch holds each thread until all four have arrived, so all four open the missing
        // file at nearly the same moment.
        std::latch start(writers);
        std::atomic<int> failed{0};
        std::vector<std::thread> threads;
        for (int w = 0; w < writers; ++w) {
            // The lambda captures by reference. file, start and failed stay alive until the joins
            // below.
            threads.emplace_back([&] {
                start.arrive_and_wait();
                try {
                    FixedRecordFile(file, 16).append(QByteArray(16, 't'));
                } catch (const ArchiveError&) {
                    ++failed;
                }
            });
        }
        for (auto& thread : threads)
            thread.join();
        errors += failed;
        // The size must be 16 bytes for each append that did not throw. Even a trial with failures
        // must keep every successful record, and the failures are added up and must total zero.
        QCOMPARE(QFileInfo(file).size(), qint64(16 * (writers - failed)));
    }
    QCOMPARE(errors, 0);
}

void TestCommon::recordFileFirstUseByManyProcesses()
{
    // Three processes are handed the same missing archive at once, trial after trial.
    QTemporaryDir dir(fastFolderTemplate());
    // Starts three children with the append role. They stay alive for all trials and take one path
    // per line on their input.
    std::vector<std::unique_ptr<QProcess>> children;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildRole), u"append"_qs);
    for (int i = 0; i < 3; ++i) {
        children.push_back(std::make_unique<QProcess>());
        children.back()->setProcessEnvironment(environment);
        children.back()->start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(children.back()->waitForStarted());
    }
    const int trials = 60;
    for (int trial = 0; trial < trials; ++trial) {
        // Each trial uses a new file name, so each trial starts from a missing archive.
        const QByteArray file = QFile::encodeName(dir.filePath(u"shared-%1.dat"_qs.arg(trial)));
        // All three children get the path before any answer is read, so their first opens race.
        for (auto& child : children)
            child->write(file + '\n');
        for (auto& child : children) {
            // Waits until a whole line is there. If no answer comes within 10 s, the test fails.
            while (!child->canReadLine())
                QVERIFY(child->waitForReadyRead(10000));
            QCOMPARE(child->readLine(), QByteArray("ok\n"));
        }
        // 3 × 16 = 48 bytes: exactly one record from each process.
        QCOMPARE(QFileInfo(QFile::decodeName(file)).size(), 3 * 16);
    }
    for (auto& child : children) {
        // Closing the children's input ends their read loop, so they exit on their own.
        child->closeWriteChannel();
        QVERIFY(child->waitForFinished());
    }
}

void TestCommon::recordFileNamedPipeIsError()
{
    const QString pipe = path(u"pipe.pro"_qs);
    // Makes a named pipe with the archive's name. Opening it must throw, and it must not be
    // replaced by a regular file.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY_THROWS_EXCEPTION(ArchiveError, FixedRecordFile(pipe, 10));
    QVERIFY(!QFileInfo(pipe).isFile());
}

void TestCommon::recordFileOverwriteSurvivesKills()
{
    // A child overwrites 1 MiB records in a loop and is killed at random moments. After each
    // kill, opening the archive must show whole records only, and every record the child
    // had reported as written (or a later one).
    QTemporaryDir dir(fastFolderTemplate());
    const QString file = dir.filePath(u"kills.pro"_qs);
    // Records are 1 MiB each, and the child is killed 30 times.
    const int size = 1 << 20, kills = 30;
    {
        // Seeds three records of generation 0 before any child runs, so every position is readable
        // from the start.
        FixedRecordFile records(file, size);
        for (int i = 0; i < 3; ++i)
            records.append(generationRecord(0, size));
    }
    // next is the first generation of the next child. It moves past every generation found on
    // disk, so generations keep growing across kills.
    qint64 next = 1, checked = 0, acknowledgedWrites = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const QList<qint64> acknowledged = runAndKill(
            u"overwrite"_qs, {file, QString::number(size), QString::number(next)},
            QRandomGenerator::global()->bounded(5, 60));
        QVERIFY(!acknowledged.isEmpty());
        acknowledgedWrites += acknowledged.size();
        const qint64 last = acknowledged.back();
        FixedRecordFile records(file, size);
        // Opening the archive after a kill must deal with any journal the kill left, so no journal
        // remains.
        QVERIFY(!RecordJournal::exists(file));
        QCOMPARE(records.count(), 3);
        for (qint64 position = 1; position <= 3; ++position) {
            // -1 here means the record holds parts of two different writes.
            const qint64 gen = generationOf(records.read(position));
            QVERIFY2(gen >= 0, qPrintable(u"torn record %1 after kill %2"_qs.arg(position).arg(kill)));
            // Position p only ever receives generations with gen % 3 + 1 == p, so anything else
            // there besides the seed 0 is wrong.
            QVERIFY(gen == 0 || gen % 3 + 1 == position);
            // The position of the last acknowledged write must hold that generation or a later
            // one. For example, if the last acknowledged generation is 10, position 2 must hold 10
            // or more.
            if (last % 3 + 1 == position)
                QCOMPARE_GE(gen, last);
            next = std::max(next, gen + 1);
            ++checked;
        }
    }
    qInfo("%d kills, %lld acknowledged overwrites, %lld records checked", kills,
          acknowledgedWrites, checked);
}

void TestCommon::recordFileJournalRecovery_data()
{
    // What a crash can leave: the journal of a record being overwritten, complete or cut.
    QTest::addColumn<int>("keep");   // bytes of the journal kept; -1 all
    QTest::addColumn<int>("damage"); // a byte of the journal flipped; -1 none
    // 'n' means record 2 ends as the journal's new bytes. 'o' means it keeps the torn bytes the
    // crash left.
    QTest::addColumn<char>("result");
    QTest::newRow("complete journal is applied") << -1 << -1 << 'n';
    QTest::newRow("journal cut in its record is dropped") << 900 << -1 << 'o';
    QTest::newRow("journal cut in its checksum is dropped") << 1000 + 20 + 16 << -1 << 'o';
    QTest::newRow("journal cut in its header is dropped") << 10 << -1 << 'o';
    QTest::newRow("empty journal is dropped") << 0 << -1 << 'o';
    QTest::newRow("damaged journal is dropped") << -1 << 500 << 'o';
}

void TestCommon::recordFileJournalRecovery()
{
    QFETCH(int, keep);
    QFETCH(int, damage);
    QFETCH(char, result);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"journal.pro"_qs);
    // Record 2 torn by the crash: new bytes up to a page boundary, old ones after it.
    const QByteArray torn = QByteArray(600, 'n') + QByteArray(400, 'o');
    // Builds three 1000-byte records, with record 2 torn, for 3000 bytes in all.
    QVERIFY(TestFiles::put(file, QByteArray(1000, 'a') + torn + QByteArray(1000, 'c')));
    // Writes a real journal of the new record 2. It is then cut or damaged below to copy what a
    // crash can leave.
    QVERIFY(RecordJournal::write(file, 1000, QByteArray(1000, 'n')));
    QByteArray journal = TestFiles::bytes(RecordJournal::pathFor(file));
    if (keep >= 0)
        journal.truncate(keep);
    // Flips one bit of one byte inside a full-length journal, so only the journal's own check can
    // tell it is damaged.
    if (damage >= 0)
        journal[damage] = char(journal[damage] ^ 0x10);
    QVERIFY(TestFiles::put(RecordJournal::pathFor(file), journal));

    // Opening the archive settles the journal. It is applied only when whole and intact, and
    // otherwise dropped. In every row the journal is gone afterwards, records 1 and 3 are
    // untouched and the size stays 3000.
    FixedRecordFile records(file, 1000);
    QVERIFY(!RecordJournal::exists(file));
    QCOMPARE(records.read(1), QByteArray(1000, 'a'));
    QCOMPARE(records.read(2), result == 'n' ? QByteArray(1000, 'n') : torn);
    QCOMPARE(records.read(3), QByteArray(1000, 'c'));
    QCOMPARE(QFileInfo(file).size(), 3000);
}

void TestCommon::recordFileReadOnlyFolderReads()
{
    if (!TestFiles::permissionsApply())
        QSKIP("file permissions do not apply to the superuser");
    QTemporaryDir dir;
    const QString file = dir.filePath(u"archive.pro"_qs);
    QVERIFY(TestFiles::put(file, QByteArray(20, 'r')));
    // Only the folder loses its write permission. The archive file itself can still be written.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    {
        FixedRecordFile records(file, 10);
        QCOMPARE(records.read(2), QByteArray(10, 'r'));
        // An overwrite needs its journal beside the archive: refused, the record unchanged.
        QVERIFY_THROWS_EXCEPTION(ArchiveError, records.write(1, QByteArray(10, 'w')));
        QCOMPARE(records.read(1), QByteArray(10, 'r'));
    }
    // Write permission is given back so the temporary folder can be removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestCommon::recordFileFullDiskKeepsRecords()
{
    const QString file = path(u"full.pro"_qs);
    QFile::remove(file);
    FixedRecordFile records(file, 3000);
    records.append(QByteArray(3000, 'a'));
    records.append(QByteArray(3000, 'b'));
    {
        // Room for no file longer than one record: not for the journal of an overwrite,
        // nor for one more record.
        FileSizeLimit full(3000);
        QVERIFY_THROWS_EXCEPTION(ArchiveError, records.write(1, QByteArray(3000, 'x')));
        // One more record would make the file 9000 bytes, which is well past the limit.
        QVERIFY_THROWS_EXCEPTION(ArchiveError, records.append(QByteArray(3000, 'y')));
    }
    // Reopens from disk to show what stayed after the refusals.
    FixedRecordFile reopened(file, 3000);
    QCOMPARE(reopened.count(), 2);
    QCOMPARE(reopened.read(1), QByteArray(3000, 'a'));
    QCOMPARE(reopened.read(2), QByteArray(3000, 'b'));
    // With room again, the overwrite succeeds, so the refused attempts left nothing that blocks
    // it.
    reopened.write(1, QByteArray(3000, 'x'));
    QCOMPARE(reopened.read(1), QByteArray(3000, 'x'));
}

void TestCommon::recordFileFlushFailureIsError()
{
    const QString file = path(u"unflushed.pro"_qs);
    QFile::remove(file);
    FixedRecordFile records(file, 10);
    records.append(QByteArray(10, 'a'));
    FsyncSeam::failFiles = true;
    // The guard turns failures off even if a check below returns early, so later tests get working
    // file flushes.
    const auto restore = qScopeGuard([] { FsyncSeam::failFiles = false; });
    QVERIFY_THROWS_EXCEPTION(ArchiveError, records.append(QByteArray(10, 'b')));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, records.write(1, QByteArray(10, 'c')));
    // The earlier record is still readable and still holds 'a' after both failed flushes.
    QCOMPARE(records.read(1), QByteArray(10, 'a'));
}

void TestCommon::atomicWriteFullDiskKeepsOldFile()
{
    // 100 KB free for a 107 KB file, and a disk with no room at all.
    QTemporaryDir dir;
    const QString file = dir.filePath(u"Logo.bmp"_qs);
    const QByteArray old(50000, 'o');
    QVERIFY(TestFiles::put(file, old));
    // Tries two limits on the same file: 100 KiB, and no room at all.
    for (const rlim_t room : {rlim_t(100 * 1024), rlim_t(0)}) {
        {
            FileSizeLimit full(room);
            // The save fails, and the old 50000 bytes stay as they were.
            QVERIFY(!AtomicFile::write(file, QByteArray(107 * 1024, 'n')));
        }
        QCOMPARE(TestFiles::bytes(file), old);
        // Hidden files are listed too, so no temporary file of the failed save may remain under
        // any name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Logo.bmp"_qs});
    }
}

void TestCommon::atomicWriteFlushFailureKeepsOldFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"unins000.dll"_qs);
    QVERIFY(TestFiles::put(file, "old"));
    FsyncSeam::failFiles = true;
    const bool written = AtomicFile::write(file, "new");
    // The failures are turned off before any check, so a failing check cannot leave them on for
    // later tests.
    FsyncSeam::failFiles = false;
    QVERIFY(!written);
    QCOMPARE(TestFiles::bytes(file), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"unins000.dll"_qs});
}

void TestCommon::atomicWriteFlushesFolder()
{
    // A new archive and a renamed settings file survive a power cut only with their folder
    // flushed.
    QTemporaryDir dir;
    FsyncSeam::folderFlushes = 0;
    // Creating a new archive must flush its folder at least once.
    FixedRecordFile(dir.filePath(u"2024.ric"_qs), 10);
    QCOMPARE_GE(FsyncSeam::folderFlushes.load(), 1);
    FsyncSeam::folderFlushes = 0;
    FixedRecordFile(dir.filePath(u"2024.ric"_qs), 10); // an existing file: nothing to flush
    QCOMPARE(FsyncSeam::folderFlushes.load(), 0);
    // The counter is still zero from the check above, so any flush counted here comes from this
    // save.
    QVERIFY(AtomicFile::write(dir.filePath(u"Brunale.ini"_qs), "[A]\r\n"));
    QCOMPARE_GE(FsyncSeam::folderFlushes.load(), 1);
}

void TestCommon::atomicWriteRefusesSpecialTargets()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(u"pipe.ini"_qs);
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A named pipe as target is refused and stays a pipe.
    QVERIFY(!AtomicFile::write(pipe, "x"));
    QVERIFY(!QFileInfo(pipe).isFile());
    QVERIFY(QDir().mkpath(dir.filePath(u"folder.ini"_qs)));
    // A folder as target is refused, and so is a target in a missing folder.
    QVERIFY(!AtomicFile::write(dir.filePath(u"folder.ini"_qs), "x"));
    QVERIFY(!AtomicFile::write(dir.filePath(u"missing/file.ini"_qs), "x"));
}

// A file made while it is written: pieces, a part written again, nothing in place of the old
// file until the commit, and a writer given up leaves no trace.
void TestCommon::atomicWriterInPieces()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"cartella.xlsx"_qs);
    QVERIFY(TestFiles::put(file, "old"));
    {
        // This writer is dropped without commit. The old file is kept, and no temporary file is
        // left behind.
        AtomicFile::Writer dropped(file);
        QVERIFY(dropped.write("never"));
    }
    QCOMPARE(TestFiles::bytes(file), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"cartella.xlsx"_qs});

    AtomicFile::Writer writer(file);
    QVERIFY(writer.write("head----"));
    QVERIFY(writer.write(QByteArray(100000, 'x')));
    // Overwrites the four '-' after "head" with "TAIL". The size stays 8 + 100000 = 100008.
    QVERIFY(writer.overwrite(4, "TAIL"));
    QCOMPARE(writer.size(), 100008);
    // Until commit, the target still holds its old bytes.
    QCOMPARE(TestFiles::bytes(file), QByteArray("old"));
    QVERIFY(writer.commit());
    QCOMPARE(TestFiles::bytes(file), "headTAIL" + QByteArray(100000, 'x'));

    // Writing again past the end is refused, and so is everything after it.
    AtomicFile::Writer wrong(file);
    QVERIFY(wrong.write("abc"));
    // The overwrite would reach offset 4, which is past the 3 bytes written, so it is refused.
    // After that the writer refuses every further write and the commit.
    QVERIFY(!wrong.overwrite(2, "cd"));
    QVERIFY(!wrong.write("d"));
    QVERIFY(!wrong.commit());
    QCOMPARE(TestFiles::bytes(file), "headTAIL" + QByteArray(100000, 'x'));
}

void TestCommon::atomicWriteFollowsLinkAndKeepsPermissions()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"real.ini"_qs);
    QVERIFY(TestFiles::put(file, "old"));
    // The real file is owner read-write only, and link.ini is a symbolic link to it.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::link(file, dir.filePath(u"link.ini"_qs)));
    QVERIFY(AtomicFile::write(dir.filePath(u"link.ini"_qs), "new"));
    // The save goes through the link. The link stays a link, the real file gets the new bytes, and
    // no group or other permissions are added.
    QVERIFY(QFileInfo(dir.filePath(u"link.ini"_qs)).isSymLink());
    QCOMPARE(TestFiles::bytes(file), QByteArray("new"));
    const QFile::Permissions permissions = QFile::permissions(file);
    QVERIFY(permissions.testFlags(QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(!(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));
}

void TestCommon::atomicWriteRemovesOldLeftovers()
{
    // Temporary files of ours left by a crash where files cannot be written unnamed: an old
    // one goes with the next save into the folder; a young one may be another workstation's
    // save in progress, and other files are the user's.
    QTemporaryDir dir;
    // The only file expected to go: a temporary-file name built from this target, made old below.
    const QString old = dir.filePath(u"Ricevute_Generiche.ini.orvanta-Ab12Cd.tmp"_qs);
    // kept[0] has the same form but stays young. kept[1] is young. kept[2] and kept[3] are made
    // old but do not have that form.
    const QStringList kept = {u"Brunale.ini.orvanta-Zz99Yy.tmp"_qs, u"Logo.bmp.backup"_qs,
                              u"notes.orvanta-123.tmp"_qs, u"Ricevute_Generiche.ini.AbCdEf"_qs};
    QVERIFY(TestFiles::put(old, "half"));
    for (const QString& name : kept)
        QVERIFY(TestFiles::put(dir.filePath(name), "keep"));
    for (const QString& name : {old, dir.filePath(kept[2]), dir.filePath(kept[3])}) {
        QFile file(name);
        // The file is opened because setFileTime works only on an open file.
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Backdates the file 60 s past the staleness threshold, so it is clearly stale.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-AtomicFile::staleSeconds - 60),
                                 QFileDevice::FileModificationTime));
    }
    // Saving the target that the old leftover is named after triggers the cleanup in that folder.
    QVERIFY(IniFile::write(dir.filePath(u"Ricevute_Generiche.ini"_qs), u"A"_qs, u"k"_qs, u"v"_qs));
    QVERIFY(!QFileInfo::exists(old));
    for (const QString& name : kept)
        QVERIFY2(QFileInfo::exists(dir.filePath(name)), qPrintable(name));
}

void TestCommon::settingsSaveSurvivesKills()
{
    // A child saves a settings file over and over and is killed mid-save: the file is always
    // one whole save, never older than the last one reported.
    QTemporaryDir dir(fastFolderTemplate());
    const QString file = dir.filePath(u"Ricevute_Generiche.ini"_qs);
    const int kills = 15;
    qint64 next = 1;
    for (int kill = 0; kill < kills; ++kill) {
        const QList<qint64> acknowledged =
            runAndKill(u"settings"_qs, {file, QString::number(next)}, QRandomGenerator::global()->bounded(5, 40));
        QVERIFY(!acknowledged.isEmpty());
        const QByteArray bytes = TestFiles::bytes(file);
        // A whole save is exactly "[Prova]\r\nValore=", then the value, then "\r\n".
        QVERIFY(bytes.startsWith("[Prova]\r\nValore=") && bytes.endsWith("\r\n"));
        // The prefix is 16 bytes (9 + 7) and the line end is 2. For a 9000-byte value the file is
        // 9018 bytes, and sliced(16, 9000) is the value.
        const qint64 gen = generationOf(bytes.sliced(16, bytes.size() - 18));
        QVERIFY2(gen >= 0, "a settings file mixing two saves");
        // The file may be newer than the last acknowledgement, because a save can finish before it
        // is printed, but it is never older.
        QCOMPARE_GE(gen, acknowledged.back());
        next = gen + 1;
    }
    // Leftover temporary files are only reported, not counted as a failure.
    const QStringList leftovers = QDir(dir.path()).entryList({u"*.tmp"_qs}, QDir::Files | QDir::Hidden);
    qInfo("%d kills during settings saves, %lld temporary files left", kills, qint64(leftovers.size()));
}

void TestCommon::iniReads_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Byte 0xEC is 'ì' in the code page, so a file without a UTF-8 mark is read as Windows-1252.
    // The blank "Note" value reads as empty, not as the fallback.
    const QByteArray crlf = "[Scuola]\r\nDenominazione=Istituto Forl\xEC\r\nNote= \r\n[Altro]\r\nx=1\r\n";
    QTest::newRow("crlf") << crlf << "Scuola" << "Denominazione" << u"Istituto Forl\u00ec"_qs;
    QTest::newRow("lf") << QByteArray(crlf).replace("\r\n", "\n") << "Scuola" << "Denominazione"
                        << u"Istituto Forl\u00ec"_qs;
    // Section and key names match whatever their letter case.
    QTest::newRow("other letter case") << crlf << "SCUOLA" << "denominazione"
                                       << u"Istituto Forl\u00ec"_qs;
    QTest::newRow("blank value") << crlf << "Scuola" << "Note" << QString();
    // x exists only under [Altro], so looking it up in [Scuola] gives the fallback.
    QTest::newRow("key of another section") << crlf << "Scuola" << "x" << u"fallback"_qs;
    QTest::newRow("missing section") << crlf << "Nessuna" << "x" << u"fallback"_qs;
    // Lines with no brackets or no '=' are skipped, and so is a line with an empty key. Section
    // names, keys and values are trimmed of blanks.
    QTest::newRow("garbage lines and blanks") << QByteArray("garbage\r\n\x01\x02\r\n  [ Margini Stampa ]  \r\n"
                                                            "no equals here\r\n  Superiore  =  5  \r\n=orphan\r\n")
                                              << "Margini Stampa" << "Superiore" << u"5"_qs;
    // Surrounding double quotes are removed, and the blanks inside them are kept.
    QTest::newRow("quoted value") << QByteArray("[A]\nk=\" spaced \"\n") << "A" << "k" << u" spaced "_qs;
    QTest::newRow("value holding =") << QByteArray("[A]\nk=a=b\n") << "A" << "k" << u"a=b"_qs;
    QTest::newRow("first of duplicate keys") << QByteArray("[A]\nk=1\nk=2\n") << "A" << "k" << u"1"_qs;
    QTest::newRow("section without bracket end") << QByteArray("[A\nk=1\n") << "A" << "k" << u"1"_qs;
    // A UTF-8 byte order mark makes the rest of the file read as UTF-8.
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
    // A missing file gives the fallback for every row.
    QCOMPARE(IniFile::read(path("missing.ini"), section, key, u"fallback"_qs), u"fallback"_qs);
}

void TestCommon::iniWriteKeepsForeignLinesAndUsesCrlf()
{
    const QString file = path("foreign.ini");
    QVERIFY(TestFiles::put(file, "; commento\n[Scuola]\nDenominazione=Vecchia\nAltro=tenuto\n"
                                 "riga senza uguale\n[Fine]\nz=9\n"));
    // The key is matched regardless of letter case and rewritten with the caller's spelling. The
    // section header keeps the file's spelling.
    QVERIFY(IniFile::write(file, "scuola", "DENOMINAZIONE", u"Scuola Città"_qs));
    // Comments, other keys, lines without '=' and other sections stay as they were. Every line
    // ending becomes CRLF, and the value is stored as Windows-1252 (0xE0 for 'à').
    QCOMPARE(TestFiles::bytes(file),
             QByteArray("; commento\r\n[Scuola]\r\nDENOMINAZIONE=Scuola Citt\xE0\r\nAltro=tenuto\r\n"
                        "riga senza uguale\r\n[Fine]\r\nz=9\r\n"));
}

void TestCommon::iniWriteAddsKeysAndSections()
{
    const QString file = path("grow.ini");
    // The first write creates the file. New sections are added at the end and new keys at the end
    // of their section, and updating an existing key keeps its place.
    QVERIFY(IniFile::write(file, "Margini Stampa", "Superiore", "5"));
    QVERIFY(IniFile::write(file, "Margini Stampa", "Sinistro", "-3"));
    QVERIFY(IniFile::write(file, "Stampa Tesserino", "Orientamento", "Verticale"));
    QVERIFY(IniFile::write(file, "Margini Stampa", "Superiore", "6"));
    QCOMPARE(TestFiles::bytes(file),
             QByteArray("[Margini Stampa]\r\nSuperiore=6\r\nSinistro=-3\r\n"
                        "[Stampa Tesserino]\r\nOrientamento=Verticale\r\n"));

    // A key joins its section before the blank lines that close it.
    QVERIFY(TestFiles::put(file, "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"));
    // CR and LF inside a value become one blank each, so "line\r\nbreak" is stored as "line
    // break" and cannot split the line.
    QVERIFY(IniFile::write(file, "A", "z", "line\r\nbreak"));
    QCOMPARE(TestFiles::bytes(file), QByteArray("[A]\r\nx=1\r\nz=line  break\r\n\r\n[B]\r\ny=2\r\n"));

    // A quoted text keeps its quotes when read back; other quotes are written as they are.
    for (const QString& text : {u"\"tra virgolette\""_qs, u"'singole'"_qs, u"a \"b\" c"_qs, u"\""_qs}) {
        QVERIFY(IniFile::write(file, "A", "q", text));
        // Each value is read back through a fresh IniFile.
        QCOMPARE(IniFile(file).value("A", "q"), text);
    }
}

void TestCommon::iniWriteLeavesNoTemporaryFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("only.ini");
    QVERIFY(IniFile::write(file, "A", "k", "v"));
    // Hidden files are listed too, and only the saved file may be there.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"only.ini"});
}

void TestCommon::iniUnreadableIsNeverSavedOver()
{
    const QString folder = path("settings.ini");
    QVERIFY(QDir().mkpath(folder));
    // The settings path is a folder. It reads as unreadable and gives the default for any key.
    IniFile ini(folder);
    QVERIFY(!ini.readable());
    QCOMPARE(ini.value("A", "k", "d"), u"d"_qs);
    ini.setValue("A", "k", "v");
    // A file that could not be read is never saved over, so the folder stays.
    QVERIFY(!ini.save());
    QVERIFY(QFileInfo(folder).isDir());
    // A save into a missing folder fails.
    QVERIFY(!IniFile::write(path("no such folder/x.ini"), "A", "k", "v"));
}

void TestCommon::iniNamedPipeReadsAsUnreadable()
{
    // A settings path that is a named pipe with nobody writing: read at once as unreadable,
    // never waited on and never saved over.
    const QString pipe = path(u"Brunale.ini"_qs);
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    IniFile ini(pipe);
    QVERIFY(!ini.readable());
    // Reading gives the default, saving is refused, and the pipe stays a pipe.
    QCOMPARE(IniFile::read(pipe, u"A"_qs, u"k"_qs, u"d"_qs), u"d"_qs);
    QVERIFY(!IniFile::write(pipe, u"A"_qs, u"k"_qs, u"v"_qs));
    QVERIFY(!QFileInfo(pipe).isFile());
}

void TestCommon::dataFolderSubfolders()
{
    // The folder is set through a static call, and later calls to filePath and subfolder resolve
    // names inside it.
    DataFolder::setPath(m_dir.path());
    QCOMPARE(DataFolder::filePath("Archivio_Studenti.pro"), path("Archivio_Studenti.pro"));
    // Every missing folder along the path is created.
    const QString nested = DataFolder::subfolder("Anagrafica/deep");
    QVERIFY(QFileInfo(nested).isDir());
    // A regular file named like the first folder of the path makes subfolder throw.
    QVERIFY(TestFiles::put(path("blocked"), "a file in the way"));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, DataFolder::subfolder("blocked/sub"));
}

void TestCommon::regionalDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("day first") << "05/03/2024" << QDate(2024, 3, 5);
    // Days and months with one digit are accepted, and blanks around the date are trimmed.
    QTest::newRow("short digits") << "5/3/2024" << QDate(2024, 3, 5);
    QTest::newRow("blanks around") << " 31/12/1999 " << QDate(1999, 12, 31);
    QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
    // Dates that do not exist give an invalid QDate instead of being moved to another day.
    QTest::newRow("no such day") << "31/02/2024" << QDate();
    QTest::newRow("not a leap year") << "29/02/2023" << QDate();
    QTest::newRow("month 13") << "01/13/2024" << QDate();
    // Only day/month/year with a four-digit year is accepted. ISO order and two-digit years are
    // refused.
    QTest::newRow("iso") << "2024-03-05" << QDate();
    QTest::newRow("two-digit year") << "05/03/24" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestCommon::regionalDates()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(Regional::parseDate(text), date);
    // Every valid date must come back unchanged through formatDate.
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
    // A point is neither a decimal separator nor ignored, so "2.5" is refused altogether.
    QTest::newRow("point is no separator") << "2.5" << false << 0.0;
    QTest::newRow("words") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TestCommon::regionalNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    // The result is either empty, when the text is not a number, or holds the value.
    const auto parsed = Regional::parseNumber(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, value);
}

void TestCommon::regionalApplyIsProcessWide()
{
    // Starts from an English default locale, so a comma decimal separator can only come from
    // apply.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Regional::apply();
    // apply changes the default locale, and a plain QLocale() afterwards shows it.
    QCOMPARE(QLocale().decimalPoint(), u","_qs);
    // 1234.5 formats with a comma and two decimals and no thousands separator.
    QCOMPARE(QLocale().toString(1234.5, 'f', 2), u"1234,50"_qs);
    QCOMPARE(Regional::formatDate(QDate(2024, 3, 5)), u"05/03/2024"_qs);
    QCOMPARE(Regional::formatNumber(150, 2), u"150,00"_qs);
}

// Starts the application first, because both runChild and the tests read its arguments.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // When the role variable is set, this process is a child and runs its role instead of any
    // test.
    if (const QByteArray role = qgetenv(kChildRole); !role.isEmpty())
        return runChild(role, app.arguments());
    TestCommon test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_common.moc"
