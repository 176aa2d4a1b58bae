#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

class LinesList;
class QLineEdit;

namespace Ui {
class TfrmProve_Sostenute;
}

// The trials a student sat, kept in the student's own trial file: the list panel lists
// them, finds text in the list and prints it; the entry panel adds a trial or edits the
// one chosen in the list. It works on the student the card that opened it shows.
class TfrmProve_Sostenute : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmProve_Sostenute(QWidget* parent = nullptr);
    ~TfrmProve_Sostenute() override;

    // A new trial window for the student that `card` shows, run modally and destroyed.
    static void apri(QWidget* card);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QString cardText(const QString& name) const;
    QString titolo() const;
    void showEntryPanel();
    QList<QLineEdit*> fields() const;

    void FormShow();
    void FormClose();
    void btnTrovaClick();
    void btnAggiungiClick();
    void btnModificaClick();
    void btnSalvaClick();
    void impOggiClick();
    void btnStampaClick();

    std::unique_ptr<Ui::TfrmProve_Sostenute> m_ui;
    QPointer<QWidget> m_card;
    LinesList* m_list;
};
