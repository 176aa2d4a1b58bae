#pragma once

#include <QDialog>
#include <QImage>

#include <memory>

namespace Ui {
class TfrmLogo;
}

// The logo window: chooses the picture printed as the receipt logo, Logo.bmp.
class TfrmLogo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLogo(QWidget* parent = nullptr);
    ~TfrmLogo() override;

    Ui::TfrmLogo* ui() const { return m_ui.get(); }

    // The built-in logo, a blue euro sign, used wherever the chosen logo cannot be.
    static QImage defaultLogo();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void btnSfogliaClick();
    void imgEuroClick();
    void btnCancLogoClick();
    void btnApplicaClick();
    void btnAnnullaClick();
    // The logo being edited, or the default one for a null picture.
    void mostraLogo(const QImage& logo);

    std::unique_ptr<Ui::TfrmLogo> m_ui;
};
