// Photo files: reading pictures safely, writing JPEG photos, the ".jpg" name rule.

#include "students/PhotoFile.h"
#include "support/FullDisk.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <sys/stat.h>

namespace {

// A picture with four coloured quarters, so that content and orientation can be checked.
QImage quarters(const QSize& size)
{
    // Odd sizes give the extra column and row to the right and lower quarters: a width of 65 makes
    // w 32, so red and blue cover 32 columns and green and yellow 33.
    QImage image(size, QImage::Format_RGB32);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    QPainter painter(&image);
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, size.width() - w, h, Qt::green);
    painter.fillRect(0, h, w, size.height() - h, Qt::blue);
    painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::yellow);
    return image;
}

// Encodes into memory with whichever Qt image plugin serves `format`; a failed write leaves the
// array empty. The progressive flag only matters for JPEG, where it makes the writer emit several
// scans instead of one.
QByteArray encoded(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// `jpeg` with its frame header declaring `width` by `height` pixels.
QByteArray jpegDeclaring(QByteArray jpeg, int width, int height)
{
    // A JPEG frame header is the marker FF C0 (baseline) or FF C2 (progressive), two length bytes,
    // one precision byte, then height and width as big-endian 16-bit values, hence offsets 5 to 8
    // from the marker.
    qsizetype frame = jpeg.indexOf("\xFF\xC0");
    if (frame < 0)
        frame = jpeg.indexOf("\xFF\xC2");
    Q_ASSERT(frame >= 0);
    // For 60000, which is 0xEA60, the height bytes become 0xEA and 0x60; only the declared size
    // changes, and the compressed data still describes the small picture.
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xFF);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xFF);
    return jpeg;
}

// A BMP header declaring `width` by `height` pixels at 24 bits, followed by a few bytes.
QByteArray bmpDeclaring(quint32 width, quint32 height)
{
    // Standard 54-byte BMP layout: file size at 2, pixel data offset at 10, info header size 40 at
    // 14, width at 18 and height at 22, all little-endian; the declared file size 118 matches the
    // 54 header bytes plus the 64 bytes appended below.
    QByteArray bytes(54, '\0');
    const auto put32 = [&bytes](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54 + 64);
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    bytes[26] = 1;  // planes
    bytes[28] = 24; // bits per pixel
    // The 64 bytes of pixel data are far fewer than the declared size needs, so only a reader that
    // trusts the header would try to allocate the whole picture.
    return bytes + QByteArray(64, '\x7F');
}

// A picture that JPEG cannot shrink much.
QImage noise(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    // A fixed seed gives the same pixels on every run, so the JPEG sizes the disk tests derive
    // from them are repeatable.
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate());
    return image;
}

// The size of `image` written as a photo.
qsizetype jpegSize(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // The disk tests take 93% of this size as the room they leave, so it only needs to estimate
    // the new photo's size.
    writer.setQuality(90);
    writer.write(image);
    return bytes.size();
}

bool near(QRgb a, QColor b)
{
    // Each channel may differ by up to 31, which absorbs JPEG's lossy colour changes while still
    // telling the four quarter colours apart.
    return qAbs(qRed(a) - b.red()) < 32 && qAbs(qGreen(a) - b.green()) < 32 &&
           qAbs(qBlue(a) - b.blue()) < 32;
}

} // namespace

class TestPhoto : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Every file of these tests lives in this temporary folder, which is removed with the test
    // object.
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void loadsPictures_data();
    void loadsPictures();
    void refusesUnreadableFiles_data();
    void refusesUnreadableFiles();
    void refusesHugePicturesFromTheHeader_data();
    void refusesHugePicturesFromTheHeader();
    void refusesCraftedFiles_data();
    void refusesCraftedFiles();
    void refusesNamedPipe();
    void survivesMutatedFiles();

    void savesJpegAtThePictureSize();
    void saveReplacesExistingPhoto();
    void saveFailures_data();
    void saveFailures();
    void saveOnFullDiskKeepsOldPhoto();
    void saveOnSmallDiskKeepsOldPhoto();

    void jpegSuffix_data();
    void jpegSuffix();
};

