#pragma once

#include <QString>

#include <array>

// The receipt settings file Ricevute_Generiche.ini in the data folder: the payee's four
// lines and the number from which the automatic numbering starts. Read afresh on every
// use; a missing file or key reads as empty. Writes replace the file atomically and keep
// whatever else it holds.
namespace ReceiptSettings {

using PayeeLines = std::array<QString, 4>;

QString path();

// Section "Ricevente", keys "Rigo 1" to "Rigo 4".
PayeeLines payeeLines();
// Writes the four lines trimmed, in one replacement of the file; false when it could not.
bool setPayeeLines(const PayeeLines& lines);

// Section "Numerazione Ricevute", key "Inizio", as stored (not checked).
QString numberingStart();
// Writes `start` trimmed; false when it could not.
bool setNumberingStart(const QString& start);

} // namespace ReceiptSettings
