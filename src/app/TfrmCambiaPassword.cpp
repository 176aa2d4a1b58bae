/*
 * Runs the change-password window: three fields whose contents enable OK, and a chain of checks
 * when OK is pressed. OK reads the stored password and checks the old one against it through
 * PasswordRule. It then requires the new password and its confirmation to agree after trimming,
 * and refuses any new password PasswordStore cannot hold before writing it. Every show clears the
 * fields. Every close, by Esci, by the title bar or after a successful change, hands back to the
 * login window found by name and clears that window's field.
 */
#include "app/TfrmCambiaPassword.h"

#include "app/FieldConventions.h"
#include "app/FormCreate.h"
#include "app/PasswordRule.h"
#include "app/PasswordStore.h"
#include "app/TfrmPassword.h"
#include "app/WindowFlow.h"
#include "app/services/Services.h"
#include "common/TextField.h"
#include "ui_TfrmCambiaPassword.h"
#include "ui_TfrmPassword.h"

#include <QCloseEvent>

namespace {
// Shown both when the stored password cannot be read and when the new one cannot be written.
const QString kFailure =
    QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica "
                   "della password. Si consiglia di reinstallare il software.");
}

TfrmCambiaPassword::TfrmCambiaPassword(QWidget* parent)
    : QWidget(parent), m_ui(new Ui::TfrmCambiaPassword)
{
    m_ui->setupUi(this);
    FormCreate::prepareFixed(this);
    const QList<QLineEdit*> fields{m_ui->txtPasswordOld, m_ui->txtPasswordNew, m_ui->txtConferma};
    const QList<QWidget*> frames{m_ui->effPasswordOld, m_ui->effPasswordNew, m_ui->effConferma};
    // fields and frames are paired by index, so the two lists must keep the same order and length.
    for (int i = 0; i < fields.size(); ++i) {
        FieldConventions::focusFrame(fields[i], frames[i]);
        // Every edit of any of the three fields re-evaluates whether OK may be pressed.
        connect(fields[i], &QLineEdit::textChanged, this, &TfrmCambiaPassword::txtChange);
    }
    FieldConventions::enterRing({fields.begin(), fields.end()});

    connect(m_ui->cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(m_ui->cmdEsci, &QPushButton::clicked, this, &QWidget::close);
}

TfrmCambiaPassword::~TfrmCambiaPassword() = default;

void TfrmCambiaPassword::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TfrmCambiaPassword::closeEvent(QCloseEvent* event)
{
    event->accept();
    FormClose();
}

void TfrmCambiaPassword::FormShow()
{
    // The window is hidden rather than destroyed between visits, so leftover entries from an
    // earlier attempt are cleared each time it appears.
    m_ui->txtPasswordOld->clear();
    m_ui->txtPasswordNew->clear();
    m_ui->txtConferma->clear();
    m_ui->lblMemory->clear();
    m_ui->txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::FormClose()
{
    auto* login = WindowFlow::find<TfrmPassword>(QStringLiteral("frmPassword"));
    // Without a login window the change window only hides, and no other window is shown.
    if (!login) {
        hide();
        return;
    }
    // The login field is emptied before the login window reappears, so a password typed before the
    // change is not left there.
    login->ui()->txtPassword->clear();
    login->ui()->lblMemory->clear();
    WindowFlow::moveTo(login, this);
    // Focus is set only after moveTo has shown and activated the login window.
    login->ui()->txtPassword->setFocus();
}

void TfrmCambiaPassword::txtChange()
{
    const auto filled = [](const QLineEdit* field) {
        return !TextField::trimmed(field->text()).isEmpty();
    };
    // Text of only spaces counts as empty: three spaces in any one field keep OK disabled.
    m_ui->cmdOK->setEnabled(filled(m_ui->txtPasswordOld) && filled(m_ui->txtPasswordNew) &&
                            filled(m_ui->txtConferma));
}

void TfrmCambiaPassword::cmdOKClick()
{
    const std::optional<QString> stored = PasswordStore::read();
    if (!stored) {
        Messages::plain(this, kFailure);
        return;
    }
    m_ui->lblMemory->setText(*stored);
    if (!PasswordRule::matches(*stored, m_ui->txtPasswordOld->text())) {
        Messages::plain(this, QStringLiteral("Attenzione: vecchia password errata."));
        m_ui->txtPasswordOld->clear();
        m_ui->txtPasswordOld->setFocus();
        return;
    }
    const auto clearNew = [this] {
        m_ui->txtPasswordNew->clear();
        m_ui->txtConferma->clear();
        m_ui->txtPasswordNew->setFocus();
    };
    // Compared after trimming, so "abc " confirms "abc"; the value stored later is
    // PasswordRule::normalised of the untrimmed new text.
    if (TextField::trimmed(m_ui->txtPasswordNew->text()) !=
        TextField::trimmed(m_ui->txtConferma->text())) {
        Messages::plain(this, QStringLiteral("Attenzione: la nuova password non è stata "
                                             "confermata correttamente. E' necessario "
                                             "reinserire entrambi i valori."));
        // Only the new pair is cleared; the old password, already verified, stays in its field.
        clearNew();
        return;
    }
    const QString newPassword = PasswordRule::normalised(m_ui->txtPasswordNew->text());
    if (!PasswordStore::canStore(newPassword)) {
        // Such a password could never be typed again: refused before anything is stored.
        Messages::plain(this, QStringLiteral("Attenzione: la nuova password può contenere al "
                                             "massimo 255 caratteri e nessun simbolo speciale "
                                             "come €. Scegliere un'altra password."));
        clearNew();
        return;
    }
    m_ui->lblMemory->setText(newPassword);
    if (!PasswordStore::write(newPassword)) {
        Messages::plain(this, kFailure);
        return;
    }
    Messages::plain(this, QStringLiteral("Modifica della password completata con successo."));
    // close() runs closeEvent, which hands back to the login window.
    close();
}
