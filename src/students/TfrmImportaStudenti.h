#pragma once

#include "students/TfrmTrovaStudenti.h"

// The student search with another caption, opened to import a student: a double click
// writes the student's name and fiscal code into the receipt's first payer line (lblMemory
// "ricevuta") or the student's name, course, class, dates and photo onto the ID card
// ("tessera").
class TfrmImportaStudenti : public TfrmTrovaStudenti
{
    Q_OBJECT
public:
    explicit TfrmImportaStudenti(QWidget* opener = nullptr);

protected:
    void richiama(QByteArrayView line) override;
};
