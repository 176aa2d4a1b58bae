// The zoom and webcam windows, driven as a user does from a stand-in for the student card.

#include "app/widgets/Picture.h"
#include "students/PhotoFile.h"
#include "students/TfrmWebCam.h"
#include "students/TfrmZoom.h"
#include "support/ScriptedCamera.h"
#include "support/TestFiles.h"
#include "support/TestServices.h"
#include "support/UserActions.h"

#include <QDialog>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using UserActions::control;

namespace {

// A one-colour picture, so any pixel shows which image a frame holds.
QImage solid(const QSize& size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Gives the image that the Picture named `name` in `window` currently holds, not what is drawn on
// screen.
QImage pictureIn(const QWidget* window, const QString& name)
{
    return control<Picture>(window, name)->image();
}

void click(const QWidget* window, const QString& button)
{
    // A real mouse click, so the button's handlers run as they do when a user clicks.
    QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
}

} // namespace

class TestPhotoWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Rebuilt for each test function in init(), so the file names queued and dialog titles
    // recorded by one row don't leak into the next.
    std::unique_ptr<TestServices> m_services;
    // Stands for the student card: the window frmStudenti with its photo frame imgFoto.
    std::unique_ptr<QWidget> m_card;
    // The card's starting photo, magenta so that any replacement from the webcam window is
    // noticed.
    QImage m_cardPhoto;
    // Turns null once the camera object is destroyed, which is how the tests see that the camera
    // went with the window.
    QPointer<ScriptedCamera> m_camera;

    Picture* cardPhoto() const { return control<Picture>(m_card.get(), u"imgFoto"_qs); }

    void useScriptedCamera()
    {
        // The window receives the camera through the factory and owns it; only a non-owning
        // pointer is kept here, for pushing frames and checking the camera's state.
        m_services->cameraFactory = [this] {
            auto camera = std::make_unique<ScriptedCamera>();
            m_camera = camera.get();
            return camera;
        };
    }
    // False when no camera was made, when it has been destroyed, or when it exists but is stopped.
    bool cameraOn() const { return m_camera && m_camera->active(); }

    // Runs `act` on the window that `open` shows modally; a window that `act` leaves open
    // is closed afterwards. True when `act` closed it.
    static bool whileOpen(const std::function<void()>& open,
                          const std::function<void(QDialog*)>& act)
    {
        bool closedByAct = false;
        // The handler is set before open() because open() doesn't return while the modal window is
        // shown; the handler runs while that window is up.
        UserActions::whenModal([&](QWidget* modal) {
            act(qobject_cast<QDialog*>(modal));
            // Visibility is read right after `act` and before the fallback close, so the result
            // tells whether `act` itself closed the window.
            closedByAct = !modal->isVisible();
            if (!closedByAct)
                modal->close();
        });
        // Returns once the modal window is closed, either by `act` or by the fallback.
        open();
        return closedByAct;
    }
    bool whileWebcamOpen(const std::function<void(QDialog*)>& act)
    {
        // Opens the webcam window over the card, with the card as its parent.
        return whileOpen([this] { TfrmWebCam::capture(m_card.get()); }, act);
    }
    bool whileZoomOpen(const QImage& picture, const std::function<void(QDialog*)>& act)
    {
        return whileOpen([&] { TfrmZoom::showPicture(m_card.get(), picture); }, act);
    }

private slots:
    void init();
    void cleanup();

    void zoomFillsTheScreenLessMargins();
    void zoomClosesOnClick_data();
    void zoomClosesOnClick();

    void webcamOpensWithCameraOff();
    void webcamShowsFramesCapturesAndStops();
    void webcamWithoutCamera();
    void webcamLeaving_data();
    void webcamLeaving();
    void webcamSavesCapturedPicture_data();
    void webcamSavesCapturedPicture();
};

void TestPhotoWindows::init()
{
    m_services = std::make_unique<TestServices>();
    m_card = std::make_unique<QWidget>();
    // The card and its photo frame get the names that the checks below look up.
    m_card->setObjectName(u"frmStudenti"_qs);
    m_card->resize(1000, 560);
    auto* photo = new Picture(m_card.get());
    photo->setObjectName(u"imgFoto"_qs);
    photo->setGeometry(600, 40, 307, 394);
    m_cardPhoto = solid(QSize(307, 394), Qt::magenta);
    photo->setImage(m_cardPhoto);
    m_card->show();
    // The card must be on screen before the windows are checked for being centred over it.
    QVERIFY(QTest::qWaitForWindowExposed(m_card.get()));
}

