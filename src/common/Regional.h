#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The program's regional formats, the same whatever the system's settings: dates as
// dd/mm/yyyy and the comma as decimal separator.
namespace Regional {

// Makes the formats process-wide (the default locale used by number conversions).
void apply();

QString formatDate(const QDate& date);
// A date typed as d/m/yyyy (one or two digits for day and month, blanks around allowed);
// an invalid QDate when the text is no such date or the date does not exist.
QDate parseDate(QStringView text);

QString formatNumber(double value, int decimals);
// A number written with a decimal comma ("2,5"), an optional sign and blanks around it.
std::optional<double> parseNumber(QStringView text);

} // namespace Regional
