#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmSplash;
}

// The maker's window: the maker's picture and web address.
class TfrmSplash : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmSplash(QWidget* parent = nullptr);
    ~TfrmSplash() override;

private:
    void FormCreate();
    void lnkWebClick();
    void btnChiudiClick();

    std::unique_ptr<Ui::TfrmSplash> ui;
};