// Every row sets up the same 64 by 48 quarter picture, so loadsPictures can check one size and the
// same four sample points whatever the format.
void TestPhoto::loadsPictures_data()
{
    QTest::addColumn<QByteArray>("content");
    const QImage picture = quarters(QSize(64, 48));
    QTest::newRow("JPEG") << encoded(picture, "jpeg");
    QTest::newRow("progressive JPEG") << encoded(picture, "jpeg", true);
    // After a complete picture come a stray start-of-scan marker and text; the loader must still
    // give the picture and not fail on what follows the end of the image.
    QTest::newRow("JPEG followed by other data")
        << encoded(picture, "jpeg") + QByteArray::fromHex("ffda0008") + "trailing data";
    QTest::newRow("BMP") << encoded(picture, "bmp");
    QTest::newRow("BMP stored top-down") << [&] {
        // The same picture with its rows from the top: a negative height in the header.
        QByteArray bmp = encoded(picture.mirrored(), "bmp");
        // mirrored() flips the rows, so the bottom-up file of the flipped picture holds the
        // original rows from the top; a negative height tells a reader that the rows run top-down,
        // which restores the original picture.
        const qint32 height = -48;
        std::memcpy(bmp.data() + 22, &height, 4);
        return bmp;
    }();
}

void TestPhoto::loadsPictures()
{
    // Each row's content is written under the same .jpg name.
    QFETCH(QByteArray, content);
    // The name says JPEG whatever the content: the content decides.
    QVERIFY(TestFiles::put(path(u"photo.jpg"_qs), content));
    const QImage loaded = PhotoFile::load(path(u"photo.jpg"_qs));
    QCOMPARE(loaded.size(), QSize(64, 48));
    // The sample points sit inside the 32 by 24 quarters of the 64 by 48 picture, away from the
    // edges where JPEG blurs the colours together.
    QVERIFY(near(loaded.pixel(8, 8), Qt::red));
    QVERIFY(near(loaded.pixel(56, 8), Qt::green));
    QVERIFY(near(loaded.pixel(8, 40), Qt::blue));
    QVERIFY(near(loaded.pixel(56, 40), Qt::yellow));
}

void TestPhoto::refusesUnreadableFiles_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("content");
    const QImage picture = quarters(QSize(320, 240));
    const QByteArray jpeg = encoded(picture, "jpeg");
    const QByteArray progressive = encoded(picture, "jpeg", true);
    const QByteArray bmp = encoded(picture, "bmp");
    QTest::newRow("missing file") << false << QByteArray();
    QTest::newRow("empty file") << true << QByteArray();
    QTest::newRow("text") << true << QByteArray("Questa non è una foto.\r\n");
    QTest::newRow("JPEG signature then garbage")
        << true << QByteArray::fromHex("ffd8ffe0") + "garbage";
    // Keeping 60% of the bytes cuts through the compressed scan data.
    QTest::newRow("JPEG cut in its picture data") << true << jpeg.left(jpeg.size() * 6 / 10);
    // Cuts 4 bytes after the start-of-scan marker: the marker and its length remain, but no scan
    // data follows.
    QTest::newRow("JPEG cut in its header") << true << jpeg.left(jpeg.indexOf("\xFF\xDA") + 4);
    // Cuts just before the last scan marker, so the earlier scans are complete and a partial
    // picture could be drawn; it must still be refused.
    QTest::newRow("progressive JPEG cut between scans")
        << true << progressive.left(progressive.lastIndexOf("\xFF\xDA"));
    QTest::newRow("BMP cut in its header") << true << bmp.left(30);
    QTest::newRow("BMP cut in its pixels") << true << bmp.left(bmp.size() / 2);
    // Pictures the toolkit could read, but not photos: only JPEG and BMP are.
    QTest::newRow("PNG") << true << encoded(picture, "png");
    QTest::newRow("GIF") << true << QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=");
}

void TestPhoto::refusesUnreadableFiles()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, content);
    const QString file = path(u"unreadable.jpg"_qs);
    // Each row uses the same name, so a file left by an earlier row is removed first; otherwise
    // the missing-file row would read it.
    QFile::remove(file);
    if (present)
        QVERIFY(TestFiles::put(file, content));
    QVERIFY(PhotoFile::load(file).isNull());
}

