// The yearly receipt archive: record layout and archive operations; the logo file.

#include "common/DataFolder.h"
#include "receipts/ReceiptArchive.h"
#include "receipts/ReceiptLogo.h"
#include "support/FullDisk.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Tests ReceiptArchive's fixed-size record file and ReceiptLogo's saving and loading on real
// files, in a temporary folder that initTestCase makes the data folder for every test. Records are
// checked byte by byte: each text field takes one length byte followed by room for its capacity,
// so one record is 1528 bytes. Each archive step opens a fresh ReceiptArchive, so every read goes
// back to the file rather than to memory. The logo tests limit the room to write, either with a
// file-size limit or with a small mounted disk, and require the earlier logo file to stay byte for
// byte. Tests that move the data folder restore it with a scope guard, so later tests find m_dir
// again.
class TestReceiptStorage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Every archive and logo path below resolves inside m_dir, which lives as long as the test
    // object.
    void initTestCase() { DataFolder::setPath(m_dir.path()); }
    void layoutOffsets();
    void longestTextsReadBackUnchanged();
    void yearPath();
    void emptyArchiveAndFirstReceipt();
    void partialRecordIsOverwrittenByAppend();
    void overwriteLeavesNoJournal();
    void logoSaveOnFullDiskKeepsOldLogo();
    void logoSaveOnSmallDiskKeepsOldLogo();
    void logoNamedPipeIsNoLogo();
};

void TestReceiptStorage::layoutOffsets()
{
    // Each offset is the previous one plus its capacity plus one length byte, e.g. 31 = 0 + 30 + 1
    // and 320 = 308 + 11 + 1; the last field ends at 1277 + 1 + 250 = 1528, the record size.
    const int offsets[] = {0, 31, 42, 51, 54, 305, 308, 320, 371, 422, 473, 524, 775, 1026, 1277};
    const int capacities[] = {30, 10, 8, 2, 250, 2, 11, 50, 50, 50, 50, 250, 250, 250, 250};
    for (int i = 0; i < 15; ++i) {
        QCOMPARE(ReceiptRecord::layout.offset(i), offsets[i]);
        QCOMPARE(ReceiptRecord::layout.field(i).capacity, capacities[i]);
    }
}

void TestReceiptStorage::longestTextsReadBackUnchanged()
{
    // Every text field is filled to its capacity, and the last four hold non-ASCII characters, so
    // any field that took more than one byte per character would spill past 1528.
    ReceiptRecord receipt{QString(30, u'9'), u"05/03/2024"_qs, u"12345678"_qs, u"50"_qs,
                          u"CENTOVENTI"_qs, u"50"_qs, u"12345678,50"_qs,
                          QString(50, u'a'), QString(50, u'b'), QString(50, u'c'), QString(50, u'd'),
                          QString(250, u'è'), QString(250, u'p'), QString(250, u'c'), QString(250, u'€')};
    const QString file = m_dir.filePath("longest.ric");
    // append returns the 1-based number of the record it wrote; the file was empty, so this is 1.
    QCOMPARE(ReceiptArchive(file).append(receipt), qint64(1));
    QCOMPARE(ReceiptArchive(file).read(1), receipt);

    // Texts longer than their capacity: write cuts them to 30 and 250 characters instead of
    // running into the next field, so the file stays one record long.
    ReceiptRecord longer = receipt;
    longer.NumRic = QString(40, u'1');
    longer.Pagatore01 = QString(260, u'x');
    ReceiptArchive(file).write(1, longer);
    const ReceiptRecord read = ReceiptArchive(file).read(1);
    QCOMPARE(read.NumRic, QString(30, u'1'));
    QCOMPARE(read.Pagatore01, QString(250, u'x'));
    QCOMPARE(QFileInfo(file).size(), 1528);
    QCOMPARE(TestFiles::bytes(file).at(1277 + 1), '\x80'); // the euro sign as one byte
}

void TestReceiptStorage::yearPath()
{
    // The year is trimmed of spaces before it names the file in the data folder.
    QCOMPARE(ReceiptArchive::pathForYear(u" 2024 "_qs), m_dir.filePath("2024.ric"));
}

void TestReceiptStorage::emptyArchiveAndFirstReceipt()
{
    const QString file = ReceiptArchive::pathForYear(u"2023"_qs);
    QVERIFY(!QFileInfo::exists(file));
    ReceiptArchive archive(file);
    // Counting an archive that does not exist yet gives 0 and leaves an empty file behind.
    QCOMPARE(archive.count(), 0);
    QVERIFY(QFileInfo::exists(file));
    ReceiptRecord receipt;
    receipt.NumRic = u"1"_qs;
    QCOMPARE(archive.append(receipt), qint64(1));
}

