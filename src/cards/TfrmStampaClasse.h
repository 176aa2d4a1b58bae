#pragma once

#include "cards/ClassCards.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmStampaClasse;
}

// The ID cards of every student of a course and class, printed one a page where the single
// print puts its card, or ten to an A4 sheet to cut out. Opened from the ID-card window,
// whose school texts and logo every card shows.
class TfrmStampaClasse : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmStampaClasse(QWidget* parent = nullptr);
    ~TfrmStampaClasse() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void cboCorsoChange();
    void mostraNumero();
    // Prints or previews the chosen students' cards, then closes.
    void produce(bool preview);
    ClassCards::Sheet sheet() const;

    std::unique_ptr<Ui::TfrmStampaClasse> m_ui;
    ClassCards::Choices m_choices;
};
