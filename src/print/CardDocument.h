#pragma once

#include "print/ReportTemplate.h"

#include <QImage>
#include <QString>

// The student ID card of 86 × 54 mm at the top-left of an A4 page: the template "Tesserino"
// in its two variants, for the printer and for the preview.
namespace CardDocument {

enum class Variant
{
    Print,
    Preview
};

// What the card prints, as the ID-card window shows it; the texts are trimmed when filled.
struct Card
{
    QString school;    // txtAssociazione
    QString address;   // txtSottotitolo01
    QString contacts;  // txtSottotitolo02
    QString notes;     // txtAnnotazioni
    QString student;   // txtTesserato
    QString course;    // txtCarica
    QString className; // txtNumTessera
    QString start;     // txtDataRil
    QString end;       // txtDataScade
    QImage photo;
    QImage logo;
};

ReportTemplate makeTemplate(Variant variant);

// Fills the pictures and the texts of the card. The page is left as it is.
void fill(ReportTemplate& report, const Card& card);

} // namespace CardDocument