void TestPhoto::refusesHugePicturesFromTheHeader_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray jpeg = encoded(quarters(QSize(64, 48)), "jpeg");
    QTest::newRow("JPEG declaring 60000 x 60000") << jpegDeclaring(jpeg, 60000, 60000);
    // 8000 x 5001 is 40,008,000 pixels, far below 60000 x 60000, so the refusal can't rest only on
    // absurd sizes.
    QTest::newRow("JPEG declaring 8000 x 5001") << jpegDeclaring(jpeg, 8000, 5001);
    QTest::newRow("BMP declaring 60000 x 60000") << bmpDeclaring(60000, 60000);
}

void TestPhoto::refusesHugePicturesFromTheHeader()
{
    QFETCH(QByteArray, content);
    QVERIFY(TestFiles::put(path(u"bomb.jpg"_qs), content));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(PhotoFile::load(path(u"bomb.jpg"_qs)).isNull());
    // A second is far less than decoding or allocating a 60000 by 60000 picture would take, so the
    // refusal has to come from the declared size alone.
    QCOMPARE_LT(timer.elapsed(), 1000);
}

void TestPhoto::refusesCraftedFiles_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("top-down BMP with an unknown compression, 34 bytes")
        << u"topdown-unknown-compression.bmp"_qs;
    QTest::newRow("BMP whose header products overflow, 35 bytes") << u"overflowing-header.bmp"_qs;
    QTest::newRow("PNG named .jpg") << u"png-named.jpg"_qs;
    QTest::newRow("SVG named .jpg") << u"drawing-named.jpg"_qs;
    QTest::newRow("JPEG leaving its height to a later marker") << u"height-later.jpg"_qs;
}

void TestPhoto::refusesCraftedFiles()
{
    QFETCH(QString, fixture);
    const QString file = QStringLiteral(ORVANTA_TEST_DATA "/pictures/") + fixture;
    // Checks that the fixture exists, so a missing file can't pass as a refused one.
    QVERIFY(QFileInfo(file).isFile());
    QElapsedTimer timer;
    timer.start();
    QVERIFY(PhotoFile::load(file).isNull());
    // The time bound shows these files are rejected without any long decoding.
    QCOMPARE_LT(timer.elapsed(), 1000);
}

void TestPhoto::refusesNamedPipe()
{
    // Opening a pipe with nobody writing to it would wait for ever.
    const QString pipe = path(u"Scheda_Studente_7.jpg"_qs);
    // mkfifo returns 0 on success; the pipe carries a photo-like .jpg name, so only its file type
    // can make the loader turn it down.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(PhotoFile::load(pipe).isNull());
}

