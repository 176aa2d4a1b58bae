#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmPassword;
}

// The login window, the program's main window: the password typed is compared with the
// stored one; a match opens the launcher.
class TfrmPassword : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget* parent = nullptr);
    ~TfrmPassword() override;

    Ui::TfrmPassword* ui() const { return m_ui.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void txtPasswordChange();
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

    std::unique_ptr<Ui::TfrmPassword> m_ui;
};
