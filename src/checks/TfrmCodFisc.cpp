/*
 * Runs the fiscal-code window. FormCreate limits and normalises the field and wires Enter, and
 * each showing puts focus in the field. The check button reports the result of checkCodiceFiscale
 * and closes the window unless the length was wrong.
 */
#include "checks/TfrmCodFisc.h"

#include "app/FieldConventions.h"
#include "app/FormCreate.h"
#include "app/services/Services.h"
#include "checks/IdentifierChecks.h"
#include "common/AsciiCase.h"
#include "ui_TfrmCodFisc.h"

TfrmCodFisc::TfrmCodFisc(QWidget* parent) : QDialog(parent), m_ui(new Ui::TfrmCodFisc)
{
    m_ui->setupUi(this);
    FormCreate();

    connect(m_ui->btnControlla, &QPushButton::clicked, this, &TfrmCodFisc::btnControllaClick);
    connect(m_ui->btnChiudi, &QPushButton::clicked, this, &TfrmCodFisc::btnChiudiClick);
}

TfrmCodFisc::~TfrmCodFisc() = default;

void TfrmCodFisc::FormCreate()
{
    FormCreate::prepareFixed(this);
    // Limited to 16 characters. openIdentifierCheck widens the limit when it places a longer code
    // here.
    m_ui->txtCodFisc->setMaxLength(16);
    // txtCodFiscTyping: every typed change leaves the code trimmed and in capitals.
    FieldConventions::normalise(m_ui->txtCodFisc, FieldConventions::Typing::TrimUpper);
    // txtCodFiscKeyDown: Enter moves to the check button without running the check.
    FieldConventions::enterMovesTo(m_ui->txtCodFisc, m_ui->btnControlla);
    FieldConventions::buttonsPressedByEnter({m_ui->btnControlla, m_ui->btnChiudi});
}

void TfrmCodFisc::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every show, from the window system or not, puts focus back in the field.
    FormShow();
}

void TfrmCodFisc::FormShow()
{
    m_ui->txtCodFisc->setFocus();
}

void TfrmCodFisc::btnControllaClick()
{
    // WrongLength returns early and keeps the window open with focus on the field. Valid and
    // Invalid fall through to close() after their message.
    switch (checkCodiceFiscale(AsciiCase::upper(m_ui->txtCodFisc->text()))) {
    case CheckResult::WrongLength:
        Messages::warning(this, QStringLiteral("Attenzione: il codice fiscale deve essere "
                                               "composto da 16 caratteri alfanumerici."));
        m_ui->txtCodFisc->setFocus();
        return;
    case CheckResult::Valid:
        Messages::information(this, QStringLiteral("Il codice fiscale digitato è VALIDO."));
        break;
    case CheckResult::Invalid:
        Messages::warning(this, QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO."));
        break;
    }
    close();
}

void TfrmCodFisc::btnChiudiClick()
{
    close();
}