void TestPhoto::survivesMutatedFiles()
{
    // Valid pictures with bytes changed, header fields set to extreme values or cut short:
    // each gives no picture or a picture within the limit, and quickly.
    const QImage picture = quarters(QSize(40, 30));
    // The runs take the four seeds in turn; the indexed BMP adds a colour table to the headers
    // under test.
    const QByteArray seeds[] = {encoded(picture, "jpeg"), encoded(picture, "jpeg", true),
                                encoded(picture, "bmp"),
                                encoded(picture.convertToFormat(QImage::Format_Indexed8), "bmp")};
    // Values at the edges of 16- and 32-bit fields, signed and unsigned.
    const quint32 extremes[] = {0, 1, 0x7FFF, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    // The fixed seed makes every run mutate the same way, so a failure can be repeated.
    QRandomGenerator random(20240611);
    const QString file = path(u"mutated.jpg"_qs);
    const int runs = 3000;
    int pictures = 0;
    // The decoders' complaints about the damage are expected and not shown.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // The guard also restores the handler when a failed check returns from the function early.
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    QElapsedTimer timer;
    timer.start();
    for (int run = 0; run < runs; ++run) {
        // run % 4 picks the seeds 0, 1, 2, 3, 0 and so on.
        QByteArray bytes = seeds[run % std::size(seeds)];
        switch (random.bounded(3)) {
        case 0: // a few bytes changed
            // bounded(1, 9) excludes 9, so 1 to 8 bytes change, and the same byte may be picked
            // twice.
            for (int n = random.bounded(1, 9); n > 0; --n)
                bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
            break;
        case 1: { // a header field set to an extreme value
            const quint32 value = extremes[random.bounded(int(std::size(extremes)))];
            // The start stays within the first 60 bytes, where the headers are, and at least 4
            // bytes before the end, so a 4-byte write fits; 2 or 4 bytes of the value are copied
            // in the host byte order.
            const int at = random.bounded(std::min(60, int(bytes.size()) - 4));
            std::memcpy(bytes.data() + at, &value, random.bounded(2) ? 4 : 2);
            break;
        }
        default: // cut short
            // Keeps between 0 and size - 1 bytes, so the file is always shorter than the seed.
            bytes.truncate(random.bounded(int(bytes.size())));
        }
        QVERIFY(TestFiles::put(file, bytes));
        const QImage loaded = PhotoFile::load(file);
        if (!loaded.isNull()) {
            ++pictures;
            // Width times height is computed in 64 bits, so a large decoded size can't overflow
            // int before the comparison.
            QCOMPARE_LE(qint64(loaded.width()) * loaded.height(), PhotoFile::maxPixels);
        }
    }
    qInstallMessageHandler(previous);
    // Reports how many mutations still decoded, a sign of how much of the loader the run reached.
    qInfo("%d mutated files tried, %d read as pictures, %lld ms", runs, pictures, timer.elapsed());
}

void TestPhoto::savesJpegAtThePictureSize()
{
    // The subfolders don't exist yet, so saveJpeg has to create them.
    const QString file = path(u"Anagrafica/nuova/Scheda_Studente_1.jpg"_qs);
    QVERIFY(PhotoFile::saveJpeg(quarters(QSize(1024, 768)), file));
    QImageReader reader(file);
    // The reader goes by the content, not the .jpg name, so this proves the data is JPEG.
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), QSize(1024, 768));
    const QImage written = reader.read();
    QVERIFY(near(written.pixel(100, 100), Qt::red));
    QVERIFY(near(written.pixel(900, 700), Qt::yellow));
}

void TestPhoto::saveReplacesExistingPhoto()
{
    const QString file = path(u"replaced.jpg"_qs);
    // 100000 bytes of text; the 30 by 20 photo is much smaller, so a file still that large would
    // mean the old content was kept or appended to.
    QVERIFY(TestFiles::put(file, QByteArray(100000, 'x')));
    QVERIFY(PhotoFile::saveJpeg(quarters(QSize(30, 20)), file));
    QCOMPARE(PhotoFile::load(file).size(), QSize(30, 20));
    QVERIFY(QFileInfo(file).size() < 100000);
}

void TestPhoto::saveFailures_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QString>("target");
    QTest::newRow("no picture") << QImage() << u"nothing.jpg"_qs;
    QTest::newRow("folder under a file") << quarters(QSize(30, 20)) << u"plain.txt/photo.jpg"_qs;
    QTest::newRow("name of a folder") << quarters(QSize(30, 20)) << u"folder.jpg"_qs;
}

void TestPhoto::saveFailures()
{
    QFETCH(QImage, image);
    QFETCH(QString, target);
    // Set up for every row: a plain file that no folder can go under, and a folder named like a
    // photo.
    QVERIFY(TestFiles::put(path(u"plain.txt"_qs), "text"));
    QVERIFY(QDir(m_dir.path()).mkpath(u"folder.jpg"_qs));
    QVERIFY(!PhotoFile::saveJpeg(image, path(target)));
    // A failed save must leave no file at the target.
    QVERIFY(!QFileInfo(path(target)).isFile());
    // The plain file that blocks the folder must be left unchanged.
    QCOMPARE(TestFiles::bytes(path(u"plain.txt"_qs)), QByteArray("text"));
}