void TestPhotoWindows::cleanup()
{
    // The card goes before the services, in the reverse order of their creation.
    m_card.reset();
    m_services.reset();
}

void TestPhotoWindows::zoomFillsTheScreenLessMargins()
{
    // A wide picture much smaller than the screen: it is enlarged to the panel's width.
    const QImage picture = solid(QSize(100, 40), Qt::red);
    // The return value isn't needed: this `act` leaves the zoom window open and whileOpen closes
    // it.
    whileZoomOpen(picture, [&](QDialog* zoom) {
        QCOMPARE(zoom->windowTitle(), u" Fai clic sulla foto per chiudere questa finestra"_qs);
        const QRect area = zoom->screen()->availableGeometry();
        QVERIFY(zoom->windowState() & Qt::WindowMaximized);
        QCOMPARE(zoom->frameGeometry(), area);
        auto* panel = control<QFrame>(zoom, u"panContainer"_qs);
        auto* frame = control<Picture>(zoom, u"imgFoto"_qs);
        // The panel keeps 30 pixels at each side and 90 pixels in all vertically; on an available
        // area of 1920 by 1040 it is 1860 by 950.
        const QSize expected(area.width() - 60, area.height() - 90);
        QCOMPARE(panel->size(), expected);
        QCOMPARE(frame->geometry(), QRect(QPoint(0, 0), expected));
        // Centred within 2 pixels, which allows for margins rounding either way.
        QVERIFY((panel->geometry().center() - zoom->rect().center()).manhattanLength() <= 2);
        QCOMPARE(frame->image(), picture);

        const QImage shown = frame->grab().toImage();
        // The 100 by 40 picture is scaled to the panel's width and keeps its proportions: 1860
        // wide gives 744 high, starting (950 - 744) / 2 = 103 pixels down.
        const int drawnHeight = expected.width() * 40 / 100;
        const int top = (expected.height() - drawnHeight) / 2;
        // Points 3 pixels inside the drawn band are red and points 3 pixels above or below it are
        // not, so the picture is neither stretched to the panel's height nor left at its own size.
        QCOMPARE(shown.pixelColor(2, expected.height() / 2), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(expected.width() - 3, top + 3), QColor(Qt::red));
        QVERIFY(shown.pixelColor(expected.width() / 2, top - 3) != QColor(Qt::red));
        QVERIFY(shown.pixelColor(expected.width() / 2, top + drawnHeight + 3) != QColor(Qt::red));
    });
}

void TestPhotoWindows::zoomClosesOnClick_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::newRow("picture") << u"imgFoto"_qs;
    QTest::newRow("panel") << u"panContainer"_qs;
}

void TestPhotoWindows::zoomClosesOnClick()
{
    QFETCH(QString, clicked);
    // A guarded pointer turns null when the dialog is deleted, so the check below shows whether
    // closing also destroyed it.
    QPointer<QDialog> window;
    const bool closed = whileZoomOpen(solid(QSize(300, 400), Qt::blue), [&](QDialog* zoom) {
        window = zoom;
        // The click lands at (4, 4) in whichever control the row names, the picture frame or the
        // panel around it; either must close the window.
        QTest::mouseClick(control(zoom, clicked), Qt::LeftButton, {}, QPoint(4, 4));
    });
    QVERIFY(closed);
    QVERIFY(!window); // destroyed once closed
}

