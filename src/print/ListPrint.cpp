/*
 * Prints a summary list: fills the given or a fresh list template, prepares it with today's date
 * and passes it to Print, letting any exception through.
 */
#include "print/ListPrint.h"

#include "app/services/Services.h"
#include "print/ReportOutput.h"

void printList(QWidget* parent, ReportTemplate& frxReport, const QString& title,
               const QStringList& lines, const std::optional<QString>& total)
{
    ListReport::fill(frxReport, title, lines, total);
    frxReport.PrepareReport(Clock::today());
    Print(parent, frxReport);
}

void printList(QWidget* parent, const QString& title, const QStringList& lines,
               const std::optional<QString>& total)
{
    ReportTemplate frxReport = ListReport::makeTemplate();
    printList(parent, frxReport, title, lines, total);
}
