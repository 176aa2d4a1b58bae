#pragma once

#include "print/ListReport.h"

class QWidget;

// The print button of the list windows: fills `frxReport` with the title and the lines as
// the list shows them (and the trial total when given, see ListReport::fill), prepares it
// with today's date and prints it after the print dialog. PrintError is not caught.
void printList(QWidget* parent, ReportTemplate& frxReport, const QString& title,
               const QStringList& lines, const std::optional<QString>& total = std::nullopt);
// The same on a fresh template.
void printList(QWidget* parent, const QString& title, const QStringList& lines,
               const std::optional<QString>& total = std::nullopt);
