#pragma once

#include <QDialog>

#include <memory>

class QKeyEvent;

namespace Ui {
class TfrmPartitaIva;
}

// The VAT-number window: tells whether a VAT number (partita IVA) is well formed by
// recomputing its check digit and names the VAT office that issued a valid one. Shown
// modally; closes once a number of the right length has been checked.
class TfrmPartitaIva : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget* parent = nullptr);
    ~TfrmPartitaIva() override;

    Ui::TfrmPartitaIva* ui() const { return m_ui.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    // True when the key is swallowed.
    bool txtPartitaIvaKeyDown(const QKeyEvent& key);
    void btnControllaClick();
    void btnChiudiClick();

    std::unique_ptr<Ui::TfrmPartitaIva> m_ui;
};
