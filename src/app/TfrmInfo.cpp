/*
 * Builds the information dialog with a white background, the maker's name and the maker's e-mail
 * address. Clicking the e-mail picture or the link hands the shell a mailto address with a preset
 * subject and body through TMisc::OpenMail.
 */
#include "app/TfrmInfo.h"

#include "app/FormCreate.h"
#include "app/HelpTopics.h"
#include "app/services/Services.h"
#include "ui_TfrmInfo.h"

TfrmInfo::TfrmInfo(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmInfo>())
{
    ui->setupUi(this);
    connect(ui->imgEmail, &Picture::clicked, this, &TfrmInfo::lnkWebClick);
    connect(ui->lnkWeb, &LinkLabel::clicked, this, &TfrmInfo::lnkWebClick);
    connect(ui->btnChiudi, &QPushButton::clicked, this, &TfrmInfo::btnChiudiClick);
    FormCreate();
}

TfrmInfo::~TfrmInfo() = default;

void TfrmInfo::FormCreate()
{
    FormCreate::prepareFixed(this);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    // Without auto-fill the palette's white Window colour would not be painted behind the widgets.
    setAutoFillBackground(true);
    ui->lblProduttore->setText(QStringLiteral("Realizzato da %1").arg(Maker::name));
    ui->lnkWeb->setText(Maker::email);
}

void TfrmInfo::lnkWebClick()
{
    ui->lnkWeb->setHeld(false);
    TMisc::OpenMail(Maker::email, QStringLiteral("Software Orvanta"),
                    QStringLiteral("Salve, desidererei avere le seguenti informazioni sul "
                                   "software in oggetto:"));
}

void TfrmInfo::btnChiudiClick()
{
    close();
}
