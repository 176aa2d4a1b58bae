#pragma once

#include "app/SearchWindow.h"

// The receipt search: six filters on the year's archive named in the receipt window's
// lblFile, the lines in archive order; a double click loads the receipt into the receipt
// window that opened it (lblMemory "ricevuta"), which then overwrites it on "Salva".
class TfrmTrovaRic : public SearchWindow
{
    Q_OBJECT
public:
    explicit TfrmTrovaRic(QWidget* opener = nullptr);

protected:
    ListLines cerca(const QStringList& filters) override;
    void richiama(QByteArrayView line) override;
};
