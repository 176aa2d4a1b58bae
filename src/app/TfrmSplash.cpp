/*
 * Builds the maker's dialog with a white background, the maker's name as its title and the maker's
 * web address as a link. The picture and the link both open that address in the shell.
 */
#include "app/TfrmSplash.h"

#include "app/FormCreate.h"
#include "app/HelpTopics.h"
#include "app/services/Services.h"
#include "ui_TfrmSplash.h"

#include <QUrl>

TfrmSplash::TfrmSplash(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmSplash>())
{
    ui->setupUi(this);
    connect(ui->imgWeb, &Picture::clicked, this, &TfrmSplash::lnkWebClick);
    connect(ui->lnkWeb, &LinkLabel::clicked, this, &TfrmSplash::lnkWebClick);
    connect(ui->btnChiudi, &QPushButton::clicked, this, &TfrmSplash::btnChiudiClick);
    FormCreate();
}

TfrmSplash::~TfrmSplash() = default;

void TfrmSplash::FormCreate()
{
    // Here the parent is passed to prepareFixed, unlike in the information and help dialogs.
    FormCreate::prepareFixed(this, parentWidget());
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);
    setWindowTitle(QLatin1Char(' ') + Maker::name);
    ui->lnkWeb->setText(Maker::web);
}

void TfrmSplash::lnkWebClick()
{
    ui->lnkWeb->setHeld(false);
    TMisc::Open(QUrl(Maker::web));
}

void TfrmSplash::btnChiudiClick()
{
    close();
}
