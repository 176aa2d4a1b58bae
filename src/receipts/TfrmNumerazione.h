#pragma once

#include <QDialog>

#include <memory>

class QKeyEvent;

namespace Ui {
class TfrmNumerazione;
}

// The numbering-start window: the number from which "Nuovo" numbers the receipts. Its opener
// sets lblMemory to the setting it edits ("ricevute" for the receipts) before showing it.
class TfrmNumerazione : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNumerazione(QWidget* parent = nullptr);
    ~TfrmNumerazione() override;

    Ui::TfrmNumerazione* ui() const { return m_ui.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void txtInizioExit();
    // True when the key is swallowed.
    bool txtInizioKeyDown(const QKeyEvent& key);
    void btnApplicaClick();
    void btnAnnullaClick();
    bool editsReceipts() const;

    std::unique_ptr<Ui::TfrmNumerazione> m_ui;
};
