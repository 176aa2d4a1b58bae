#pragma once

#include <QDialog>
#include <QImage>

#include <memory>

class FrameSource;

namespace Ui {
class TfrmWebCam;
}

// The webcam window: live pictures from the camera, a captured picture that can be saved
// to a file or imported into the student card's photo frame.
class TfrmWebCam : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmWebCam(QWidget* parent = nullptr);
    ~TfrmWebCam() override;

    // Opens a new webcam window owned by `opener` for the student card, modally; the window
    // is gone when this returns.
    static void capture(QWidget* opener);

    Ui::TfrmWebCam* ui() const { return m_ui.get(); }

    // Every way of closing the window ends here; the camera is switched off.
    void done(int result) override;

private:
    void btnAccendiClick();
    void btnSpegniClick();
    void btnCatturaClick();
    void btnSalvaFotogrammaClick();
    void btnImportaFotoClick();
    void btnCloseClick();
    void camCameraFrame(const QImage& picture);

    void switchCameraOff();

    std::unique_ptr<Ui::TfrmWebCam> m_ui;
    // The camera, obtained when it is first switched on.
    std::unique_ptr<FrameSource> m_camCamera;
};
