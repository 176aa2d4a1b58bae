#pragma once

#include "app/HelpTopics.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmGuida;
}

// The help window: one help topic, and the way to the full manual in PDF.
class TfrmGuida : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmGuida(QWidget* parent = nullptr);
    ~TfrmGuida() override;

    // Shows `topic` in a new help window owned by `opener`, modally, and destroys the window
    // when it closes. Every help button of the program opens its topic this way.
    static void showTopic(QWidget* opener, HelpTopic topic);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FormCreate();
    void lnkWebClick();
    void btnChiudiClick();

    std::unique_ptr<Ui::TfrmGuida> ui;
};
