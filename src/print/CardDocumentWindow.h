#pragma once

#include "print/CardDocument.h"
#include "print/DocumentWindow.h"

#include <memory>

class QLabel;
class QLineEdit;

namespace Ui {
class CardMargins;
}

// The ID card that the ID-card window shows, read from its controls as they are on screen,
// placeholders included. Opened from the ID-card window's preview and print buttons.
class CardDocumentWindow : public DocumentWindow
{
    Q_OBJECT
public:
    ~CardDocumentWindow() override;

    // The warning of a card print that failed.
    static const QString printFailure;
    // What the ID-card window shows, placeholders included; an empty card when there is none.
    static CardDocument::Card shownCard();

protected:
    CardDocumentWindow(QWidget* parent, Output output, CardDocument::Variant variant,
                       const Texts& texts);

    // Puts `panel` between the instructions and the buttons, growing the window to hold it.
    void placeBelowInstructions(QWidget* panel);
    void fillCard(ReportTemplate& report);

    QLabel* lblAttendere = nullptr;
};

// The preview: a portrait page with the card 10 mm from the top and left edges, whatever the
// print settings say.
class TfrmAnteprimaTessera : public CardDocumentWindow
{
    Q_OBJECT
public:
    explicit TfrmAnteprimaTessera(QWidget* parent = nullptr);

protected:
    void fill(ReportTemplate& report) override;
};

// The print: the orientation and the top and left margins, which move the card on the page,
// kept in Tesserini.ini and saved before every print.
class TfrmStampaTessera : public CardDocumentWindow
{
    Q_OBJECT
public:
    explicit TfrmStampaTessera(QWidget* parent = nullptr);
    ~TfrmStampaTessera() override;

    Ui::CardMargins* margins() const { return m_margins.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    void fill(ReportTemplate& report) override;

private:
    void FormShow();
    QString orientamento() const;
    void step(QLineEdit* margin, int by);
    bool btnApplicaTopClick();
    bool btnApplicaLeftClick();

    std::unique_ptr<Ui::CardMargins> m_margins;
};
