#pragma once

#include "export/ExportWindow.h"

// The export of the student archive to Archivio_Studenti.xls, opened from the launcher.
class TfrmExpStudenti : public ExportWindow
{
    Q_OBJECT
public:
    explicit TfrmExpStudenti(QWidget* parent = nullptr);
};
