#pragma once

#include "students/ArchiveArrows.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmTessera;
}

// The ID-card window: one card on screen, drawn like the printed one, with the school's
// texts and logo (kept in Brunale.ini and Anagrafica/Logo.bmp, restored on every showing)
// and one student of the archive, chosen with the arrows or imported.
class TfrmTessera : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmTessera(QWidget* parent = nullptr);
    ~TfrmTessera() override;

    // Routines the window's handlers and the windows it opens use.
    void SvuotaTessera();
    Q_INVOKABLE void CaricaFotoTessera();
    void SalvaLogoTessera();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void freccia(ArchiveArrows::Arrow arrow);
    // The picture on the card, or its default when it is null.
    void mostraFoto(const QImage& photo);
    void mostraLogo(const QImage& logo);

    void cmdNuovoClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdStampaClasseClick();
    void btnCancFotoClick();
    void btnCancLogoClick();
    void imgLogoClick();
    void titAssociazioneClick();
    void imgGuidaClick();

    std::unique_ptr<Ui::TfrmTessera> m_ui;
};
