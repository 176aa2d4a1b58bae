#pragma once

#include "students/ArchiveArrows.h"
#include "students/StudentRecord.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace Ui {
class TfrmStudenti;
}

// The student card: one record of the student archive at a time, with its photo. The card's
// controls are the only holder of the current record; the position label tells a new card
// (empty) from record n of the archive.
class TfrmStudenti : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmStudenti(QWidget* parent = nullptr);
    ~TfrmStudenti() override;

    // Routines the card's own handlers and the windows it opens use.
    void MostraScheda(const StudentRecord& record);
    Q_INVOKABLE void CaricaFotoScheda();
    void SvuotaScheda();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    StudentRecord schedaCorrente() const;
    void SalvaFotoScheda();
    void freccia(ArchiveArrows::Arrow arrow);
    QString posizione() const;
    void setPlaceholderPhoto();
    // Runs a user action on the archive, reporting an archive that cannot be used.
    void withArchive(const std::function<void()>& action);

    void cmdNuovoClick();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdGuidaClick();
    void btnCaricaFotoClick();
    void btnSalvaFotoClick();
    void btnCancFotoClick();
    void btnZoomFotoClick();
    void btnWebcamClick();
    void btnCodFiscClick();
    void btnEmailClick();
    void btnProveClick();

    std::unique_ptr<Ui::TfrmStudenti> m_ui;
    QList<QLineEdit*> m_fields; // fields 1 to 26 of the record, in record order
    QList<QLabel*> m_slots;     // the attachment slots, fields 27 to 32
    QImage m_placeholder;
};
