#pragma once

#include "print/ReportTemplate.h"

#include <QImage>
#include <QPointF>
#include <QSizeF>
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

// The card's size and, with page margins of 0, its top-left corner on the page.
inline constexpr QSizeF cardSize(86, 54);
inline constexpr QPointF cardCorner(10, 10);

ReportTemplate makeTemplate(Variant variant);

// Fills the pictures and the texts of the card. The page is left as it is.
void fill(ReportTemplate& report, const Card& card);
// The two halves of fill(): the school's texts and logo, and the student's texts and photo.
void fillSchool(ReportTemplate& report, const Card& card);
void fillStudent(ReportTemplate& report, const Card& card);

// Moves the whole card so that its top-left corner lies at `corner` (page mm), through the
// page's top and left margins.
void placeAt(ReportTemplate& report, const QPointF& corner);

} // namespace CardDocument
