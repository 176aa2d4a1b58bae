#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmDatiEnte;
}

// The school data window: the four texts that head and foot the ID card. Its opener fills
// the edits and lblMemory; "Applica e chiudi" writes the texts back onto the card. It
// touches no file.
class TfrmDatiEnte : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDatiEnte(QWidget* parent = nullptr);
    ~TfrmDatiEnte() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btnApplicaClick();

    std::unique_ptr<Ui::TfrmDatiEnte> m_ui;
};
