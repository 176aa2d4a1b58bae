/*
 * Edits the three attachment slots of the student card that opened the dialog. apri fills each
 * slot's file name and description from the card's labels lblFile01..03 and lblDesc01..03.
 * Browsing copies the chosen file into the attachment folder at once, and Applica writes the
 * trimmed slots back into the same labels. Each slot is a bundle of five widgets handed to the
 * handlers, so one set of handlers serves all three rows.
 */
#include "students/TfrmAllegaCartella.h"

#include "app/ControlText.h"
#include "app/FieldConventions.h"
#include "app/FormCreate.h"
#include "app/services/Services.h"
#include "app/widgets/Picture.h"
#include "common/TextField.h"
#include "students/Attachments.h"
#include "ui_TfrmAllegaCartella.h"

#include <QFileInfo>

namespace {

// The card's label `kind` ("lblFile", "lblDesc") of slot i: the kind and two digits.
QString labelName(const char* kind, std::size_t i)
{
    // Pads the one-based slot number to two digits: i = 0 gives "lblFile01", and i = 2 gives
    // "lblDesc03".
    return QString::fromLatin1(kind) + QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

} // namespace

// The parent is kept as the card in a guarded pointer, so label lookups yield null once the card
// is gone.
TfrmAllegaCartella::TfrmAllegaCartella(QWidget* parent)
    : QDialog(parent), m_ui(new Ui::TfrmAllegaCartella), m_card(parent)
{
    m_ui->setupUi(this);
    FormCreate::prepare(this);
    m_slots = {{{m_ui->txtFile01, m_ui->txtDesc01, m_ui->imgCancella01, m_ui->btnSfoglia01, m_ui->btnApri01},
                {m_ui->txtFile02, m_ui->txtDesc02, m_ui->imgCancella02, m_ui->btnSfoglia02, m_ui->btnApri02},
                {m_ui->txtFile03, m_ui->txtDesc03, m_ui->imgCancella03, m_ui->btnSfoglia03, m_ui->btnApri03}}};
    QList<QAbstractButton*> buttons;
    for (const Slot& slot : m_slots) {
        FieldConventions::recolour(slot.txtFile, FieldConventions::beige);
        FieldConventions::recolour(slot.txtDesc, FieldConventions::aliceBlue);
        // Each lambda holds its own copy of the slot's widget pointers, so a click acts on the row
        // it belongs to.
        connect(slot.btnSfoglia, &QPushButton::clicked, this, [this, slot] { btnSfogliaClick(slot); });
        connect(slot.btnApri, &QPushButton::clicked, this, [this, slot] { btnApriClick(slot); });
        connect(slot.imgCancella, &Picture::clicked, this, [this, slot] { imgCancellaClick(slot); });
        connect(slot.txtFile, &QLineEdit::textChanged, this, [this, slot] { txtFileChange(slot); });
        buttons << slot.btnSfoglia << slot.btnApri;
    }
    FieldConventions::buttonsPressedByEnter(buttons << m_ui->btnApplica << m_ui->btnAnnulla);
    connect(m_ui->btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
    connect(m_ui->btnAnnulla, &QPushButton::clicked, this, &QDialog::close);
}

TfrmAllegaCartella::~TfrmAllegaCartella() = default;

void TfrmAllegaCartella::apri(QWidget* card)
{
    TfrmAllegaCartella window(card);
    // btnApplicaClick writes back only while this label reads "studenti".
    window.m_ui->lblMemory->setText(QStringLiteral("studenti"));
    for (std::size_t i = 0; i < window.m_slots.size(); ++i) {
        const Slot& slot = window.m_slots[i];
        // Only trimmed texts are loaded, so stray spaces in the card's labels never reach the
        // slots.
        slot.txtFile->setText(TextField::trimmed(ControlText::of(window.cardLabel(labelName("lblFile", i)))));
        slot.txtDesc->setText(TextField::trimmed(ControlText::of(window.cardLabel(labelName("lblDesc", i)))));
    }
    window.exec();
}

QWidget* TfrmAllegaCartella::cardLabel(const QString& name) const
{
    return m_card ? ControlText::own(m_card->window(), name) : nullptr;
}

void TfrmAllegaCartella::btnSfogliaClick(const Slot& slot)
{
    const QString chosen = Services::current().openFileName(
        this, QStringLiteral("Selezionare il file da allegare:"),
        QStringLiteral("Tutti i file (*.*)"));
    if (chosen.isEmpty())
        return;
    // Only the bare file name, without its folder, goes into the slot, and it is also the name the
    // folder is checked for.
    const QString name = QFileInfo(chosen).fileName();
    // If the user declines the overwrite, the copy is skipped; if the user accepts, or no file has
    // that name, the file is copied.
    if (Attachments::exists(name) &&
        !Messages::question(this, QStringLiteral("Attenzione: nella cartella dei documenti allegati "
                                                 "è presente un file con lo stesso nome.\r\n\r\n"
                                                 "Si vuole sovrascrivere il file esistente?"))) {
        // The file already in the folder stays as it is, and the slot names it.
        slot.txtFile->setText(name);
        return;
    }
    // When the copy fails, the slot keeps its previous name.
    if (!Attachments::attach(chosen)) {
        Messages::warning(this, QStringLiteral("Attenzione: non è stato possibile allegare il file "
                                               "selezionato.\n\r\n\rAccertarsi che il file sia "
                                               "leggibile e di possedere i privilegi di scrittura "
                                               "nella cartella di installazione del programma."));
        return;
    }
    slot.txtFile->setText(name);
}

void TfrmAllegaCartella::btnApriClick(const Slot& slot)
{
    const QString name = TextField::trimmed(slot.txtFile->text());
    // Only a file of the attachment folder is handed to the shell.
    if (Attachments::isPlainName(name))
        TMisc::OpenPath(Attachments::path(name));
}

void TfrmAllegaCartella::imgCancellaClick(const Slot& slot)
{
    // Only the name is cleared: the description stays and the file in the attachment folder is
    // untouched, while the text change disables Apri through txtFileChange.
    slot.txtFile->clear();
}

void TfrmAllegaCartella::txtFileChange(const Slot& slot)
{
    // Apri is usable only while the slot names a file; a name made only of spaces counts as empty.
    slot.btnApri->setEnabled(!TextField::trimmed(slot.txtFile->text()).isEmpty());
}

void TfrmAllegaCartella::btnApplicaClick()
{
    // A window whose label isn't "studenti", such as one built without apri, changes nothing on
    // the card.
    if (TextField::trimmed(m_ui->lblMemory->text()) != u"studenti")
        return;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        // All three slots are written, so a cleared slot also empties its labels on the card.
        ControlText::set(cardLabel(labelName("lblFile", i)), TextField::trimmed(m_slots[i].txtFile->text()));
        ControlText::set(cardLabel(labelName("lblDesc", i)), TextField::trimmed(m_slots[i].txtDesc->text()));
    }
    close();
}
