/*
 * Keeps two print margins and the card orientation in an INI file. read returns all three trimmed;
 * each writer stores one margin together with the orientation, so the orientation is rewritten on
 * every margin save. millimetres turns a stored margin text into a number.
 */
#include "cards/CardPrintSettings.h"

#include "common/DataFolder.h"
#include "common/IniFile.h"
#include "common/TextField.h"

#include <cmath>

namespace CardPrintSettings {

namespace {

const QString kMargins = QStringLiteral("Margini Stampa");
const QString kPrint = QStringLiteral("Stampa Tesserino");
const QString kOrientation = QStringLiteral("Orientamento");

// Shared by writeTop and writeLeft; the margin is trimmed, but the orientation is stored exactly
// as given.
bool write(const QString& key, const QString& margin, const QString& orientation)
{
    IniFile file(path());
    file.setValue(kMargins, key, TextField::trimmed(margin));
    file.setValue(kPrint, kOrientation, orientation);
    return file.save();
}

} // namespace

QString path()
{
    return DataFolder::filePath(QStringLiteral("Tesserini.ini"));
}

Settings read()
{
    const IniFile file(path());
    return {TextField::trimmed(file.value(kMargins, QStringLiteral("Superiore"))),
            TextField::trimmed(file.value(kMargins, QStringLiteral("Sinistro"))),
            TextField::trimmed(file.value(kPrint, kOrientation))};
}

bool writeTop(const QString& top, const QString& orientation)
{
    return write(QStringLiteral("Superiore"), top, orientation);
}

bool writeLeft(const QString& left, const QString& orientation)
{
    return write(QStringLiteral("Sinistro"), left, orientation);
}

std::optional<double> millimetres(const QString& margin)
{
    QString text = TextField::trimmed(margin);
    // Example: " 2,5 " becomes "2.5" and reads as 2.5; an empty or non-numeric text gives nothing.
    text.replace(u',', u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace CardPrintSettings
