/*
 * Wires the launcher's tiles to their actions and ends the program when the launcher closes. Three
 * application tiles hand over through WindowFlow by start-up name, which shows the target and
 * hides the launcher. The export, information, help and maker tiles open modal dialogs owned by
 * the launcher, so the launcher stays visible behind them. Closing the window and pressing the
 * exit tile both call WindowFlow::endProgram, which quits the application without closing the
 * hidden windows.
 */
#include "app/TfrmAvvio.h"

#include "app/FormCreate.h"
#include "app/HelpTopics.h"
#include "app/TfrmGuida.h"
#include "app/TfrmInfo.h"
#include "app/TfrmSplash.h"
#include "app/WindowFlow.h"
#include "app/services/Services.h"
#include "export/TfrmExpStudenti.h"
#include "ui_TfrmAvvio.h"

#include <QCloseEvent>

TfrmAvvio::TfrmAvvio(QWidget* parent) : QWidget(parent), m_ui(new Ui::TfrmAvvio)
{
    m_ui->setupUi(this);
    FormCreate::prepare(this);
    FormCreate::maximise(this);

    // Each tile's picture and its label strip share one handler.
    const auto onClick = [this](Picture* picture, void (TfrmAvvio::*handler)()) {
        connect(picture, &Picture::clicked, this, handler);
    };
    onClick(m_ui->imgApp01, &TfrmAvvio::imgApp01Click);
    onClick(m_ui->btnApp01, &TfrmAvvio::imgApp01Click);
    // The export dialog is built, run modally and destroyed on each click, so every click gets a
    // new instance.
    for (Picture* tile : {m_ui->imgApp02, m_ui->btnApp02})
        connect(tile, &Picture::clicked, this, [this] { TfrmExpStudenti(this).exec(); });
    onClick(m_ui->imgApp03, &TfrmAvvio::imgApp03Click);
    onClick(m_ui->btnApp03, &TfrmAvvio::imgApp03Click);
    onClick(m_ui->imgApp04, &TfrmAvvio::imgApp04Click);
    onClick(m_ui->btnApp04, &TfrmAvvio::imgApp04Click);
    onClick(m_ui->imgInfo, &TfrmAvvio::imgInfoClick);
    onClick(m_ui->imgGuida, &TfrmAvvio::imgGuidaClick);
    onClick(m_ui->imgCopyright, &TfrmAvvio::imgCopyrightClick);
    onClick(m_ui->imgEsci, &TfrmAvvio::imgEsciClick);
    onClick(m_ui->icoSito, &TfrmAvvio::icoSitoClick);
}

TfrmAvvio::~TfrmAvvio() = default;

void TfrmAvvio::closeEvent(QCloseEvent* event)
{
    // Closing the launcher by its title bar has the same effect as the exit tile.
    event->accept();
    WindowFlow::endProgram();
}

void TfrmAvvio::imgApp01Click()
{
    // moveTo returns before hiding anything when no top-level window carries this name, so the
    // launcher then stays shown.
    WindowFlow::moveTo(QStringLiteral("frmStudenti"), this);
}

void TfrmAvvio::imgApp03Click()
{
    WindowFlow::moveTo(QStringLiteral("frmTessera"), this);
}

void TfrmAvvio::imgApp04Click()
{
    WindowFlow::moveTo(QStringLiteral("frmMenuRicevute"), this);
}

void TfrmAvvio::imgInfoClick()
{
    TfrmInfo window(this);
    window.exec();
}

void TfrmAvvio::imgGuidaClick()
{
    TfrmGuida::showTopic(this, HelpTopic::Panoramica);
}

void TfrmAvvio::imgCopyrightClick()
{
    TfrmSplash window(this);
    window.exec();
}

void TfrmAvvio::imgEsciClick()
{
    WindowFlow::endProgram();
}

void TfrmAvvio::icoSitoClick()
{
    TMisc::Open(QUrl(Maker::web));
}
