/*
 * Preview and print windows share this base, which hands DocumentWindow the student sheet template
 * and fills it from the student card window found by name. Each time the window is shown, the
 * photo box copies the card's photo or falls back to a logo rendered once into imgTemp. Before
 * output, fill sets portrait, puts that photo into the template's picture and copies each value
 * field's trimmed text from the card, leaving every field empty when no card is open.
 */
#include "print/StudentSheetWindow.h"

#include "app/ControlText.h"
#include "app/WindowFlow.h"
#include "app/widgets/Picture.h"
#include "app/widgets/PictureRender.h"
#include "common/TextField.h"
#include "print/StudentSheet.h"
#include "ui_DocumentWindow.h"

namespace {

// Appended to both failure messages after two line breaks.
const QString kFailureAdvice =
    QStringLiteral("\n\r\n\rSi consiglia di ridurre le dimensioni della foto.");

// Null when no window of that name is found; both callers handle that case.
QWidget* studentCard()
{
    return WindowFlow::find(QStringLiteral("frmStudenti"));
}

} // namespace

StudentSheetWindow::StudentSheetWindow(QWidget* parent, Output output, const Texts& texts)
    : DocumentWindow(parent, output, StudentSheet::makeTemplate(), texts)
{
    // Fallback picture, rendered once at 119×118, that FormShow uses whenever the card gives no
    // photo.
    ui()->imgTemp->setImage(renderPicture(QStringLiteral(":/artwork/euro-logo.svg"), {119, 118}));
}

void StudentSheetWindow::showEvent(QShowEvent* event)
{
    // The base runs first; the photo is then read again on every show, so it follows the card's
    // current record.
    DocumentWindow::showEvent(event);
    FormShow();
}

void StudentSheetWindow::FormShow()
{
    // The card's photo, or the window's default picture when there is none to copy.
    QImage photo;
    if (const QWidget* card = studentCard()) {
        if (const auto* frame = card->findChild<Picture*>(QStringLiteral("imgFoto")))
            photo = frame->image();
    }
    // The photo stays null when there is no card, no imgFoto child or an empty image, and then the
    // fallback is shown.
    ui()->imgLogo->setImage(photo.isNull() ? ui()->imgTemp->image() : photo);
}

void StudentSheetWindow::fill(ReportTemplate& report)
{
    // Portrait is set on each fill; since setOrientation swaps the paper only on a real change,
    // this is harmless when it is already portrait.
    report.page().setOrientation(TemplatePage::Orientation::Portrait);
    report.object<PictureObject>(u"imgLogo").setPicture(ui()->imgLogo->image());
    const QWidget* card = studentCard();
    for (const QString& name : StudentSheet::valueObjects()) {
        // With no card every text is set empty, so values from an earlier fill are not printed
        // again.
        report.object<MemoObject>(name).setText(
            card ? TextField::trimmed(ControlText::named(card, name)) : QString());
    }
}

// Preview output with its window name, caption, explanation, button label and failure message.
TfrmAnteprimaStudenti::TfrmAnteprimaStudenti(QWidget* parent)
    : StudentSheetWindow(
          parent, Output::Preview,
          {QStringLiteral("frmAnteprimaStudenti"), QStringLiteral(" Anteprima di stampa"),
           QStringLiteral("Questa operazione mostra sullo schermo i dati della scheda che "
                          "verranno stampati.\n\nPremere \"Mostra anteprima\" per visualizzare "
                          "il documento prima di stamparlo su carta."),
           QStringLiteral("Mostra anteprima"),
           QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa non è andata "
                          "a buon fine.") +
               kFailureAdvice})
{
}

// Print output with the same kinds of texts as the preview.
TfrmStampaStudenti::TfrmStampaStudenti(QWidget* parent)
    : StudentSheetWindow(
          parent, Output::Print,
          {QStringLiteral("frmStampaStudenti"), QStringLiteral(" Stampa scheda"),
           QStringLiteral("Questa operazione stampa su carta il documento con i dati inseriti "
                          "nei campi di testo.\n\nPremere \"Stampa\" per avviare la stampa, "
                          "\"Annulla\" per rinunciare."),
           QStringLiteral("Stampa"),
           QStringLiteral("Attenzione: la stampa della scheda non è andata a buon fine.") +
               kFailureAdvice})
{
}
