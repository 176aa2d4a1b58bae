#pragma once

#include <QDialog>

#include <memory>

class QTimer;

namespace Ui {
class TfrmSlideshow_Studenti;
}

// The photos of all students, one after the other in archive order, a new one every six
// seconds, over nearly the whole screen: the screen at the entrance. The archive is read
// afresh at each step, so students added meanwhile join the cycle. A click, or Esc, closes
// it.
class TfrmSlideshow_Studenti : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSlideshow_Studenti(QWidget* parent = nullptr);
    ~TfrmSlideshow_Studenti() override;

    // A new slide show owned by `opener`, run modally and destroyed.
    static void apri(QWidget* opener);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormShow();
    void cmdAvantiClick();
    void CaricaFoto();
    void showStartPicture();

    std::unique_ptr<Ui::TfrmSlideshow_Studenti> m_ui;
    QTimer* m_timer;
};
