#pragma once

#include "print/PrintError.h"
#include "print/ReportTemplate.h"

class QWidget;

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
