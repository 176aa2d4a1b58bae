#pragma once

#include "print/PreparedPage.h"
#include "print/TemplatePage.h"

#include <QDate>

#include <stdexcept>

// A document template: its name, its one page with objects and bands, and the pages last
// prepared from it. Built in code as data; the program then only looks objects up by name,
// changes their values, prepares and prints (print/ReportOutput.h).
class ReportTemplate
{
public:
    explicit ReportTemplate(
        const QString& documentName, const QSizeF& portraitPaper = {210, 297},
        TemplatePage::Orientation orientation = TemplatePage::Orientation::Portrait);

    const QString& documentName() const { return m_documentName; }
    TemplatePage& page() { return m_page; }
    const TemplatePage& page() const { return m_page; }

    // The object (page object, band or object in a band) named `name`, ignoring letter case;
    // nullptr when there is none.
    ReportObject* FindObject(QStringView name) const { return m_page.findObject(name); }
    // The object named `name` as the kind the caller knows it to be; std::logic_error when
    // the template has no such object of that kind (a programming error).
    template <class T> T& object(QStringView name) const
    {
        if (auto* found = dynamic_cast<T*>(FindObject(name)))
            return *found;
        throw std::logic_error("report object missing: " + name.toString().toStdString());
    }

    // Builds the pages from the template and its current values, replacing the previous
    // result. `today` is what [DATE] prints.
    void PrepareReport(const QDate& today);
    const std::vector<PreparedPage>& preparedPages() const { return m_prepared; }

private:
    QString m_documentName;
    TemplatePage m_page;
    std::vector<PreparedPage> m_prepared;
};