void TestReceiptStorage::partialRecordIsOverwrittenByAppend()
{
    const QString file = m_dir.filePath("partial.ric");
    ReceiptRecord receipt;
    receipt.NumRic = u"1"_qs;
    ReceiptArchive(file).append(receipt);
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::Append));
    // 700 stray bytes after the first record, fewer than one record's 1528.
    raw.write(QByteArray(700, 'z'));
    raw.close();

    ReceiptArchive archive(file);
    // count ignores the incomplete tail, and append writes record 2 over it, leaving exactly 2 ×
    // 1528 bytes.
    QCOMPARE(archive.count(), 1);
    receipt.NumRic = u"2"_qs;
    QCOMPARE(archive.append(receipt), qint64(2));
    QCOMPARE(QFileInfo(file).size(), 2 * 1528);
    QCOMPARE(archive.read(2).NumRic, u"2"_qs);
}

void TestReceiptStorage::overwriteLeavesNoJournal()
{
    // The archive keeps its plain format: after an overwrite only the archive is there.
    QTemporaryDir dir;
    const QString file = dir.filePath("2025.ric");
    ReceiptRecord receipt;
    receipt.NumRic = u"1"_qs;
    ReceiptArchive(file).append(receipt);
    receipt.NumRic = u"1 bis"_qs;
    ReceiptArchive(file).write(1, receipt);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"2025.ric"});
    // The first byte is the length of NumRic, five, followed by its text.
    QCOMPARE(TestFiles::bytes(file).left(6), QByteArray("\x05" "1 bis"));
}

void TestReceiptStorage::logoSaveOnFullDiskKeepsOldLogo()
{
    QImage white(2, 2, QImage::Format_RGB32);
    white.fill(Qt::white);
    // A 2 × 2 white logo is saved first; every failed save below must leave these bytes.
    QVERIFY(ReceiptLogo::save(white));
    const QByteArray old = TestFiles::bytes(ReceiptLogo::path());
    // A logo of the box's size and one smaller than a write buffer; the disk full, then
    // with room for part of the logo.
    for (const QSize size : {QSize(297, 184), QSize(40, 30)}) {
        QImage logo(size, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        // Room 0 lets nothing be written; the second limit is 2 bytes per pixel, e.g. 40 × 30 × 2
        // = 2400 bytes for the small logo. The limit holds only inside the inner braces.
        for (const rlim_t room : {rlim_t(0), rlim_t(size.width() * size.height() * 2)}) {
            {
                FileSizeLimit full(room);
                QVERIFY(!ReceiptLogo::save(logo));
            }
            // After each failure the file still holds the white logo, and load still reads it as 2
            // × 2.
            QCOMPARE(TestFiles::bytes(ReceiptLogo::path()), old);
            QCOMPARE(ReceiptLogo::load().size(), QSize(2, 2));
        }
    }
    QImage logo(297, 184, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // With the limit lifted, the same save succeeds, so the failures came from the lack of room.
    QVERIFY(ReceiptLogo::save(logo));
    QCOMPARE(ReceiptLogo::load().size(), QSize(297, 184));
}

void TestReceiptStorage::logoSaveOnSmallDiskKeepsOldLogo()
{
    // A 512 KiB disk; mounting it needs the superuser, so otherwise the test is skipped.
    SmallDisk disk(512 * 1024);
    if (!disk.mounted())
        QSKIP("a small disk can be mounted only by the superuser");
    DataFolder::setPath(disk.filePath({}));
    // Later tests use m_dir again even when a check here fails and returns early.
    const auto restore = qScopeGuard([this] { DataFolder::setPath(m_dir.path()); });
    QImage white(2, 2, QImage::Format_RGB32);
    white.fill(Qt::white);
    QVERIFY(ReceiptLogo::save(white));
    const QByteArray old = TestFiles::bytes(ReceiptLogo::path());
    QImage logo(297, 184, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    for (const qint64 room : {qint64(0), qint64(100 * 1024)}) {
        // The disk is filled so that `room` bytes stay free: none, then 100 KiB; the filler is
        // removed after each round.
        disk.fill(room);
        QVERIFY(!ReceiptLogo::save(logo));
        QCOMPARE(TestFiles::bytes(ReceiptLogo::path()), old);
        disk.removeFiller();
    }
    // No file can be created: the old file is never written in place instead.
    disk.fillNames();
    QVERIFY(!ReceiptLogo::save(logo));
    QCOMPARE(TestFiles::bytes(ReceiptLogo::path()), old);
    disk.removeFiller();
}

void TestReceiptStorage::logoNamedPipeIsNoLogo()
{
    QTemporaryDir dir;
    DataFolder::setPath(dir.path());
    const auto restore = qScopeGuard([this] { DataFolder::setPath(m_dir.path()); });
    // mkfifo returns 0 on success; the logo path then names a pipe, not a regular file.
    QCOMPARE(::mkfifo(QFile::encodeName(ReceiptLogo::path()).constData(), 0600), 0);
    QVERIFY(ReceiptLogo::load().isNull());
}

QTEST_GUILESS_MAIN(TestReceiptStorage)
#include "tst_receipt_storage.moc"
