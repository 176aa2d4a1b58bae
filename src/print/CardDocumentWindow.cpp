/*
 * Builds the two ID-card document windows on top of DocumentWindow. The shared base reads the card
 * from the open frmTessera window and adds a wait label under the instructions. The preview
 * subclass forces a portrait page. The print subclass adds a margins panel whose values it loads
 * from CardPrintSettings each time the program shows the window. When DocumentWindow's button
 * calls fill, the print window first writes both margins back, then sets the orientation and the
 * card position, and fillCard finally shows the wait label and copies the card into the report.
 */
#include "print/CardDocumentWindow.h"

#include "app/ControlText.h"
#include "app/FormCreate.h"
#include "app/WindowFlow.h"
#include "app/services/Services.h"
#include "app/widgets/Picture.h"
#include "cards/CardPrintSettings.h"
#include "print/PrintError.h"
#include "ui_CardMargins.h"
#include "ui_DocumentWindow.h"

#include <QLabel>
#include <QShowEvent>

namespace {

// Vertical gap in pixels between the instructions panel and an inserted panel; it is also added to
// the panel's height when the window grows.
constexpr int kGap = 12;

} // namespace

const QString CardDocumentWindow::printFailure =
    QStringLiteral("Attenzione: la stampa non è andata a buon fine.\n\r\n\rAccertarsi che la "
                   "stampante sia configurata correttamente.");

CardDocument::Card CardDocumentWindow::shownCard()
{
    // Without an open frmTessera the result is a default-constructed card.
    const QWidget* window = WindowFlow::find(QStringLiteral("frmTessera"));
    if (!window)
        return {};
    const auto text = [window](const char* name) {
        return ControlText::named(window, QString::fromLatin1(name));
    };
    const auto picture = [window](const char* name) {
        // Pictures are searched among all descendants by object name; a null QImage stands for a
        // Picture that is not there.
        const auto* shown = window->findChild<Picture*>(QString::fromLatin1(name));
        return shown ? shown->image() : QImage();
    };
    return {
        .school = text("titAssociazione"),
        .address = text("titSottotitolo01"),
        .contacts = text("titSottotitolo02"),
        .notes = text("titAnnotazioni"),
        .student = text("txtTesserato"),
        .course = text("txtCarica"),
        .className = text("txtNumTessera"),
        .start = text("txtDataRil"),
        .end = text("txtDataScade"),
        .photo = picture("imgFoto"),
        .logo = picture("imgLogo"),
    };
}

CardDocumentWindow::CardDocumentWindow(QWidget* parent, Output output,
                                       CardDocument::Variant variant, const Texts& texts)
    : DocumentWindow(parent, output, CardDocument::makeTemplate(variant), texts)
{
    // The wait label is placed now, before any subclass panel, so a later placeBelowInstructions
    // call, whose top equals this label's y, pushes it below that panel.
    lblAttendere = new QLabel(QStringLiteral("Elaborazione in corso. Attendere..."), this);
    lblAttendere->setObjectName(QStringLiteral("lblAttendere"));
    lblAttendere->setStyleSheet(
        QStringLiteral("#lblAttendere { font: italic 10pt \"Verdana\"; color: #1F3A5F; }"));
    lblAttendere->setFixedHeight(20);
    placeBelowInstructions(lblAttendere);
    // Hidden until the print button goes down; nothing in this file hides it again.
    lblAttendere->hide();
    // btnStampaMouseDown: the wait is shown as soon as the button goes down.
    connect(ui()->btnStampa, &QPushButton::pressed, lblAttendere, &QWidget::show);
}

CardDocumentWindow::~CardDocumentWindow() = default;

