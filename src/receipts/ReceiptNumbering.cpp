/*
 * Turns the numbering start kept in the settings into the number "Nuovo" proposes, and tidies the
 * start typed in the numbering window. startOrOne gives the start, or "1" when it is blank.
 * proposed adds the archive's receipt count to that start, and tidyStart rewrites a typed start as
 * a plain whole number.
 */
#include "receipts/ReceiptNumbering.h"

#include "common/Regional.h"
#include "common/TextField.h"

#include <QRegularExpression>
#include <QtNumeric>

#include <cmath>

double ArrotondaIntero(double x)
{
    // Adding a half before flooring sends halves upward: 2.5 becomes floor(3.0) = 3, and -2.5
    // becomes floor(-2.0) = -2.
    return std::floor(x + 0.5);
}

namespace ReceiptNumbering {

QString startOrOne(const QString& stored)
{
    const QString start = TextField::trimmed(stored);
    return start.isEmpty() ? QStringLiteral("1") : start;
}

std::optional<qint64> proposed(const QString& start, qint64 count)
{
    // Only digits with an optional sign pass, so "1,5", "1e3" and "12a" give no number before
    // toLongLong is reached. Example: start "100" with count 7 proposes 107, and "-5" with 3
    // proposes -2.
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    const QString text = TextField::trimmed(start);
    if (!wholeNumber.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 first = text.toLongLong(&ok);
    qint64 number = 0;
    // toLongLong fails on more digits than a qint64 holds, and qAddOverflow catches a start so
    // near the limit that adding the count would wrap.
    if (!ok || qAddOverflow(first, count, &number))
        return std::nullopt;
    return number;
}

QString tidyStart(const QString& text)
{
    static const QString one = QStringLiteral("1");
    // Far below the largest whole number a double holds exactly.
    constexpr double kLargest = 1e15;

    const QString typed = TextField::trimmed(text);
    // A comma at either end is refused before parsing, so ",5" and "5," both give "1".
    if (typed.isEmpty() || typed.startsWith(u',') || typed.endsWith(u','))
        return one;
    const std::optional<double> value = Regional::parseNumber(typed);
    if (!value)
        return one;
    // With the decimal comma, "12,6" reads as 12.6 and gives "13", and "00150" reads as 150 and
    // loses its zeros.
    const double whole = ArrotondaIntero(*value);
    // The bound keeps the cast to qint64 exact, and isfinite refuses an infinite or NaN result.
    if (!std::isfinite(whole) || std::abs(whole) > kLargest)
        return one;
    return QString::number(qint64(whole));
}

} // namespace ReceiptNumbering
