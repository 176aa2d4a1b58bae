// The photo slide show opened from the student card: the steps through the archive (driven
// by the hidden step button in place of the six-second timer, and once by a short timer),
// the start picture, the empty archive and the ways to close it.

#include "app/widgets/Picture.h"
#include "students/PhotoFile.h"
#include "students/StudentArchive.h"
#include "support/CardSession.h"
#include "support/SearchWindowUser.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

using Kind = Services::MessageKind;
using namespace SearchWindowUser;

namespace {

QImage solid(const QSize& size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QImage shown(QWidget* window, const QString& name = u"imgFoto"_qs)
{
    return control<Picture>(window, name)->image();
}

void step(QWidget* window)
{
    control<QPushButton>(window, u"cmdAvanti"_qs)->click();
}

} // namespace

class TestSlideshow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    CardSession m_session;
    // Both pointers are taken from m_session in init and stay valid until cleanup closes the
    // session.
    TestServices* m_services = nullptr;
    QWidget* m_card = nullptr;

    // Appends count records named Studente 1 to Studente count after any already in the archive,
    // so a second call adds records, named again from 1, at the next positions.
    void writeStudents(int count)
    {
        StudentArchive archive;
        for (int i = 1; i <= count; ++i) {
            StudentRecord record;
            record.Studente = QStringLiteral("Studente %1").arg(i);
            archive.append(record);
        }
    }
    // Saves a photo for record `position` and gives it back as the program reads it.
    QImage writePhoto(qint64 position, const QImage& picture)
    {
        // The read-back image is returned rather than `picture` because JPEG saving is lossy;
        // comparing with it matches the file's decoded content, not the original pixels.
        PhotoFile::saveJpeg(picture, StudentArchive::photoPath(position));
        return PhotoFile::load(StudentArchive::photoPath(position));
    }

    // Runs `act` in the slide show that the card's cmdSlideshow opens; false when it
    // stayed open after `act`.
    bool withSlideshow(const std::function<void(QDialog*)>& act)
    {
        // Set inside the callback, right after act has run, while the window still exists.
        bool closed = false;
        const QString name = whileOpen(m_card, u"cmdSlideshow"_qs, [&](QDialog* window) {
            act(window);
            closed = !window->isVisible();
        });
        // A different window name only prints a warning and does not by itself fail the test.
        if (name != u"frmSlideshow_Studenti")
            qWarning("opened %s", qPrintable(name));
        return closed;
    }

private slots:
    void init();
    void cleanup();

    void stepsThroughTheArchive();
    void timerStepsEverySixSeconds();
    void unreadablePhotoShowsStartPicture();
    void largePhotoIsDecodedAtShownSize();
    void emptyArchiveSaysSoAndCloses();
    void closesOnClickOrEsc_data();
    void closesOnClickOrEsc();
};

// The temporary folder is shared by every test of the class, so the archive and the Anagrafica
// photo folder left by the previous test are removed; the folder is then recreated empty so photos
// can be saved into it.
void TestSlideshow::init()
{
    QVERIFY(m_session.open(m_dir.path()));
    QFile::remove(StudentArchive::path());
    QDir(m_dir.filePath(u"Anagrafica"_qs)).removeRecursively();
    QDir().mkpath(m_dir.filePath(u"Anagrafica"_qs));
    m_services = m_session.services.get();
    m_card = m_session.card;
}

void TestSlideshow::cleanup()
{
    m_session.close();
}

void TestSlideshow::stepsThroughTheArchive()
{
    writeStudents(3);
    const QImage first = writePhoto(1, solid({120, 160}, Qt::red));
    const QImage third = writePhoto(3, solid({160, 120}, Qt::blue));
    QVERIFY(!first.isNull() && !third.isNull());
    const bool closed = withSlideshow([&](QDialog* window) {
        QCOMPARE(window->windowTitle(), u" Slide show foto studenti"_qs);
        QVERIFY(window->windowState() & Qt::WindowMaximized);
        // Before any step the photo control shows the start picture and the position label is
        // empty.
        const QImage start = shown(window, u"imgBianco"_qs);
        QCOMPARE(start.size(), QSize(689, 529));
        QCOMPARE(shown(window), start);
        QCOMPARE(text(window, u"lblPosizione"_qs), QString());
        auto* timer = window->findChild<QTimer*>(u"Timer"_qs);
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 6000);
        // Stopped so that only the clicks below move the show.
        timer->stop();

        // Three records, photos only for 1 and 3: steps show 1, then 2 with the start picture,
        // then 3; one more step shows position 0 with the third photo still in place, and the next
        // starts again at 1.
        const std::pair<QImage, QString> expected[] = {
            {first, u"1"_qs}, {start, u"2"_qs}, {third, u"3"_qs}, {third, u"0"_qs},
            {first, u"1"_qs}};
        for (const auto& [picture, position] : expected) {
            step(window);
            QCOMPARE(text(window, u"lblPosizione"_qs), position);
            QCOMPARE(shown(window), picture);
        }
        // The archive is read afresh at each step: a student added meanwhile joins.
        writeStudents(1);
        const QImage fourth = writePhoto(4, solid({100, 100}, Qt::green));
        // From record 1, three steps reach 2, 3 and then the new record 4.
        for (int i = 0; i < 3; ++i)
            step(window);
        QCOMPARE(text(window, u"lblPosizione"_qs), u"4"_qs);
        QCOMPARE(shown(window), fourth);
    });
    // Stepping must neither close the show nor give any message.
    QVERIFY(!closed);
    QVERIFY(m_services->messages.isEmpty());
}