void CardDocumentWindow::placeBelowInstructions(QWidget* panel)
{
    const QRect instructions = ui()->panIstruzioni->geometry();
    // bottom() is the last pixel row, so instructions at y 10 and 80 high give bottom 89 and a top
    // of 89 + 1 + 12 = 102; a 20-high panel then makes grow 32.
    const int top = instructions.bottom() + 1 + kGap;
    const int grow = panel->height() + kGap;
    // Whatever lies below the instructions moves down to make room.
    for (QWidget* below : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Direct children starting at or below the new top, such as the buttons and any panel
        // placed earlier, move down by grow; children above it stay.
        if (below->y() >= top)
            below->move(below->x(), below->y() + grow);
    }
    // Reparenting adopts panels created without a parent, such as the margins frame.
    panel->setParent(this);
    panel->setGeometry(instructions.x(), top, instructions.width(), panel->height());
    // The window grows by the same amount the controls moved and stays fixed-size; prepareFixed
    // runs again, as DocumentWindow's constructor ran it on the original size.
    setFixedSize(width(), height() + grow);
    FormCreate::prepareFixed(this, parentWidget());
}

void CardDocumentWindow::fillCard(ReportTemplate& report)
{
    // Shown here as well as on button press, before the card is read from the card window.
    lblAttendere->show();
    CardDocument::fill(report, shownCard());
}

TfrmAnteprimaTessera::TfrmAnteprimaTessera(QWidget* parent)
    : CardDocumentWindow(
          parent, Output::Preview, CardDocument::Variant::Preview,
          {QStringLiteral("frmAnteprimaTessera"), QStringLiteral(" Anteprima di stampa"),
           QStringLiteral("Questa operazione mostra sullo schermo i dati del tesserino che "
                          "verranno stampati.\n\nPremere \"Mostra anteprima\" per visualizzare "
                          "il documento prima di stamparlo su carta."),
           QStringLiteral("Mostra anteprima"), QString()})
{
}

void TfrmAnteprimaTessera::fill(ReportTemplate& report)
{
    // No margins: the card shows 10 mm from the top and left edges of a portrait page.
    report.page().setOrientation(TemplatePage::Orientation::Portrait);
    fillCard(report);
}

TfrmStampaTessera::TfrmStampaTessera(QWidget* parent)
    : CardDocumentWindow(
          parent, Output::Print, CardDocument::Variant::Print,
          {QStringLiteral("frmStampaTessera"), QStringLiteral(" Stampa tesserino"),
           QStringLiteral("Impostare il margine superiore e il margine sinistro per adattare la "
                          "stampa del tesserino al proprio modello di stampante, procedendo per "
                          "tentativi. I valori sono in millimetri: aumentarli sposta la stampa "
                          "in basso e a destra, diminuirli (se occorre anche sotto lo zero) la "
                          "sposta in alto e a sinistra."),
           QStringLiteral("Stampa"), printFailure}),
      m_margins(new Ui::CardMargins)
{
    // The instructions icon is renamed and given the margins artwork in place of the print icon
    // that DocumentWindow set.
    ui()->icoIstruzioni->setObjectName(QStringLiteral("imgMargini"));
    ui()->icoIstruzioni->setSource(QStringLiteral(":/artwork/margini-istruzioni.svg"));
    // The frame starts without a parent; placeBelowInstructions adopts it, and the wait label,
    // already at that top, moves below it.
    auto* panel = new QFrame;
    m_margins->setupUi(panel);
    placeBelowInstructions(panel);

    // The plus and minus buttons move a margin by one through step; the apply buttons write one
    // margin at once, and the signal drops their bool results.
    connect(m_margins->btnTopMinus, &QPushButton::clicked, this,
            [this] { step(m_margins->txtTop, -1); });
    connect(m_margins->btnTopPlus, &QPushButton::clicked, this,
            [this] { step(m_margins->txtTop, +1); });
    connect(m_margins->btnLeftMinus, &QPushButton::clicked, this,
            [this] { step(m_margins->txtLeft, -1); });
    connect(m_margins->btnLeftPlus, &QPushButton::clicked, this,
            [this] { step(m_margins->txtLeft, +1); });
    connect(m_margins->btnApplicaTop, &QPushButton::clicked, this,
            &TfrmStampaTessera::btnApplicaTopClick);
    connect(m_margins->btnApplicaLeft, &QPushButton::clicked, this,
            &TfrmStampaTessera::btnApplicaLeftClick);
}

