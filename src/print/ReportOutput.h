#pragma once

#include "print/PrintError.h"
#include "print/ReportTemplate.h"

#include <functional>

class QWidget;

// A document whose pages are prepared one at a time as they are painted, so that a long
// document never holds all its pages at once. `page` may throw PrintError.
struct PageSource
{
    QString documentName;
    QSizeF paperSize; // mm, in the pages' orientation
    int pageCount = 0;
    std::function<PreparedPage(int index)> page;
};

// Preview and print of a template, through the platform services (print dialog, preview).
// The printer always gets the template's paper and orientation with no margins, so
// template millimetres are page millimetres.

// Prepares the document again (today from the clock) and shows it in the modal preview,
// from which the user may print as with Print below; the preview closes after printing.
// PrintError, once the preview is closed, when the pages cannot be painted or printed.
void ShowReport(QWidget* parent, ReportTemplate& report);

// Prints the prepared pages (prepares them first if that was never done) after the print
// dialog, honouring the pages it asks for. Cancelling the dialog prints nothing and shows
// nothing. A system without any printer behaves the same: the services report no choice, or
// the chosen printer is not valid. (Qt's own dialog always offers printing into a PDF file,
// which counts as a printer.) PrintError when printing fails.
void Print(QWidget* parent, ReportTemplate& report);

// ShowReport and Print above for a document prepared page by page.
void ShowReport(QWidget* parent, const PageSource& source);
void Print(QWidget* parent, const PageSource& source);
