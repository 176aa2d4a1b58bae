#pragma once

#include <QString>

#include <optional>

// Tesserini.ini: the card's print margins in mm, as the print window shows them, and the page
// orientation. Written only by a print.
namespace CardPrintSettings {

inline const QString portrait = QStringLiteral("Verticale");
inline const QString landscape = QStringLiteral("Orizzontale");

QString path();

struct Settings
{
    QString top;         // "Superiore" of "Margini Stampa", trimmed; empty when missing
    QString left;        // "Sinistro"
    QString orientation; // "Orientamento" of "Stampa Tesserino", trimmed
};
Settings read();

// Each writes its margin and the orientation; false when the file could not be written.
bool writeTop(const QString& top, const QString& orientation);
bool writeLeft(const QString& left, const QString& orientation);

// A margin as a print reads it: a decimal number with a comma (2,5) or a point; nothing
// when it is no number at all.
std::optional<double> millimetres(const QString& margin);

} // namespace CardPrintSettings
