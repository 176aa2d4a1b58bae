#pragma once

#include "print/CardDocument.h"
#include "print/PreparedPage.h"

#include <QDate>
#include <QLineF>
#include <QMap>
#include <QStringList>

#include <vector>

// The ID cards of a whole class: the courses and classes of the student archive, the
// students of one choice, and the pages that place one card template per student.
namespace ClassCards {

// The choice "every class of the course".
inline const QString allClasses = QStringLiteral("Tutte");

// The distinct courses of the archive (blank ones left out) and, per course, how many
// students each of its classes has (a blank class counts only towards "Tutte").
struct Choices
{
    QMap<QString, QMap<QString, int>> classes;

    QStringList courses() const { return classes.keys(); }
    // "Tutte" first, then the course's classes.
    QStringList classesOf(const QString& course) const;
    int count(const QString& course, const QString& className) const;
};

// One scan of Archivio_Studenti.pro. ArchiveError when it cannot be read.
Choices readChoices();

struct Student
{
    qint64 position;
    QString name, course, className, start, end;
};

// The students of `course` and `className` ("Tutte": every class of it), in name order.
// ArchiveError when the archive cannot be read.
std::vector<Student> students(const QString& course, const QString& className);

// Where the cards go on a page: the paper and the top-left corner of each card.
struct Sheet
{
    QSizeF paper;
    std::vector<QPointF> corners;
    std::vector<QLineF> cutMarks;
};

// One card a page, where the single print puts it: the template's corner moved by the
// print margins, on A4 paper in `orientation`.
Sheet onePerPage(const QPointF& margins, TemplatePage::Orientation orientation);
// Ten cards of 86 × 54 mm, two columns by five rows, side by side and centred on a portrait
// A4 page, with cut marks in the page's margins along every card edge.
Sheet a4Sheet();

// Photos are kept at this resolution at most: enough for a card printer, a fraction of a
// camera's picture.
inline constexpr double photoDpi = 300;
// The size at which a picture is kept for the photo box of the card.
QSize photoPrintSize(const QSize& picture);

// The cards of `students` on `sheet`, prepared page by page: each page fills the one card
// template once per card and places it at the card's corner. `school` gives the school's
// texts and logo; its photo is the one a student without a photo gets.
class Document
{
public:
    Document(std::vector<Student> students, const CardDocument::Card& school, Sheet sheet,
             const QDate& today);

    const QSizeF& paperSize() const { return m_sheet.paper; }
    int pageCount() const;
    PreparedPage page(int index);

private:
    std::vector<Student> m_students;
    CardDocument::Card m_school;
    Sheet m_sheet;
    QDate m_today;
    ReportTemplate m_template;
};

} // namespace ClassCards
