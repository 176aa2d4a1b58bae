// The ZIP container of the workbooks: a deflate stream made of pieces compressed apart on
// several threads, and entries whose sizes are filled in after their data, read back with
// zlib alone as any ZIP reader reads them.

#include "common/AtomicFile.h"
#include "export/DeflateStream.h"
#include "export/ZipWriter.h"
#include "support/TestFiles.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

namespace {

// Inflates a raw deflate stream, with no zlib header, as ZIP stores it. The buffer is one byte
// larger than the expected size, so a stream that inflates to more shows in the length. A stream
// that ends early, or input left after the end, gives an error text instead; the caller's
// comparison then fails on it.
QByteArray inflateRaw(QByteArrayView compressed, qint64 size)
{
    QByteArray out(size + 1, '\0'); // one byte more: a stream longer than said shows
    z_stream z = {};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return "inflateInit2 failed";
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    z.avail_in = uInt(compressed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int status = inflate(&z, Z_FINISH);
    // Success needs the stream's end mark and all input used, so trailing bytes after the stream
    // count as a failure.
    const bool ended = status == Z_STREAM_END && z.avail_in == 0;
    out.resize(out.size() - z.avail_out);
    inflateEnd(&z);
    return ended ? out : QByteArray("not one complete deflate stream");
}

// CRC-32 as ZIP uses it, computed over the whole buffer from an initial 0.
quint32 crcOf(QByteArrayView bytes)
{
    return quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

// Text that repeats across pieces, so that pieces refer back into the one before them.
QByteArray markup(qsizetype size, quint32 seed)
{
    // Seeded, so each piece's text is the same on every run.
    QRandomGenerator random(seed);
    QByteArray text;
    while (text.size() < size) {
        text += "<row r=\"" + QByteArray::number(random.bounded(100000)) + "\"><c t=\"inlineStr\"><is><t>";
        // A run of one repeated letter, 1 to 39 long.
        text += QByteArray(random.bounded(1, 40), char('a' + random.bounded(26)));
        text += "</t></is></c></row>";
    }
    // Cut to the exact size asked for, even mid-tag, so the pieces have the lengths the data rows
    // give.
    text.truncate(size);
    return text;
}

struct ZipEntry
{
    QByteArray name;
    QByteArray content;
    bool operator==(const ZipEntry&) const = default;
};

// Reads a little-endian T at offset. Past the end it gives zero, so a truncated file fails the
// signature checks instead of reading out of range.
template <class T>
T at(const QByteArray& bytes, qint64 offset)
{
    return offset + qint64(sizeof(T)) <= bytes.size() ? qFromLittleEndian<T>(bytes.constData() + offset) : T();
}

// The entries a ZIP file's directory lists, each checked against its local header and CRC.
QList<ZipEntry> readZip(const QByteArray& zip, QString* error)
{
    // The end-of-central-directory record is looked for in the last 22 bytes, so an archive
    // comment would make this fail.
    const qint64 end = zip.size() - 22;
    if (end < 0 || at<quint32>(zip, end) != 0x06054b50)
        return *error = u"no end record"_qs, QList<ZipEntry>();
    const int count = at<quint16>(zip, end + 10);
    qint64 directory = at<quint32>(zip, end + 16);
    // The directory's recorded offset plus its size must land exactly where the end record starts.
    if (directory + at<quint32>(zip, end + 12) != end)
        return *error = u"directory size or place wrong"_qs, QList<ZipEntry>();
    QList<ZipEntry> entries;
    for (int i = 0; i < count; ++i) {
        if (at<quint32>(zip, directory) != 0x02014b50)
            return *error = u"directory header %1"_qs.arg(i), QList<ZipEntry>();
        // Fields are read at fixed offsets of the central directory header: CRC at 16, sizes at 20
        // and 24, name length at 28, local header offset at 42, and name at 46.
        const quint32 crc = at<quint32>(zip, directory + 16);
        const quint32 compressed = at<quint32>(zip, directory + 20);
        const quint32 size = at<quint32>(zip, directory + 24);
        const int nameLength = at<quint16>(zip, directory + 28);
        const qint64 local = at<quint32>(zip, directory + 42);
        const QByteArray name = zip.mid(directory + 46, nameLength);
        // Steps past this header's name, extra field and comment to the next header.
        directory += 46 + nameLength + at<quint16>(zip, directory + 30) + at<quint16>(zip, directory + 32);
        // The local header must say deflate (method 8), carry the same name, and hold the same CRC
        // and sizes as the directory. So sizes written after the data must also be filled into the
        // local header.
        if (at<quint32>(zip, local) != 0x04034b50 || at<quint16>(zip, local + 8) != 8 ||
            at<quint32>(zip, local + 14) != crc || at<quint32>(zip, local + 18) != compressed ||
            at<quint32>(zip, local + 22) != size || zip.mid(local + 30, nameLength) != name)
            return *error = u"local header of %1 differs"_qs.arg(QString::fromUtf8(name)), QList<ZipEntry>();
        // Data starts after the 30-byte local header, its name and its own extra field, whose
        // length may differ from the directory's.
        const qint64 data = local + 30 + nameLength + at<quint16>(zip, local + 28);
        const QByteArray content = inflateRaw(QByteArrayView(zip).sliced(data, compressed), size);
        if (content.size() != size || crcOf(content) != crc)
            return *error = u"content of %1 differs"_qs.arg(QString::fromUtf8(name)), QList<ZipEntry>();
        entries << ZipEntry{name, content};
    }
    return entries;
}

} // namespace

class TestZipWriter : public QObject
{
    Q_OBJECT

private slots:
    void deflateStreamIsOneStream_data();
    void deflateStreamIsOneStream();
    void entriesReadBack();
    void failedWriteFailsTheFile();
};

// Cases: no input at all; a single piece; pieces larger than deflate's 32 KiB window; many
// mid-sized pieces; and 20 one-byte pieces.
void TestZipWriter::deflateStreamIsOneStream_data()
{
    QTest::addColumn<QList<qsizetype>>("pieces");
    QTest::newRow("nothing") << QList<qsizetype>{};
    QTest::newRow("one piece") << QList<qsizetype>{1000};
    QTest::newRow("pieces larger than the window") << QList<qsizetype>{300000, 70000, 500000, 40000};
    QTest::newRow("many small pieces") << QList<qsizetype>(100, 3000);
    QTest::newRow("one byte pieces") << QList<qsizetype>(20, 1);
}

// However the input is cut, the pieces compressed apart join into the stream of the whole.
void TestZipWriter::deflateStreamIsOneStream()
{
    QFETCH(QList<qsizetype>, pieces);
    QByteArray output;
    // The callback collects everything the stream emits; finish reports the bytes taken in, their
    // CRC and the bytes emitted.
    DeflateStream stream([&](QByteArrayView bytes) { output += bytes; });
    QByteArray input;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // Each piece is seeded by its index, so pieces differ but share the same tags to refer
        // back to.
        const QByteArray piece = markup(pieces[i], quint32(i));
        input += piece;
        stream.write(piece);
    }
    const DeflateStream::Result result = stream.finish();
    QVERIFY(result.ok);
    QCOMPARE(result.size, input.size());
    QCOMPARE(result.crc, crcOf(input));
    QCOMPARE(result.compressedSize, output.size());
    QCOMPARE(inflateRaw(output, input.size()), input);
    // The ratio is checked only for large inputs, where joining the pieces must still compress to
    // under a third.
    if (input.size() > 100000)
        QCOMPARE_LT(output.size(), input.size() / 3);
}

// Small entries and an entry written in pieces come back whole, in order, with their CRCs
// and sizes in both headers.
void TestZipWriter::entriesReadBack()
{
    // Entries go in by add for a whole buffer, and by begin, write and end for a streamed one. The
    // streamed entry is written in 400000-byte chunks, the last of 2500000 being 100000. One entry
    // is empty, and all must come back in the order they were added.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"cartella.xlsx"_qs);
    const QList<ZipEntry> expected = {{"[Content_Types].xml", "<Types/>"},
                                      {"xl/worksheets/sheet1.xml", markup(2'500'000, 7)},
                                      {"vuoto.xml", ""},
                                      {"xl/workbook.xml", markup(5000, 8)}};
    {
        AtomicFile::Writer file(path);
        ZipWriter zip(file, QDateTime(QDate(2026, 12, 12), QTime(10, 30)));
        zip.add(expected[0].name, expected[0].content);
        zip.begin(expected[1].name);
        for (qsizetype at = 0; at < expected[1].content.size(); at += 400'000)
            zip.write(expected[1].content.mid(at, 400'000));
        zip.end();
        zip.add(expected[2].name, expected[2].content);
        zip.add(expected[3].name, expected[3].content);
        // finish must succeed before the file is committed.
        QVERIFY(zip.finish());
        QVERIFY(file.commit());
    }
    QString error;
    QCOMPARE(readZip(TestFiles::bytes(path), &error), expected);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// A file that cannot be written makes the ZIP fail, and the old file stays.
void TestZipWriter::failedWriteFailsTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"manca/cartella.xlsx"_qs);
    AtomicFile::Writer file(path);
    // The parent directory does not exist, so finish and commit both fail and no file appears at
    // the path.
    ZipWriter zip(file, QDateTime::currentDateTime());
    zip.add("a.xml", "<a/>");
    QVERIFY(!zip.finish());
    QVERIFY(!file.commit());
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_GUILESS_MAIN(TestZipWriter)
#include "tst_zip_writer.moc"
