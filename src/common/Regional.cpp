/*
 * Fixes Italian formats whatever the system settings: dates are read and written as dd/MM/yyyy,
 * and numbers use a decimal comma.
 */
#include "common/Regional.h"

#include "common/TextField.h"

#include <QLocale>
#include <QRegularExpression>

namespace Regional {

void apply()
{
    QLocale italian(QLocale::Italian, QLocale::Italy);
    // Numbers print without thousands separators, and parsing refuses them.
    italian.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    QLocale::setDefault(italian);
}

QString formatDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate parseDate(QStringView text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto match = pattern.match(TextField::trimmed(text));
    if (!match.hasMatch())
        return {};
    // QDate is invalid for days that do not exist, such as day 31 of month 2.
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}

QString formatNumber(double value, int decimals)
{
    return QString::number(value, 'f', decimals).replace(u'.', u',');
}

std::optional<double> parseNumber(QStringView text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)$"));
    QString plain = TextField::trimmed(text);
    if (!pattern.match(plain).hasMatch())
        return std::nullopt;
    return plain.replace(u',', u'.').toDouble();
}

} // namespace Regional