void TestPhoto::saveOnFullDiskKeepsOldPhoto()
{
    // The disk full, then with room for part of the new photo only (a large photo and one
    // smaller than a write buffer): the save fails and the old photo stays whole.
    QTemporaryDir dir;
    const QString file = dir.filePath(u"Scheda_Studente_3.jpg"_qs);
    // The old photo is saved while there is still room.
    QVERIFY(PhotoFile::saveJpeg(quarters(QSize(64, 48)), file));
    const QByteArray old = TestFiles::bytes(file);
    for (const QImage& photo : {noise(QSize(500, 400)), noise(QSize(60, 50))}) {
        // Room 0 fails on the first byte; the second room holds 93% of the new photo, so the save
        // fails partway. For a jpegSize of 200000 the room is 186000 bytes.
        for (const rlim_t room : {rlim_t(0), rlim_t(jpegSize(photo) * 93 / 100)}) {
            {
                // The inner braces end `full` before the checks below, so nothing it imposes
                // remains when the file is read back.
                FileSizeLimit full(room);
                QVERIFY(!PhotoFile::saveJpeg(photo, file));
            }
            QCOMPARE(TestFiles::bytes(file), old);
            // Hidden files are listed too, so a temporary file left by the failed save would show
            // up here.
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                     QStringList{u"Scheda_Studente_3.jpg"_qs});
        }
    }
    // Once there is room again, the same kind of save succeeds and replaces the photo.
    QVERIFY(PhotoFile::saveJpeg(noise(QSize(500, 400)), file));
    QCOMPARE(PhotoFile::load(file).size(), QSize(500, 400));
}

void TestPhoto::saveOnSmallDiskKeepsOldPhoto()
{
    // The same on a real disk that runs out of space.
    SmallDisk disk(512 * 1024);
    // When the disk couldn't be mounted, the test is skipped rather than failed.
    if (!disk.mounted())
        QSKIP("a small disk can be mounted only by the superuser");
    const QString file = disk.filePath(u"Scheda_Studente_3.jpg"_qs);
    QVERIFY(PhotoFile::saveJpeg(quarters(QSize(64, 48)), file));
    const QByteArray old = TestFiles::bytes(file);
    const QImage photo = noise(QSize(300, 250));
    for (const qint64 room : {qint64(0), qint64(jpegSize(photo) * 93 / 100)}) {
        // Leaves `room` bytes free: none, or 93% of the new photo.
        disk.fill(room);
        QVERIFY(!PhotoFile::saveJpeg(photo, file));
        QCOMPARE(TestFiles::bytes(file), old);
        // The old photo can still be read at its own size.
        QCOMPARE(PhotoFile::load(file).size(), QSize(64, 48));
        // Frees the space before the next round fills it anew.
        disk.removeFiller();
    }
    // No file can be created: the old file is never written in place instead.
    disk.fillNames();
    QVERIFY(!PhotoFile::saveJpeg(photo, file));
    QCOMPARE(TestFiles::bytes(file), old);
    disk.removeFiller();
}

void TestPhoto::jpegSuffix_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");
    // A path with no extension gets ".jpg".
    QTest::newRow("no extension") << u"/home/ufficio/Foto"_qs << u"/home/ufficio/Foto.jpg"_qs;
    QTest::newRow("dot in a folder name")
        << u"/home/ufficio/foto.2024/Rossi"_qs << u"/home/ufficio/foto.2024/Rossi.jpg"_qs;
    // A trailing dot is replaced: the result is Rossi.jpg, not Rossi..jpg.
    QTest::newRow("trailing dot") << u"/tmp/Rossi."_qs << u"/tmp/Rossi.jpg"_qs;
    QTest::newRow(".jpg kept") << u"/tmp/Rossi.jpg"_qs << u"/tmp/Rossi.jpg"_qs;
    // A name with an extension, JPEG or not and in upper case too, keeps it as chosen.
    QTest::newRow(".JPEG kept") << u"/tmp/Rossi.JPEG"_qs << u"/tmp/Rossi.JPEG"_qs;
    QTest::newRow("other extension kept") << u"/tmp/Rossi.bmp"_qs << u"/tmp/Rossi.bmp"_qs;
}

void TestPhoto::jpegSuffix()
{
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    QCOMPARE(PhotoFile::withJpegSuffix(chosen), expected);
}

QTEST_MAIN(TestPhoto)
#include "tst_photo.moc"
