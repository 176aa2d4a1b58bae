/*
 * Shows one picture in a maximised modal dialog that closes on a click. showPicture creates, runs
 * and deletes the dialog, and each show event refits the picture to its container.
 */
#include "students/TfrmZoom.h"

#include "app/FormCreate.h"
#include "app/widgets/ScreenPicture.h"
#include "ui_TfrmZoom.h"

#include <QPointer>

TfrmZoom::TfrmZoom(QWidget* parent) : QDialog(parent), m_ui(new Ui::TfrmZoom)
{
    m_ui->setupUi(this);
    FormCreate::prepare(this);
    FormCreate::maximise(this);
    ScreenPicture::closeOnClick(this, m_ui->panContainer, m_ui->imgFoto);
}

TfrmZoom::~TfrmZoom() = default;

void TfrmZoom::showPicture(QWidget* opener, const QImage& picture)
{
    // The QPointer turns the delete into a no-op if the window was already destroyed.
    QPointer<TfrmZoom> window = new TfrmZoom(opener);
    window->m_ui->imgFoto->setImage(picture);
    window->exec();
    delete window;
}

void TfrmZoom::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmZoom::FormShow()
{
    ScreenPicture::fit(this, m_ui->panContainer, m_ui->imgFoto);
}
