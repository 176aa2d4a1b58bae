#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmAvvio;
}

// The launcher: four tiles for the program's applications, help, information, the maker's
// window and site, and the exit. Closing it ends the program.
class TfrmAvvio : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget* parent = nullptr);
    ~TfrmAvvio() override;

    Ui::TfrmAvvio* ui() const { return m_ui.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void imgApp01Click();
    void imgApp03Click();
    void imgApp04Click();
    void imgInfoClick();
    void imgGuidaClick();
    void imgCopyrightClick();
    void imgEsciClick();
    void icoSitoClick();

    std::unique_ptr<Ui::TfrmAvvio> m_ui;
};
