#pragma once

#include <QDialog>
#include <QImage>

#include <memory>

namespace Ui {
class TfrmZoom;
}

// The zoom window: a photo enlarged to nearly the whole screen; a click on it closes the
// window.
class TfrmZoom : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmZoom(QWidget* parent = nullptr);
    ~TfrmZoom() override;

    // Shows `picture` in a new zoom window owned by `opener`, modally; the window is gone
    // when this returns.
    static void showPicture(QWidget* opener, const QImage& picture);

    Ui::TfrmZoom* ui() const { return m_ui.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    std::unique_ptr<Ui::TfrmZoom> m_ui;
};