void TestPhotoWindows::webcamOpensWithCameraOff()
{
    useScriptedCamera();
    whileWebcamOpen([&](QDialog* webcam) {
        QCOMPARE(webcam->windowTitle(), u" Cattura foto con webcam"_qs);
        QCOMPARE(webcam->size(), QSize(807, 405));
        // Equal minimum and maximum sizes mean the window can't be resized.
        QCOMPARE(webcam->minimumSize(), webcam->maximumSize());
        QVERIFY(!(webcam->windowFlags() & Qt::WindowCloseButtonHint));
        // Centred on the card, give or take the width of the window frame.
        QVERIFY((webcam->frameGeometry().center() - m_card->frameGeometry().center())
                    .manhattanLength() <= 4);
        // Opening the window doesn't start the camera; only btnAccendi does, as the next test
        // shows.
        QVERIFY(!cameraOn());
        // The webcam drawing is shown live and is the window's placeholder.
        const QImage webcamDrawing = pictureIn(webcam, u"imgBianco"_qs);
        QCOMPARE(webcamDrawing.size(), QSize(366, 274));
        // Until the camera delivers frames, the camera view shows the same drawing.
        QCOMPARE(pictureIn(webcam, u"imgCamera"_qs), webcamDrawing);
        QCOMPARE(pictureIn(webcam, u"imgTarget"_qs).size(), QSize(366, 274));
        QVERIFY(!control(webcam, u"imgBianco"_qs)->isVisible());
        QVERIFY(!control(webcam, u"lblMemory"_qs)->isVisible());
    });
}

void TestPhotoWindows::webcamShowsFramesCapturesAndStops()
{
    useScriptedCamera();
    const QImage first = solid(QSize(640, 480), Qt::red);
    const QImage second = solid(QSize(640, 480), Qt::green);
    const QImage afterStop = solid(QSize(320, 240), Qt::cyan);
    whileWebcamOpen([&](QDialog* webcam) {
        click(webcam, u"btnAccendi"_qs);
        QVERIFY(cameraOn());
        // The comparison right after needs no wait, so a pushed frame is shown at once.
        m_camera->push(first);
        QCOMPARE(pictureIn(webcam, u"imgCamera"_qs), first);
        m_camera->push(second);
        QCOMPARE(pictureIn(webcam, u"imgCamera"_qs), second);

        click(webcam, u"btnCattura"_qs);
        // Capturing copies the frame shown last, not the first one.
        QCOMPARE(pictureIn(webcam, u"imgTarget"_qs), second);

        click(webcam, u"btnSpegni"_qs);
        QVERIFY(!cameraOn());
        m_camera->push(afterStop);
        // After btnSpegni, frames that the camera still pushes are no longer shown.
        QCOMPARE(pictureIn(webcam, u"imgCamera"_qs), second);

        // With the camera off, capturing copies the last frame.
        m_camera->push(first);
        click(webcam, u"btnCattura"_qs);
        QCOMPARE(pictureIn(webcam, u"imgTarget"_qs), second);

        click(webcam, u"btnAccendi"_qs);
        QVERIFY(cameraOn());
        m_camera->push(afterStop);
        QCOMPARE(pictureIn(webcam, u"imgCamera"_qs), afterStop);
    });
    // The window was closed without importing, so the card keeps its photo.
    QCOMPARE(cardPhoto()->image(), m_cardPhoto);
}

void TestPhotoWindows::webcamWithoutCamera()
{
    // No scripted camera is installed here, and every button leaves the drawing in place.
    whileWebcamOpen([&](QDialog* webcam) {
        const QImage webcamDrawing = pictureIn(webcam, u"imgCamera"_qs);
        click(webcam, u"btnAccendi"_qs);
        QCOMPARE(pictureIn(webcam, u"imgCamera"_qs), webcamDrawing);
        click(webcam, u"btnCattura"_qs);
        QCOMPARE(pictureIn(webcam, u"imgTarget"_qs), webcamDrawing);
        click(webcam, u"btnSpegni"_qs);
        QCOMPARE(pictureIn(webcam, u"imgCamera"_qs), webcamDrawing);
    });
}

void TestPhotoWindows::webcamLeaving_data()
{
    QTest::addColumn<bool>("captures");
    QTest::addColumn<QString>("leave");    // a button, or how the window is closed otherwise
    QTest::addColumn<QString>("cardGets"); // "frame", "camera drawing" or "" (unchanged)
    QTest::newRow("import captured frame") << true << u"btnImportaFoto"_qs << u"frame"_qs;
    QTest::newRow("import without capturing")
        << false << u"btnImportaFoto"_qs << u"camera drawing"_qs;
    QTest::newRow("Annulla after capturing") << true << u"btnClose"_qs << QString();
    QTest::newRow("closed by the window") << true << u"close"_qs << QString();
    QTest::newRow("Esc") << true << u"Esc"_qs << QString();
}

