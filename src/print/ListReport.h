#pragma once

#include "print/ReportTemplate.h"

#include <optional>

// The summary template `frxReport` that the list windows print: a title bar, the list lines
// in one data band that grows with them, and a footer bar with the day of printing.
namespace ListReport {

// One list line: 12.822 px at 96 per inch.
inline constexpr double LineHeight = ReportUnits::pxToMm(12.822);
// The data band is this much taller than the lines it holds: 10 px at 96 per inch.
inline constexpr double BandPadding = ReportUnits::pxToMm(10);

// A fresh `frxReport` ("Riepilogo dati"): A4 landscape, margins 10 mm.
ReportTemplate makeTemplate();

// Sets every value a list print changes, so nothing of an earlier list remains: the title,
// the lines, the heights of the text and of its band. With `total`, the lines end with the
// trial count: 26 hyphens, then "TOTALE PROVE:      " and the trimmed total.
void fill(ReportTemplate& frxReport, const QString& title, const QStringList& lines,
          const std::optional<QString>& total = std::nullopt);

} // namespace ListReport
