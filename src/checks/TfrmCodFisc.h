#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmCodFisc;
}

// The fiscal-code window: tells whether a fiscal code (codice fiscale) is well formed by
// recomputing its check character. Shown modally; closes once a code of the right length
// has been checked.
class TfrmCodFisc : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget* parent = nullptr);
    ~TfrmCodFisc() override;

    Ui::TfrmCodFisc* ui() const { return m_ui.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void btnControllaClick();
    void btnChiudiClick();

    std::unique_ptr<Ui::TfrmCodFisc> m_ui;
};
