#pragma once

#include "receipts/ReceiptRecord.h"

#include <QWidget>

#include <functional>
#include <memory>

class QKeyEvent;

namespace Ui {
class TfrmRicevuta;
}

// The receipt window: one receipt of the year's archive at a time, laid out like the printed
// receipt. Its controls are the only holder of the receipt on screen: the hidden lblFile
// names the year's archive, lblPosizione tells a new receipt (empty) from receipt n.
class TfrmRicevuta : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmRicevuta(QWidget* parent = nullptr);
    ~TfrmRicevuta() override;

    Ui::TfrmRicevuta* ui() const { return m_ui.get(); }

    // Routines the window's handlers and the windows it opens use.
    // Puts the receipt's fifteen fields into their controls; the words are shown as stored.
    void MostraRicevuta(const ReceiptRecord& record);
    // Empties the receipt for a new one; the payee lines and the number stay.
    void PreparaNuovaRicevuta();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();

    ReceiptRecord ricevutaCorrente() const;
    QString posizione() const;
    QString archivio() const;
    // Opens the archive, loads the receipt that `choose` picks from the count (none for 0),
    // closes the archive and returns the count. ArchiveError when the archive fails.
    qint64 naviga(const std::function<qint64(qint64 count)>& choose);

    void cmdNuovoClick();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdNumerazioneClick();
    void cmdLogoClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    // True when the key is swallowed.
    bool txtImportoKeyDown(const QKeyEvent& key);
    void txtImportoKeyUp();
    bool txtCentsKeyDown(const QKeyEvent& key);
    void txtCentsKeyUp();
    void txtCentsExit();
    void txtImpLettereClick();

    std::unique_ptr<Ui::TfrmRicevuta> m_ui;
    // The control of each record field, in record order.
    QList<QWidget*> m_fields;
};
