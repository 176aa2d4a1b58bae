/*
 * A dialog that chooses the receipt logo. When it is shown it loads Logo.bmp and displays it in
 * imgLogo. imgTemp holds the built-in euro logo and imgBianco a 2×2 white picture, and mostraLogo
 * falls back to imgTemp for a null picture. Browsing, the euro picture and the clear button only
 * change imgLogo. Applica writes whatever imgLogo holds through ReceiptLogo::save, and Annulla
 * closes without writing.
 */
#include "receipts/TfrmLogo.h"

#include "app/FormCreate.h"
#include "app/services/Services.h"
#include "app/widgets/PictureRender.h"
#include "receipts/ReceiptLogo.h"
#include "students/PhotoFile.h"
#include "ui_TfrmLogo.h"

#include <QShowEvent>

TfrmLogo::TfrmLogo(QWidget* parent) : QDialog(parent), m_ui(new Ui::TfrmLogo)
{
    m_ui->setupUi(this);
    FormCreate();

    connect(m_ui->btnSfoglia, &QPushButton::clicked, this, &TfrmLogo::btnSfogliaClick);
    connect(m_ui->imgEuro, &Picture::clicked, this, &TfrmLogo::imgEuroClick);
    connect(m_ui->btnCancLogo, &Picture::clicked, this, &TfrmLogo::btnCancLogoClick);
    connect(m_ui->btnApplica, &QPushButton::clicked, this, &TfrmLogo::btnApplicaClick);
    connect(m_ui->btnAnnulla, &QPushButton::clicked, this, &TfrmLogo::btnAnnullaClick);
}

TfrmLogo::~TfrmLogo() = default;

QImage TfrmLogo::defaultLogo()
{
    // The SVG is rendered at a fixed 297×184 pixels, which is therefore the size the default logo
    // is saved at.
    return renderPicture(QStringLiteral(":/artwork/euro-logo.svg"), QSize(297, 184));
}

void TfrmLogo::FormCreate()
{
    FormCreate::prepareFixed(this, parentWidget());
    m_ui->imgTemp->setImage(defaultLogo());
    // A real 2×2 white image and not a null one, so that mostraLogo does not replace it with the
    // euro logo.
    QImage blank(2, 2, QImage::Format_RGB32);
    blank.fill(Qt::white);
    m_ui->imgBianco->setImage(blank);
}

void TfrmLogo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only show events sent by the program are handled, so the logo is reloaded each time the
    // dialog is opened, and not when the window system re-shows it.
    if (!event->spontaneous())
        FormShow();
}

void TfrmLogo::mostraLogo(const QImage& logo)
{
    m_ui->imgLogo->setImage(logo.isNull() ? m_ui->imgTemp->image() : logo);
}

void TfrmLogo::FormShow()
{
    mostraLogo(ReceiptLogo::load());
}

void TfrmLogo::btnSfogliaClick()
{
    const QString chosen = Services::current().openFileName(
        this, QStringLiteral("Selezionare il logo della Ditta in formato Jpeg o Bitmap."),
        QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"));
    // An empty name means the file dialog was cancelled, and the current logo stays.
    if (chosen.isEmpty())
        return;
    // Only the picture is kept; the file chosen is not copied.
    mostraLogo(PhotoFile::load(chosen));
}

void TfrmLogo::imgEuroClick()
{
    // A null picture makes mostraLogo show the default euro logo.
    mostraLogo({});
}

void TfrmLogo::btnCancLogoClick()
{
    // A blank logo: the receipt then prints nothing visible.
    m_ui->imgLogo->setImage(m_ui->imgBianco->image());
}

void TfrmLogo::btnApplicaClick()
{
    // Saved at its own size, not at the size of the box; a failed save leaves Logo.bmp as
    // it was, without a message.
    if (!ReceiptLogo::save(m_ui->imgLogo->image()))
        mostraLogo({});
    close();
}

void TfrmLogo::btnAnnullaClick()
{
    close();
}
