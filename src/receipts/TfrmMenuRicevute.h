#pragma once

#include <QWidget>

#include <memory>

class QKeyEvent;

namespace Ui {
class TfrmMenuRicevute;
}

// The receipt year menu, the entrance to the receipts: asks for a year and opens the receipt
// window on that year's archive. Its hidden lblMemory tells its closing where to go:
// "avvio" back to the launcher, "ricevute" on to the receipt window.
class TfrmMenuRicevute : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMenuRicevute(QWidget* parent = nullptr);
    ~TfrmMenuRicevute() override;

    Ui::TfrmMenuRicevute* ui() const { return m_ui.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    // True when the key is swallowed.
    bool txtAnnoPreventiviKeyDown(const QKeyEvent& key);
    void btnApriPreventiviClick();
    void imgGuidaClick();
    void imgEsciClick();

    std::unique_ptr<Ui::TfrmMenuRicevute> m_ui;
};
