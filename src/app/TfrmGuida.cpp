/*
 * Shows one help topic in a modal dialog with a gradient background. Clicking its picture or link
 * opens the PDF manual from the data folder. showTopic builds the dialog, fills in the title and
 * text from the topic, runs it and deletes it.
 */
#include "app/TfrmGuida.h"

#include "app/FormCreate.h"
#include "app/services/Services.h"
#include "common/DataFolder.h"
#include "ui_TfrmGuida.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPointer>

TfrmGuida::TfrmGuida(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmGuida>())
{
    ui->setupUi(this);
    connect(ui->imgPDF, &Picture::clicked, this, &TfrmGuida::lnkWebClick);
    connect(ui->lnkWeb, &LinkLabel::clicked, this, &TfrmGuida::lnkWebClick);
    connect(ui->btnChiudi, &QPushButton::clicked, this, &TfrmGuida::btnChiudiClick);
    FormCreate();
}

TfrmGuida::~TfrmGuida() = default;

void TfrmGuida::showTopic(QWidget* opener, HelpTopic topic)
{
    const HelpText help = helpText(topic);
    // Guarded: the opener deletes the window with itself should it go first.
    QPointer<TfrmGuida> window = new TfrmGuida(opener);
    window->ui->lblTitolo->setText(help.title);
    window->ui->txtGuida->setPlainText(help.text());
    window->exec();
    // If the opener was destroyed during exec, the QPointer is null and delete does nothing.
    delete window;
}

void TfrmGuida::FormCreate()
{
    FormCreate::prepareFixed(this);
}

void TfrmGuida::paintEvent(QPaintEvent*)
{
    // The gradient runs vertically over the whole window height, from light blue at the top to
    // white at the bottom.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0xAD, 0xD8, 0xE6));
    gradient.setColorAt(1, Qt::white);
    QPainter(this).fillRect(rect(), gradient);
}

void TfrmGuida::lnkWebClick()
{
    ui->lnkWeb->setHeld(false);
    TMisc::OpenPath(DataFolder::filePath(QStringLiteral("Guida.pdf")));
}

void TfrmGuida::btnChiudiClick()
{
    close();
}
