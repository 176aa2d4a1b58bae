#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmCambiaPassword;
}

// The change-password window, reached from the login window before logging in: the current
// password and the new one twice; closing it brings the login window back.
class TfrmCambiaPassword : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget* parent = nullptr);
    ~TfrmCambiaPassword() override;

    Ui::TfrmCambiaPassword* ui() const { return m_ui.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void txtChange();
    void cmdOKClick();

    std::unique_ptr<Ui::TfrmCambiaPassword> m_ui;
};
