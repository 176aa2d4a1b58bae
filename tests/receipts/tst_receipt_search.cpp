// The receipt search in the core: the receipt line, the filters on a year's archive and the
// way back from a line to its receipt.

#include "common/Cp1252.h"
#include "common/DataFolder.h"
#include "receipts/ReceiptArchive.h"
#include "receipts/ReceiptSearch.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds a receipt with a fixed date and a second reason line derived from the number.
ReceiptRecord receipt(const QString& number, const QString& payer, const QString& reason,
                      const QString& amount)
{
    ReceiptRecord r;
    r.NumRic = number;
    r.Data = u"05/01/2024"_qs;
    r.Pagatore01 = payer;
    r.Causale01 = reason;
    r.Intero = amount;
    r.Causale02 = u"seguito "_qs + number;
    return r;
}

// Passes the raw encoded bytes through RecordView to ReceiptSearch::line and decodes the result
// from CP1252.
QString lineOf(const QByteArray& record)
{
    QByteArray line;
    ReceiptSearch::line(RecordView<ReceiptRecord>(record.constData()), line);
    return Cp1252::decode(line);
}

} // namespace

// init points the data folder at m_dir and deletes 2024.ric, so each test starts with no archive.
class TestReceiptSearch : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(u"2024.ric"_qs); }

private slots:
    void init();
    void receiptLine();
    void lineCutsAndTrimsRawFields();
    void searchInArchiveOrder();
    void lookupTakesTheLastEqualLine();
};

void TestReceiptSearch::init()
{
    DataFolder::setPath(m_dir.path());
    QFile::remove(path());
}

void TestReceiptSearch::receiptLine()
{
    const ReceiptRecord r = receipt(u"1"_qs, u"Rossi Mario - C.F. RSSMRA85T10A944S"_qs,
                                    u"Iscrizione"_qs, u"150,00"_qs);
    QCOMPARE(lineOf(ReceiptRecord::layout.encode(r)),
             u"Ric. n. 1                Data: 05/01/2024  Da: Rossi Mario - C.F. "
             "RSSMRA85T10A944S  Per: Iscrizione                                Totale: € "
             "150,00"_qs);
}

// Fields are written straight into the raw record, as a length byte followed by the bytes at the
// field's offset. This bypasses encode, so untrimmed and over-long values reach line. The number
// and the amount come out trimmed, and the payer is cut to 35 characters, ending in "Arcobal".
void TestReceiptSearch::lineCutsAndTrimsRawFields()
{
    QByteArray record = ReceiptRecord::layout.encode(ReceiptRecord{});
    const auto put = [&](QString ReceiptRecord::*member, const QByteArray& raw) {
        const int at = ReceiptRecord::layout.offset(ReceiptRecord::layout.indexOf(member));
        record[at] = char(raw.size());
        record.replace(at + 1, raw.size(), raw);
    };
    put(&ReceiptRecord::NumRic, "  12/2024  ");
    put(&ReceiptRecord::Pagatore01,
        Cp1252::encode(u"Società Cooperativa Sociale Arcobaleno Onlus di Forlì"_qs));
    put(&ReceiptRecord::Intero, " 1.250,50 ");
    QCOMPARE(lineOf(record),
             u"Ric. n. 12/2024          Data:             Da: Società Cooperativa Sociale "
             "Arcobal  Per:                                           Totale: € 1.250,50"_qs);
}

// Lines come back in append order and are not sorted. The filter on the first reason line matches
// a part of it in any letter case. Searching a missing archive creates it empty.
void TestReceiptSearch::searchInArchiveOrder()
{
    ReceiptArchive archive(path());
    archive.append(receipt(u"3"_qs, u"Verdi"_qs, u"Retta"_qs, u"10,00"_qs));
    archive.append(receipt(u"1"_qs, u"Rossi"_qs, u"Iscrizione"_qs, u"20,00"_qs));
    archive.append(receipt(u"2"_qs, u"Bianchi"_qs, u"QUOTA ISCRIZIONE 2024"_qs, u"30,00"_qs));
    const ListLines all = ReceiptSearch::search(path(), ReceiptFilter());
    QCOMPARE(all.size(), 3);
    QVERIFY(all.text(0).startsWith(u"Ric. n. 3 "_qs)); // not sorted
    ReceiptFilter filter;
    filter.add(&ReceiptRecord::Causale01, u"iscr"_qs);
    const ListLines found = ReceiptSearch::search(path(), filter);
    QCOMPARE(found.size(), 2);
    QVERIFY(found.text(1).contains(u"QUOTA ISCRIZIONE 2024"_qs));
    // A missing archive is created empty.
    const QString other = m_dir.filePath(u"2031.ric"_qs);
    QCOMPARE(ReceiptSearch::search(other, ReceiptFilter()).size(), 0);
    QVERIFY(QFileInfo::exists(other));
}

void TestReceiptSearch::lookupTakesTheLastEqualLine()
{
    ReceiptArchive archive(path());
    ReceiptRecord twin = receipt(u"7"_qs, u"Rossi"_qs, u"Retta"_qs, u"10,00"_qs);
    archive.append(twin);
    archive.append(receipt(u"8"_qs, u"Rossi"_qs, u"Retta"_qs, u"10,00"_qs));
    twin.Pagatore02 = u"seconda"_qs;
    archive.append(twin);
    const ListLines all = ReceiptSearch::search(path(), ReceiptFilter());
    // The twin differs only in Pagatore02, which is not part of the line, so its two lines are
    // equal.
    QCOMPARE(all.at(0), all.at(2));
    // With equal lines, the last matching record wins. Positions are 1-based, and 0 means no
    // record has that line.
    const auto found = ReceiptSearch::lastWithLine(path(), all.at(0));
    QCOMPARE(found.position, 3);
    QCOMPARE(found.record, twin);
    QCOMPARE(ReceiptSearch::lastWithLine(path(), all.at(1)).position, 2);
    QCOMPARE(ReceiptSearch::lastWithLine(path(), "Ric. n. 9").position, 0);
}

QTEST_GUILESS_MAIN(TestReceiptSearch)
#include "tst_receipt_search.moc"
