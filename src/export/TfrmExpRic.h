#pragma once

#include "export/ExportWindow.h"

// The export of a yearly receipt archive to Ricevute.xls, opened from the receipt window,
// whose hidden lblFile names the archive.
class TfrmExpRic : public ExportWindow
{
    Q_OBJECT
public:
    explicit TfrmExpRic(QWidget* parent = nullptr);
};
