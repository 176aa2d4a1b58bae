// The yearly receipt archive: record layout and archive operations.

#include "common/DataFolder.h"
#include "receipts/ReceiptArchive.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

class TestReceiptStorage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() { DataFolder::setPath(m_dir.path()); }
    void layoutOffsets();
    void longestTextsReadBackUnchanged();
    void yearPath();
    void emptyArchiveAndFirstReceipt();
    void partialRecordIsOverwrittenByAppend();
};

void TestReceiptStorage::layoutOffsets()
{
    const int offsets[] = {0, 31, 42, 51, 54, 305, 308, 320, 371, 422, 473, 524, 775, 1026, 1277};
    const int capacities[] = {30, 10, 8, 2, 250, 2, 11, 50, 50, 50, 50, 250, 250, 250, 250};
    for (int i = 0; i < 15; ++i) {
        QCOMPARE(ReceiptRecord::layout.offset(i), offsets[i]);
        QCOMPARE(ReceiptRecord::layout.field(i).capacity, capacities[i]);
    }
}

void TestReceiptStorage::longestTextsReadBackUnchanged()
{
    ReceiptRecord receipt{QString(30, u'9'), u"05/03/2024"_qs, u"12345678"_qs, u"50"_qs,
                          u"CENTOVENTI"_qs, u"50"_qs, u"12345678,50"_qs,
                          QString(50, u'a'), QString(50, u'b'), QString(50, u'c'), QString(50, u'd'),
                          QString(250, u'è'), QString(250, u'p'), QString(250, u'c'), QString(250, u'€')};
    const QString file = m_dir.filePath("longest.ric");
    QCOMPARE(ReceiptArchive(file).append(receipt), qint64(1));
    QCOMPARE(ReceiptArchive(file).read(1), receipt);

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
    QCOMPARE(ReceiptArchive::pathForYear(u" 2024 "_qs), m_dir.filePath("2024.ric"));
}

void TestReceiptStorage::emptyArchiveAndFirstReceipt()
{
    const QString file = ReceiptArchive::pathForYear(u"2023"_qs);
    QVERIFY(!QFileInfo::exists(file));
    ReceiptArchive archive(file);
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
    raw.write(QByteArray(700, 'z'));
    raw.close();

    ReceiptArchive archive(file);
    QCOMPARE(archive.count(), 1);
    receipt.NumRic = u"2"_qs;
    QCOMPARE(archive.append(receipt), qint64(2));
    QCOMPARE(QFileInfo(file).size(), 2 * 1528);
    QCOMPARE(archive.read(2).NumRic, u"2"_qs);
}

QTEST_GUILESS_MAIN(TestReceiptStorage)
#include "tst_receipt_storage.moc"