void TestPhotoWindows::webcamLeaving()
{
    QFETCH(bool, captures);
    QFETCH(QString, leave);
    QFETCH(QString, cardGets);
    useScriptedCamera();
    const QImage frame = solid(QSize(640, 480), Qt::darkGreen);
    QImage cameraDrawing;
    // Starts true, so the check below fails if `act` never reaches the point where it is set.
    bool onAfterLeaving = true;
    const bool closed = whileWebcamOpen([&](QDialog* webcam) {
        // Read before any capture, while imgTarget still holds the window's drawing, which an
        // import without a capture gives to the card.
        cameraDrawing = pictureIn(webcam, u"imgTarget"_qs);
        click(webcam, u"btnAccendi"_qs);
        m_camera->push(frame);
        if (captures)
            click(webcam, u"btnCattura"_qs);
        if (leave == u"close")
            webcam->close();
        else if (leave == u"Esc")
            QTest::keyClick(webcam, Qt::Key_Escape);
        else
            click(webcam, leave);
        // Read inside `act`, right after leaving, while the window object still exists.
        onAfterLeaving = cameraOn();
    });
    QVERIFY(closed);
    QVERIFY(!onAfterLeaving);
    QVERIFY(!m_camera); // the camera goes with the window
    // An import without a capture passes on the drawing; leaving any other way keeps the magenta
    // photo.
    const QImage expected = cardGets == u"frame"            ? frame
                            : cardGets == u"camera drawing" ? cameraDrawing
                                                            : m_cardPhoto;
    QCOMPARE(cardPhoto()->image(), expected);
}

void TestPhotoWindows::webcamSavesCapturedPicture_data()
{
    QTest::addColumn<QString>("chosen"); // "" = the dialog is cancelled
    QTest::addColumn<QString>("written");
    QTest::newRow("name typed without extension") << u"scatto"_qs << u"scatto.jpg"_qs;
    QTest::newRow("name with extension") << u"Rossi.jpg"_qs << u"Rossi.jpg"_qs;
    QTest::newRow("new folder") << u"nuova/cartella/Rossi"_qs << u"nuova/cartella/Rossi.jpg"_qs;
    QTest::newRow("cancelled") << QString() << QString();
    QTest::newRow("not writable") << u"plain.txt/scatto.jpg"_qs << QString();
}

void TestPhotoWindows::webcamSavesCapturedPicture()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    // Written for each row, so in the not-writable row no folder can be created under the plain
    // file.
    QVERIFY(TestFiles::put(m_dir.filePath(u"plain.txt"_qs), "text"));
    useScriptedCamera();
    // The cancelled row queues no name, so the file dialog gets none.
    if (!chosen.isEmpty())
        m_services->nextFileNames << m_dir.filePath(chosen);
    const QImage frame = solid(QSize(640, 480), Qt::darkBlue);
    QImage targetAfter;
    QImage placeholder;
    whileWebcamOpen([&](QDialog* webcam) {
        click(webcam, u"btnAccendi"_qs);
        m_camera->push(frame);
        click(webcam, u"btnCattura"_qs);
        click(webcam, u"btnSalvaFotogramma"_qs);
        targetAfter = pictureIn(webcam, u"imgTarget"_qs);
        placeholder = pictureIn(webcam, u"imgBianco"_qs);
    });
    // Exactly one file dialog was shown, for the one save.
    QCOMPARE(m_services->fileDialogTitles,
             QStringList{u"Selezionare la cartella in cui si desidera salvare il file Jpeg."_qs});
    // A failure here means a name was given but nothing could be written; a cancel doesn't count
    // as one.
    const bool fails = !chosen.isEmpty() && written.isEmpty();
    // After a failed write the target view shows the placeholder drawing; after a success or a
    // cancel it keeps the captured frame.
    QCOMPARE(targetAfter, fails ? placeholder : frame);
    if (written.isEmpty())
        return;
    QImageReader reader(m_dir.filePath(written));
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    // The photo is saved at the frame's own 640 by 480 size.
    QCOMPARE(reader.size(), frame.size());
}

QTEST_MAIN(TestPhotoWindows)
#include "tst_photo_windows.moc"
