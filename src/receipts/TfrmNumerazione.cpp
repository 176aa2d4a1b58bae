/*
 * A dialog that edits the numbering start. Its opener sets lblMemory before exec, so FormShow,
 * which runs on the show event inside exec, already knows which setting is being edited. The box
 * loads the stored start when that setting is "ricevute" and shows "1" when it is blank. Leaving
 * the box rewrites its text through tidyStart, and Applica stores the text only for "ricevute".
 */
#include "receipts/TfrmNumerazione.h"

#include "app/FieldConventions.h"
#include "app/FormCreate.h"
#include "common/TextField.h"
#include "app/DigitKeys.h"
#include "receipts/ReceiptNumbering.h"
#include "receipts/ReceiptSettings.h"
#include "ui_TfrmNumerazione.h"

#include <QKeyEvent>

TfrmNumerazione::TfrmNumerazione(QWidget* parent) : QDialog(parent), m_ui(new Ui::TfrmNumerazione)
{
    m_ui->setupUi(this);
    FormCreate();

    // txtInizioEnter and the hiding half of txtInizioExit: the focus frame.
    FieldConventions::focusFrame(m_ui->txtInizio, m_ui->effInizio);
    m_ui->txtInizio->installEventFilter(this);
    connect(m_ui->btnApplica, &QPushButton::clicked, this, &TfrmNumerazione::btnApplicaClick);
    connect(m_ui->btnAnnulla, &QPushButton::clicked, this, &TfrmNumerazione::btnAnnullaClick);
}

TfrmNumerazione::~TfrmNumerazione() = default;

void TfrmNumerazione::FormCreate()
{
    FormCreate::prepareFixed(this, parentWidget());
    // Five characters at most keeps any typed start far inside the bound that tidyStart checks.
    m_ui->txtInizio->setMaxLength(5);
    FieldConventions::enterMovesTo(m_ui->txtInizio, m_ui->btnApplica);
    // Enter in the box moves the focus to Applica, and that focus change runs txtInizioExit before
    // the button is pressed.
    FieldConventions::buttonsPressedByEnter({m_ui->btnApplica, m_ui->btnAnnulla});
}

void TfrmNumerazione::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

bool TfrmNumerazione::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->txtInizio) {
        if (event->type() == QEvent::KeyPress)
            return txtInizioKeyDown(static_cast<const QKeyEvent&>(*event));
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Focus lost because the window was deactivated or a popup opened does not tidy the
            // box; only a move to another control inside the dialog does.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                txtInizioExit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TfrmNumerazione::editsReceipts() const
{
    // lblMemory is a hidden label that the opener fills in; trimming lets stray spaces still match
    // "ricevute".
    return TextField::trimmed(m_ui->lblMemory->text()) == u"ricevute";
}

void TfrmNumerazione::FormShow()
{
    if (editsReceipts())
        m_ui->txtInizio->setText(ReceiptSettings::numberingStart());
    // Also covers a setting other than "ricevute", where nothing is loaded and the box may be
    // empty.
    if (TextField::trimmed(m_ui->txtInizio->text()).isEmpty())
        m_ui->txtInizio->setText(QStringLiteral("1"));
    m_ui->txtInizio->setFocus();
}

void TfrmNumerazione::txtInizioExit()
{
    // Example: "00150" becomes "150", and "abc" or ",5" becomes "1".
    m_ui->txtInizio->setText(ReceiptNumbering::tidyStart(m_ui->txtInizio->text()));
}

// Enter goes on to "Applica e chiudi" (set up with the window); the box takes digits only.
bool TfrmNumerazione::txtInizioKeyDown(const QKeyEvent& key)
{
    return DigitKeys::swallowed(key);
}

void TfrmNumerazione::btnApplicaClick()
{
    // Leaving the box for the button, by a click or by Enter, has already tidied it.
    if (editsReceipts())
        ReceiptSettings::setNumberingStart(m_ui->txtInizio->text());
    close();
}

void TfrmNumerazione::btnAnnullaClick()
{
    close();
}
