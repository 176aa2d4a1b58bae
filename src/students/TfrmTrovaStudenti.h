#pragma once

#include "app/SearchWindow.h"
#include "students/StudentRecord.h"

// The student search: ten filters on the student archive, the lines in name order; a double
// click loads the student into the student card that opened it (lblMemory "studenti").
class TfrmTrovaStudenti : public SearchWindow
{
    Q_OBJECT
public:
    explicit TfrmTrovaStudenti(QWidget* opener = nullptr);

protected:
    TfrmTrovaStudenti(QWidget* opener, const QString& objectName, const QString& caption);

    ListLines cerca(const QStringList& filters) override;
    void richiama(QByteArrayView line) override;
};
