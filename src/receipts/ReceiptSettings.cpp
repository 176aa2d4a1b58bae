/*
 * Reads and writes the receipt settings through IniFile, opening the file anew on each call, so
 * nothing is cached between calls.
 */
#include "receipts/ReceiptSettings.h"

#include "common/DataFolder.h"
#include "common/IniFile.h"
#include "common/TextField.h"

namespace {

const QString kPayeeSection = QStringLiteral("Ricevente");
const QString kNumberingSection = QStringLiteral("Numerazione Ricevute");
const QString kStartKey = QStringLiteral("Inizio");

QString payeeKey(std::size_t line)
{
    return QStringLiteral("Rigo %1").arg(line + 1);
}

} // namespace

namespace ReceiptSettings {

QString path()
{
    return DataFolder::filePath(QStringLiteral("Ricevute_Generiche.ini"));
}

PayeeLines payeeLines()
{
    const IniFile file(path());
    PayeeLines lines;
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = file.value(kPayeeSection, payeeKey(i));
    return lines;
}

bool setPayeeLines(const PayeeLines& lines)
{
    // All four values are set on one IniFile and saved once, so the file is replaced a single time
    // and not once per line.
    IniFile file(path());
    for (std::size_t i = 0; i < lines.size(); ++i)
        file.setValue(kPayeeSection, payeeKey(i), TextField::trimmed(lines[i]));
    return file.save();
}

QString numberingStart()
{
    // A single key uses the static read and write, which open and save the file for that one
    // value.
    return IniFile::read(path(), kNumberingSection, kStartKey);
}

bool setNumberingStart(const QString& start)
{
    return IniFile::write(path(), kNumberingSection, kStartKey, TextField::trimmed(start));
}

} // namespace ReceiptSettings