TfrmStampaTessera::~TfrmStampaTessera() = default;

void TfrmStampaTessera::showEvent(QShowEvent* event)
{
    CardDocumentWindow::showEvent(event);
    // Settings reload only on shows the program requests, not on spontaneous ones from the window
    // system such as restoring a minimised window, so unsaved edits survive those.
    if (!event->spontaneous())
        FormShow();
}

void TfrmStampaTessera::FormShow()
{
    // When the stored orientation matches neither constant, the radio buttons keep their designer
    // state; empty stored margins show as 0.
    const CardPrintSettings::Settings settings = CardPrintSettings::read();
    if (settings.orientation == CardPrintSettings::portrait)
        m_margins->optVerticale->setChecked(true);
    else if (settings.orientation == CardPrintSettings::landscape)
        m_margins->optOrizzontale->setChecked(true);
    m_margins->txtTop->setText(settings.top.isEmpty() ? QStringLiteral("0") : settings.top);
    m_margins->txtLeft->setText(settings.left.isEmpty() ? QStringLiteral("0") : settings.left);
}

QString TfrmStampaTessera::orientamento() const
{
    // Anything other than optVerticale checked counts as landscape, including neither button
    // checked.
    return m_margins->optVerticale->isChecked() ? CardPrintSettings::portrait
                                                : CardPrintSettings::landscape;
}

void TfrmStampaTessera::step(QLineEdit* margin, int by)
{
    // Steps of 1 mm with no bounds; a value that is no whole number (a hand-edited file)
    // stays and is reported.
    bool whole = false;
    // toInt fails on text that is not a whole number within int range, e.g. "2.5" or "abc", and
    // the field then keeps its text; " 3 " with +1 becomes "4".
    const qint64 value = margin->text().trimmed().toInt(&whole);
    if (!whole) {
        Messages::error(
            this,
            QStringLiteral("'%1' non è un numero intero valido.").arg(margin->text().trimmed()));
        return;
    }
    margin->setText(QString::number(value + by));
}

bool TfrmStampaTessera::btnApplicaTopClick()
{
    // Writes the text as typed, together with the current orientation, and returns whether the
    // write succeeded.
    return CardPrintSettings::writeTop(m_margins->txtTop->text(), orientamento());
}

bool TfrmStampaTessera::btnApplicaLeftClick()
{
    return CardPrintSettings::writeLeft(m_margins->txtLeft->text(), orientamento());
}

void TfrmStampaTessera::fill(ReportTemplate& report)
{
    // The settings are saved before anything else: a cancelled or failed print keeps them.
    const bool savedTop = btnApplicaTopClick();
    // Both writes run even when the first fails, since each result is stored before the check.
    const bool savedLeft = btnApplicaLeftClick();
    if (!savedTop || !savedLeft)
        throw PrintError(QStringLiteral("Tesserini.ini non può essere scritto."));
    TemplatePage& page = report.page();
    page.setOrientation(m_margins->optVerticale->isChecked()
                            ? TemplatePage::Orientation::Portrait
                            : TemplatePage::Orientation::Landscape);
    const auto top = CardPrintSettings::millimetres(m_margins->txtTop->text());
    const auto left = CardPrintSettings::millimetres(m_margins->txtLeft->text());
    // millimetres gives an empty optional for text it cannot read. With left 3 and top -2, the
    // card's corner lands 3 mm right of and 2 mm above cardCorner.
    if (!top || !left)
        throw PrintError(QStringLiteral("Margine non valido."));
    // The margins move the card on the page.
    CardDocument::placeAt(report, CardDocument::cardCorner + QPointF(*left, *top));
    fillCard(report);
}
