/*
 * Dialog for editing the four school texts. The constructor links each edit to its focus frame,
 * chains the edits for Enter and wires the two buttons. Applying copies the texts, in their stored
 * form, onto the matching labels of an open frmTessera window when lblMemory reads "tessera", then
 * closes the dialog; nothing is saved here.
 */
#include "cards/TfrmDatiEnte.h"

#include "app/FieldConventions.h"
#include "app/FormCreate.h"
#include "app/WindowFlow.h"
#include "common/IniFile.h"
#include "common/TextField.h"
#include "ui_TfrmDatiEnte.h"

#include <QShowEvent>

TfrmDatiEnte::TfrmDatiEnte(QWidget* parent) : QDialog(parent), m_ui(new Ui::TfrmDatiEnte)
{
    m_ui->setupUi(this);
    FormCreate::prepareFixed(this, parent);

    // Each edit is paired with its frame widget, and the array order is also the order in which
    // Enter moves through the edits.
    const std::pair<QLineEdit*, QWidget*> fields[] = {
        {m_ui->txtAssociazione, m_ui->effAssociazione},
        {m_ui->txtSottotitolo01, m_ui->effSottotitolo01},
        {m_ui->txtSottotitolo02, m_ui->effSottotitolo02},
        {m_ui->txtAnnotazioni, m_ui->effAnnotazioni},
    };
    QList<QWidget*> ring;
    for (const auto& [field, frame] : fields) {
        FieldConventions::focusFrame(field, frame);
        ring << field;
    }
    // The ring holds only the edits, not their frames.
    FieldConventions::enterRing(ring);
    FieldConventions::buttonsPressedByEnter({m_ui->btnApplica, m_ui->btnAnnulla});

    connect(m_ui->btnApplica, &QPushButton::clicked, this, &TfrmDatiEnte::btnApplicaClick);
    connect(m_ui->btnAnnulla, &QPushButton::clicked, this, &QWidget::close);
}

TfrmDatiEnte::~TfrmDatiEnte() = default;

void TfrmDatiEnte::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // only a show made by the program moves focus to the first edit.
    if (!event->spontaneous())
        m_ui->txtAssociazione->setFocus(); // FormShow
}

void TfrmDatiEnte::btnApplicaClick()
{
    // The label text is trimmed before the comparison, so surrounding spaces still match; any
    // other text closes the dialog without touching a card.
    if (TextField::trimmed(m_ui->lblMemory->text()) == u"tessera") {
        // With no open card window, the click only closes the dialog.
        if (QWidget* card = WindowFlow::find(QStringLiteral("frmTessera"))) {
            const std::pair<const char*, QLineEdit*> texts[] = {
                {"titAssociazione", m_ui->txtAssociazione},
                {"titSottotitolo01", m_ui->txtSottotitolo01},
                {"titSottotitolo02", m_ui->txtSottotitolo02},
                {"titAnnotazioni", m_ui->txtAnnotazioni},
            };
            // As the texts will be stored, so that the card shows the same after reopening.
            for (const auto& [name, edit] : texts) {
                // Labels are looked up by object name, and a missing one is skipped silently.
                if (auto* label = card->findChild<QLabel*>(QString::fromLatin1(name)))
                    label->setText(IniFile::storedForm(edit->text()));
            }
        }
    }
    // The dialog closes whether or not a card was updated.
    close();
}
