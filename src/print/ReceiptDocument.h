#pragma once

#include "print/ReportTemplate.h"

#include <QImage>
#include <QString>

#include <array>

// The payment receipt: one A4 sheet with the payer's copy above and the payee's copy below
// (the same objects, named with "_B" where they are filled), a cut line and scissors between.
namespace ReceiptDocument {

// What both copies print, as the receipt window holds it; the texts are trimmed when filled.
struct Receipt
{
    QString number;
    QString date;
    std::array<QString, 4> payee;
    std::array<QString, 2> payer;
    std::array<QString, 2> reason;
    QString euroWords;
    QString centWords;
    QString euros;
    QString cents;
};

// The template "Ricevuta Generica", with `scissors` as the picture beside the cut line.
ReportTemplate makeTemplate(const QImage& scissors);

// Portrait page, the logo and every filled text of both copies; an empty source empties its
// text, so nothing the template held before prints.
void fill(ReportTemplate& report, const Receipt& receipt, const QImage& logo);

} // namespace ReceiptDocument
