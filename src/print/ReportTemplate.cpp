/*
 * Builds a template's page from the paper and orientation given, and keeps the pages prepared from
 * it until the next preparation.
 */
#include "print/ReportTemplate.h"

#include "print/ReportPreparer.h"

ReportTemplate::ReportTemplate(const QString& documentName, const QSizeF& portraitPaper,
                               TemplatePage::Orientation orientation)
    : m_documentName(documentName), m_page(portraitPaper, orientation)
{
}

void ReportTemplate::PrepareReport(const QDate& today)
{
    // Replaces the previous pages as a whole with what prepareReport builds from the page's
    // current values.
    m_prepared = prepareReport(m_page, today);
}
