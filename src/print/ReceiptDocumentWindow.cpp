/*
 * Builds the receipt preview and print windows on the shared document window. The template, with
 * its scissors picture, is made once when the window is constructed. The logo is chosen again each
 * time the window shows, from Logo.bmp or the default logo kept in the hidden imgTemp picture.
 * When the document is filled, the texts are read from the open receipt window at that moment and
 * passed with the shown logo to ReceiptDocument::fill. The preview and print classes differ only
 * in their output mode and window texts.
 */
#include "print/ReceiptDocumentWindow.h"

#include "app/ControlText.h"
#include "app/WindowFlow.h"
#include "app/widgets/Picture.h"
#include "app/widgets/PictureRender.h"
#include "print/ReceiptDocument.h"
#include "receipts/ReceiptLogo.h"
#include "receipts/TfrmLogo.h"
#include "ui_DocumentWindow.h"

#include <QTransform>

namespace {

// The scissors lying along the cut line, blades towards it, in the proportions of their
// 9.40 × 9.00 mm box.
QImage scissors()
{
    // The image is rendered upright at 360 × 376 and then turned a quarter turn, so it becomes 376
    // × 360. That is 40 times 9.40 × 9.00, the proportions of the picture's box.
    return renderPicture(QStringLiteral(":/artwork/scissors.svg"), {360, 376})
        .transformed(QTransform().rotate(90));
}

// What the receipt window shows; an empty receipt when there is none.
ReceiptDocument::Receipt shownReceipt()
{
    const QWidget* window = WindowFlow::find(QStringLiteral("frmRicevuta"));
    // Without the receipt window every field stays empty, and fill then empties every text of the
    // template.
    if (!window)
        return {};
    const auto text = [window](const char* name) {
        return ControlText::named(window, QString::fromLatin1(name));
    };
    return {
        .number = text("txtNumRic"),
        .date = text("txtData"),
        .payee = {text("txtRicevente01"), text("txtRicevente02"), text("txtRicevente03"),
                  text("txtRicevente04")},
        .payer = {text("txtPagatore01"), text("txtPagatore02")},
        .reason = {text("txtCausale01"), text("txtCausale02")},
        .euroWords = text("txtImpLettere"),
        .centWords = text("txtCentLettere"),
        .euros = text("txtImporto"),
        .cents = text("txtCents"),
    };
}

} // namespace

ReceiptDocumentWindow::ReceiptDocumentWindow(QWidget* parent, Output output, const Texts& texts)
    : DocumentWindow(parent, output, ReceiptDocument::makeTemplate(scissors()), texts)
{
    // Set once here so that FormShow always has a fallback, even when Logo.bmp cannot be read.
    ui()->imgTemp->setImage(TfrmLogo::defaultLogo());
}

void ReceiptDocumentWindow::showEvent(QShowEvent* event)
{
    // The base handling runs first; the logo is then chosen again on every show, so a changed
    // Logo.bmp appears the next time the window opens.
    DocumentWindow::showEvent(event);
    FormShow();
}

void ReceiptDocumentWindow::FormShow()
{
    // Logo.bmp, or the default logo when it is missing or unreadable, without a message.
    const QImage logo = ReceiptLogo::load();
    ui()->imgLogo->setImage(logo.isNull() ? ui()->imgTemp->image() : logo);
}

void ReceiptDocumentWindow::fill(ReportTemplate& report)
{
    // The receipt is read at fill time, so the document carries whatever the receipt window holds
    // now.
    ReceiptDocument::fill(report, shownReceipt(), ui()->imgLogo->image());
}

TfrmAnteprimaRic::TfrmAnteprimaRic(QWidget* parent)
    : ReceiptDocumentWindow(
          parent, Output::Preview,
          {QStringLiteral("frmAnteprimaRic"), QStringLiteral(" Anteprima di stampa"),
           QStringLiteral("Questa operazione mostra sullo schermo i dati della ricevuta che "
                          "verranno stampati.\n\nPremere \"Mostra anteprima\" per visualizzare "
                          "il documento prima di stamparlo su carta."),
           QStringLiteral("Mostra anteprima"), QString()})
{
}

// The texts give the window name, title, explanation and button caption; the last text is left
// empty.
TfrmStampaRic::TfrmStampaRic(QWidget* parent)
    : ReceiptDocumentWindow(
          parent, Output::Print,
          {QStringLiteral("frmStampaRic"), QStringLiteral(" Stampa ricevuta"),
           QStringLiteral("Questa operazione stampa su carta il documento con i dati inseriti "
                          "dall'utente.\n\nPremere \"Stampa\" per avviare la stampa, "
                          "\"Annulla\" per rinunciare."),
           QStringLiteral("Stampa"), QString()})
{
}