void TestSlideshow::timerStepsEverySixSeconds()
{
    writeStudents(2);
    const QImage second = writePhoto(2, solid({80, 60}, Qt::yellow));
    withSlideshow([&](QDialog* window) {
        auto* timer = window->findChild<QTimer*>(u"Timer"_qs);
        // With a 30 ms interval, position 2 can only appear after at least two ticks, the first
        // showing record 1; QTRY_COMPARE keeps polling until then.
        timer->setInterval(30);
        QTRY_COMPARE(text(window, u"lblPosizione"_qs), u"2"_qs);
        QCOMPARE(shown(window), second);
    });
}

void TestSlideshow::unreadablePhotoShowsStartPicture()
{
    writeStudents(2);
    // Both photo files exist but neither decodes as an image; each step still moves the position
    // and shows the start picture.
    TestFiles::put(StudentArchive::photoPath(1), "not a picture at all");
    TestFiles::put(StudentArchive::photoPath(2), QByteArray("\xff\xd8\xff\xe0 cut short", 14));
    withSlideshow([&](QDialog* window) {
        for (const QString position : {u"1"_qs, u"2"_qs}) {
            step(window);
            QCOMPARE(text(window, u"lblPosizione"_qs), position);
            QCOMPARE(shown(window), shown(window, u"imgBianco"_qs));
        }
    });
}

void TestSlideshow::largePhotoIsDecodedAtShownSize()
{
    writeStudents(1);
    // A 4000x3000 photo must be scaled to fit imgFoto while touching one of its sides: in a
    // 640x600 control, for instance, 640x480 passes, while 4000x3000 or 320x240 fail.
    writePhoto(1, solid({4000, 3000}, Qt::darkCyan));
    withSlideshow([&](QDialog* window) {
        step(window);
        const QImage photo = shown(window);
        const QSize room = control(window, u"imgFoto"_qs)->size();
        QVERIFY(!photo.isNull());
        QVERIFY2(photo.width() <= room.width() && photo.height() <= room.height(),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(photo.width()).arg(photo.height())
                                .arg(room.width()).arg(room.height())));
        QVERIFY(photo.width() == room.width() || photo.height() == room.height());
    });
}

void TestSlideshow::emptyArchiveSaysSoAndCloses()
{
    // No records are written and init removed the archive. The 20 ms interval brings the first
    // tick quickly; that tick finds no record, gives one information message and hides the window
    // before any position is shown.
    const bool closed = withSlideshow([&](QDialog* window) {
        window->findChild<QTimer*>(u"Timer"_qs)->setInterval(20);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(text(window, u"lblPosizione"_qs), QString());
    });
    QVERIFY(closed);
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->lastMessage(), u"L'archivio non contiene nessuna scheda."_qs);
    QCOMPARE(m_services->lastKind(), Kind::Information);
    // The archive exists afterwards although init removed it and this test wrote none.
    QVERIFY(QFileInfo::exists(StudentArchive::path()));
}

void TestSlideshow::closesOnClickOrEsc_data()
{
    // Three ways to close: a click on the photo, a click on the surrounding panel, and Esc for the
    // row with an empty name.
    QTest::addColumn<QString>("where");
    QTest::newRow("photo") << u"imgFoto"_qs;
    QTest::newRow("area") << u"panContainer"_qs;
    QTest::newRow("Esc") << QString();
}

void TestSlideshow::closesOnClickOrEsc()
{
    QFETCH(QString, where);
    writeStudents(1);
    const bool closed = withSlideshow([&](QDialog* window) {
        // Also during the first six seconds, before any photo.
        if (where.isEmpty())
            QTest::keyClick(window, Qt::Key_Escape);
        else
            QTest::mouseClick(control(window, where), Qt::LeftButton, {}, QPoint(2, 2));
        // Closing must also stop the timer.
        QVERIFY(!window->findChild<QTimer*>(u"Timer"_qs)->isActive());
    });
    QVERIFY(closed);
    // One record exists, so no empty-archive message is expected either.
    QVERIFY(m_services->messages.isEmpty());
}

QTEST_MAIN(TestSlideshow)
#include "tst_slideshow.moc"
