#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmInfo;
}

// The information window: what the program is and how to write to its maker.
class TfrmInfo : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmInfo(QWidget* parent = nullptr);
    ~TfrmInfo() override;

private:
    void FormCreate();
    void lnkWebClick();
    void btnChiudiClick();

    std::unique_ptr<Ui::TfrmInfo> ui;
};
