/*
 * Runs a modal camera dialog. Switching on obtains a FrameSource from the current services once
 * and shows its frames in imgCamera. Cattura copies the shown picture into imgTarget, which can be
 * saved as a JPEG or, when lblMemory holds the card hand-off tag, imported into the student card's
 * imgFoto. The camera is stopped by Spegni, Importa and Close, and also in done and in the
 * destructor. imgBianco keeps the blank webcam drawing used to reset imgTarget after a failed
 * save.
 */
#include "students/TfrmWebCam.h"

#include "app/FormCreate.h"
#include "app/WindowFlow.h"
#include "app/services/FrameSource.h"
#include "app/services/Services.h"
#include "app/widgets/PictureRender.h"
#include "common/TextField.h"
#include "students/PhotoFile.h"
#include "ui_TfrmWebCam.h"

#include <QPointer>

namespace {

// Size at which the placeholder drawings are rendered.
const QSize kPictureSize(366, 274);
// Tag that capture puts in lblMemory; import reaches the card only while the label still holds it.
const QString kCardHandOff = QStringLiteral("mtba_85");

} // namespace

TfrmWebCam::TfrmWebCam(QWidget* parent) : QDialog(parent), m_ui(new Ui::TfrmWebCam)
{
    m_ui->setupUi(this);
    FormCreate::prepareFixed(this, parent);

    // The drawings are real pictures, so that capturing or importing before any frame
    // hands on a picture like a photo.
    const QImage webcam = renderPicture(QStringLiteral(":/artwork/tb-webcam.svg"), kPictureSize);
    m_ui->imgBianco->setImage(webcam);
    m_ui->imgCamera->setImage(webcam);
    m_ui->imgTarget->setImage(
        renderPicture(QStringLiteral(":/artwork/tb-foto-carica.svg"), kPictureSize));

    connect(m_ui->btnAccendi, &QPushButton::clicked, this, &TfrmWebCam::btnAccendiClick);
    connect(m_ui->btnSpegni, &QPushButton::clicked, this, &TfrmWebCam::btnSpegniClick);
    connect(m_ui->btnCattura, &QPushButton::clicked, this, &TfrmWebCam::btnCatturaClick);
    connect(m_ui->btnSalvaFotogramma, &QPushButton::clicked, this,
            &TfrmWebCam::btnSalvaFotogrammaClick);
    connect(m_ui->btnImportaFoto, &QPushButton::clicked, this, &TfrmWebCam::btnImportaFotoClick);
    connect(m_ui->btnClose, &QPushButton::clicked, this, &TfrmWebCam::btnCloseClick);
}

TfrmWebCam::~TfrmWebCam()
{
    switchCameraOff();
}

void TfrmWebCam::capture(QWidget* opener)
{
    // The QPointer becomes null if the window is destroyed during exec, and deleting null does
    // nothing.
    QPointer<TfrmWebCam> window = new TfrmWebCam(opener);
    window->m_ui->lblMemory->setText(kCardHandOff);
    window->exec();
    delete window;
}

void TfrmWebCam::done(int result)
{
    switchCameraOff();
    QDialog::done(result);
}

void TfrmWebCam::switchCameraOff()
{
    // Before the camera has ever been switched on there is no source, and nothing happens.
    if (m_camCamera)
        m_camCamera->stop();
}

void TfrmWebCam::btnAccendiClick()
{
    // The camera is requested and connected only on the first successful switch-on; later clicks
    // restart the same source, so the frame signal is not connected twice.
    if (!m_camCamera) {
        m_camCamera = Services::current().camera();
        // With no camera available the click does nothing, and the next click asks again.
        if (!m_camCamera)
            return;
        connect(m_camCamera.get(), &FrameSource::frame, this, &TfrmWebCam::camCameraFrame);
    }
    m_camCamera->start();
}

void TfrmWebCam::btnSpegniClick()
{
    switchCameraOff();
}

void TfrmWebCam::camCameraFrame(const QImage& picture)
{
    // A frame still on its way when the camera was switched off is dropped, so the last
    // frame shown while it was on stays.
    if (!m_camCamera || !m_camCamera->active() || picture.isNull())
        return;
    m_ui->imgCamera->setImage(picture);
}

void TfrmWebCam::btnCatturaClick()
{
    // Copies whatever imgCamera shows, which is still the webcam drawing if no frame has arrived
    // yet.
    m_ui->imgTarget->setImage(m_ui->imgCamera->image());
}

void TfrmWebCam::btnSalvaFotogrammaClick()
{
    const QString chosen = Services::current().saveFileName(
        this, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."),
        QStringLiteral("File Jpeg (*.jpg)"), QStringLiteral("Foto.jpg"));
    // An empty name leaves the picture and the file system untouched.
    if (chosen.isEmpty())
        return;
    // The name is given a JPEG suffix via withJpegSuffix; if the save fails, the target goes back
    // to the blank drawing held in imgBianco.
    if (!PhotoFile::saveJpeg(m_ui->imgTarget->image(), PhotoFile::withJpegSuffix(chosen)))
        m_ui->imgTarget->setImage(m_ui->imgBianco->image());
}

void TfrmWebCam::btnImportaFotoClick()
{
    // The camera is stopped before the tag check, so it is off even when nothing is imported;
    // without the tag this returns and the window stays open.
    switchCameraOff();
    if (TextField::trimmed(m_ui->lblMemory->text()) != kCardHandOff)
        return;
    // The card is looked up by object name at import time; if it or its imgFoto is gone, the
    // picture is dropped, but the window still closes.
    if (QWidget* card = WindowFlow::find(QStringLiteral("frmStudenti"))) {
        if (auto* frame = card->findChild<Picture*>(QStringLiteral("imgFoto")))
            frame->setImage(m_ui->imgTarget->image());
    }
    close();
}

void TfrmWebCam::btnCloseClick()
{
    switchCameraOff();
    close();
}
