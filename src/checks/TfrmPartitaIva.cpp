/*
 * Runs the VAT-number window. A key filter on the field keeps out keys that are not digits, and
 * the check button tests the length itself before calling checkPartitaIva. For a valid number the
 * message adds the issuing office's town from ufficioIvaOf. A wrong length keeps the window open;
 * any other outcome closes it after the message.
 */
#include "checks/TfrmPartitaIva.h"

#include "app/DigitKeys.h"
#include "app/FieldConventions.h"
#include "app/FormCreate.h"
#include "app/services/Services.h"
#include "checks/IdentifierChecks.h"
#include "ui_TfrmPartitaIva.h"

#include <QKeyEvent>

TfrmPartitaIva::TfrmPartitaIva(QWidget* parent) : QDialog(parent), m_ui(new Ui::TfrmPartitaIva)
{
    m_ui->setupUi(this);
    FormCreate();

    // The filter has to be installed on the field for eventFilter to see its key presses.
    m_ui->txtPartitaIva->installEventFilter(this);
    connect(m_ui->btnControlla, &QPushButton::clicked, this, &TfrmPartitaIva::btnControllaClick);
    connect(m_ui->btnChiudi, &QPushButton::clicked, this, &TfrmPartitaIva::btnChiudiClick);
}

TfrmPartitaIva::~TfrmPartitaIva() = default;

void TfrmPartitaIva::FormCreate()
{
    FormCreate::prepareFixed(this);
    m_ui->txtPartitaIva->setMaxLength(11);
    FieldConventions::enterMovesTo(m_ui->txtPartitaIva, m_ui->btnControlla);
    FieldConventions::buttonsPressedByEnter({m_ui->btnControlla, m_ui->btnChiudi});
}

void TfrmPartitaIva::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

bool TfrmPartitaIva::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are screened; every other event goes to the base class.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Key presses for any other watched object pass on unchanged.
    if (watched == m_ui->txtPartitaIva)
        return txtPartitaIvaKeyDown(key);
    return QDialog::eventFilter(watched, event);
}

void TfrmPartitaIva::FormShow()
{
    m_ui->txtPartitaIva->setFocus();
}

// Returning true from eventFilter drops the key, so whatever DigitKeys swallows never reaches the
// field.
bool TfrmPartitaIva::txtPartitaIvaKeyDown(const QKeyEvent& key)
{
    // Only digits and the editing keys; Tab too is lost in this box.
    return DigitKeys::swallowed(key, DigitKeys::Tab::Swallowed);
}

void TfrmPartitaIva::btnControllaClick()
{
    const QString number = m_ui->txtPartitaIva->text();
    // Length is checked here before checkPartitaIva runs, so that function's WrongLength never
    // comes back here. An 11-character text with a non-digit comes back Invalid.
    if (number.size() != 11) {
        Messages::warning(this, QStringLiteral("Attenzione: la partita IVA deve essere composta "
                                               "da 11 caratteri numerici."));
        m_ui->txtPartitaIva->setFocus();
        return;
    }
    if (checkPartitaIva(number) == CheckResult::Valid) {
        // The office is looked up only for a valid number, and its town is appended to the message
        // as returned.
        Messages::information(this, QStringLiteral("Il numero di partita IVA digitato risulta "
                                                   "VALIDO.\r\n\r\nE' stato rilasciato "
                                                   "dall'Ufficio IVA del Comune di ") +
                                        ufficioIvaOf(number) + u'.');
    } else {
        Messages::warning(this, QStringLiteral("Attenzione: il numero di partita IVA digitato "
                                               "risulta ERRATO!\r\n\r\nNon è quindi possibile "
                                               "fornire informazioni relative all'Ufficio IVA "
                                               "che lo ha rilasciato."));
    }
    // Both valid and invalid numbers close the window once the message is done.
    close();
}

void TfrmPartitaIva::btnChiudiClick()
{
    close();
}
