/*
 * Runs the login window: OK becomes pressable once the field holds non-blank text, and Enter in
 * the field presses it. Each attempt reads the stored password and compares it through
 * PasswordRule. A match hands over to the launcher, and a mismatch clears the field. The
 * change-password button hands over to that window, which brings this one back when it closes.
 * Closing this window, by Esci or the title bar, quits the program.
 */
#include "app/TfrmPassword.h"

#include "app/FieldConventions.h"
#include "app/FormCreate.h"
#include "app/PasswordRule.h"
#include "app/PasswordStore.h"
#include "app/WindowFlow.h"
#include "app/services/Services.h"
#include "common/TextField.h"
#include "ui_TfrmPassword.h"

#include <QCloseEvent>

TfrmPassword::TfrmPassword(QWidget* parent) : QWidget(parent), m_ui(new Ui::TfrmPassword)
{
    m_ui->setupUi(this);
    FormCreate::prepareFixed(this);
    FieldConventions::focusFrame(m_ui->txtPassword, m_ui->effPassword);
    FieldConventions::enterPresses(m_ui->txtPassword, m_ui->cmdOK);

    connect(m_ui->txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(m_ui->cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(m_ui->btnCambiaPassword, &QPushButton::clicked, this,
            &TfrmPassword::btnCambiaPasswordClick);
}

TfrmPassword::~TfrmPassword() = default;

void TfrmPassword::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TfrmPassword::closeEvent(QCloseEvent* event)
{
    event->accept();
    WindowFlow::endProgram();
}

void TfrmPassword::FormShow()
{
    m_ui->txtPassword->setFocus();
}

void TfrmPassword::txtPasswordChange()
{
    // A field holding only spaces counts as empty, so OK stays disabled.
    m_ui->cmdOK->setEnabled(!TextField::trimmed(m_ui->txtPassword->text()).isEmpty());
}

void TfrmPassword::cmdOKClick()
{
    // The store is read afresh on every attempt.
    const std::optional<QString> stored = PasswordStore::read();
    if (!stored) {
        Messages::plain(this, QStringLiteral("Attenzione: si è verificato un errore durante la "
                                             "procedura di lettura della password. Si consiglia "
                                             "di reinstallare il software."));
        return;
    }
    m_ui->lblMemory->setText(*stored);
    if (!PasswordRule::matches(*stored, m_ui->txtPassword->text())) {
        Messages::plain(this, QStringLiteral("Attenzione: password errata."));
        // Clearing a non-empty field emits textChanged, so OK is disabled again until something
        // new is typed.
        m_ui->txtPassword->clear();
        m_ui->txtPassword->setFocus();
        return;
    }
    // On a match the launcher is shown and this window is hidden, not closed, so closeEvent does
    // not run and the program keeps going.
    WindowFlow::returnToLauncher(this);
}

void TfrmPassword::cmdEsciClick()
{
    close();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    WindowFlow::moveTo(QStringLiteral("frmCambiaPassword"), this);
}
