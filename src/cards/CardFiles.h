#pragma once

#include <QImage>
#include <QString>

#include <array>

// The files of the ID-card application in the data folder: the school's texts in
// Brunale.ini and the card logo Anagrafica/Logo.bmp, distinct from the receipt logo.
namespace CardFiles {

// The four school texts, in the order of the keys of section "Scuola".
using SchoolTexts = std::array<QString, 4>;
inline const std::array<QString, 4> schoolKeys{QStringLiteral("Denominazione"),
                                               QStringLiteral("Indirizzo"),
                                               QStringLiteral("Recapiti"), QStringLiteral("Note")};

QString schoolDataPath();
// The texts as stored; a missing file or key reads as empty.
SchoolTexts readSchool();
// Writes the texts trimmed and replaces the file at once; false when it could not be written.
bool writeSchool(const SchoolTexts& texts);
inline const QSize logoSize(119, 118);
// Anagrafica/Logo.bmp; the folder is not created.
QString logoPath();
// The card logo, read safely; a null image when it is missing or not a sound picture.
QImage loadLogo();
// Writes `logo` at its own size as a bitmap over the card logo file, creating Anagrafica
// when missing; the old file is replaced only by a complete new one. False when nothing was
// written.
bool saveLogo(const QImage& logo);

// RidimensionaImmagine: `source` stretched smoothly over a new transparent picture of `size`,
// its proportions not kept.
QImage stretched(const QImage& source, const QSize& size);

} // namespace CardFiles
