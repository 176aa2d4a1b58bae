/*
 * Collects the courses and classes of the student archive, lists the students of one choice in
 * name order, and lays cards out on A4 sheets. Document turns that list into pages. At
 * construction it fills one card template with the school's part. For each card of a page it then
 * refills the student part, moves the template to the card's corner and prepares it, gathering the
 * drawn items onto a single page. Pages are built on request, so photos are loaded only for the
 * page being prepared.
 */
#include "cards/ClassCards.h"

#include "print/ReportPreparer.h"
#include "students/StudentArchive.h"

#include <algorithm>

namespace ClassCards {

namespace {

constexpr QSizeF kA4(210, 297);
constexpr int kColumns = 2;
constexpr int kRows = 5;
// Cut marks: this far from the cards, this long.
constexpr double kMarkGap = 1;
constexpr double kMarkLength = 5;

// A wantedClass equal to allClasses matches every class of the course, blank ones included.
bool inChoice(const QString& course, const QString& className, const QString& wantedCourse,
              const QString& wantedClass)
{
    return course == wantedCourse && (wantedClass == allClasses || className == wantedClass);
}

} // namespace

QStringList Choices::classesOf(const QString& course) const
{
    // allClasses always comes first, even for an unknown course, which then lists nothing else.
    QStringList names{allClasses};
    for (const QString& name : classes.value(course).keys()) {
        // Blank class names are counted in readChoices but are not offered as a choice.
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

int Choices::count(const QString& course, const QString& className) const
{
    const QMap<QString, int> ofCourse = classes.value(course);
    // A named class returns its own count, or 0 when unknown, and a blank name returns 0, so
    // blank-class students show only in the total. Example: {"": 2, "A": 3} gives 3 for "A", 0 for
    // "" and 5 for allClasses.
    if (className != allClasses)
        return className.isEmpty() ? 0 : ofCourse.value(className);
    int all = 0;
    for (const int n : ofCourse)
        all += n;
    return all;
}

Choices readChoices()
{
    Choices choices;
    StudentArchive().scan([&](qint64, const RecordView<StudentRecord>& record) {
        const QString course = record.field(&StudentRecord::Corso);
        // Students with no course are skipped entirely, while a blank class is still counted under
        // its course.
        if (!course.isEmpty())
            ++choices.classes[course][record.field(&StudentRecord::Classe)];
        return true;
    });
    return choices;
}

std::vector<Student> students(const QString& course, const QString& className)
{
    std::vector<Student> found;
    StudentArchive().scan([&](qint64 position, const RecordView<StudentRecord>& record) {
        if (inChoice(record.field(&StudentRecord::Corso), record.field(&StudentRecord::Classe),
                     course, className)) {
            // Only matching records are fully decoded; the others are filtered on their course and
            // class fields alone.
            const StudentRecord student = record.decode();
            found.push_back({position, student.Studente, student.Corso, student.Classe,
                             student.Inizio, student.Fine});
        }
        return true;
    });
    // Name order, letter case aside; namesakes in archive order.
    std::stable_sort(found.begin(), found.end(), [](const Student& a, const Student& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    return found;
}

Sheet onePerPage(const QPointF& margins, TemplatePage::Orientation orientation)
{
    const bool landscape = orientation == TemplatePage::Orientation::Landscape;
    // The single card's corner is CardDocument's card corner shifted by the margins; landscape
    // swaps A4 to 297 × 210.
    return {landscape ? kA4.transposed() : kA4, {CardDocument::cardCorner + margins}, {}};
}

Sheet a4Sheet()
{
    const QSizeF card = CardDocument::cardSize;
    const QSizeF grid(card.width() * kColumns, card.height() * kRows);
    // Centres the 2 × 5 grid on portrait A4: with an 86 × 54 mm card, the 172 × 270 grid starts at
    // (19, 13.5).
    const QPointF origin((kA4.width() - grid.width()) / 2, (kA4.height() - grid.height()) / 2);
    const QRectF area(origin, grid);
    Sheet sheet{kA4, {}, {}};
    // Corners run row by row, left to right, so card i of a page lands in row i / 2, column i % 2.
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column)
            sheet.corners.push_back(
                origin + QPointF(column * card.width(), row * card.height()));
    }
    // Each mark runs from 1 mm to 6 mm outside the grid, clear of the cards themselves.
    const double near = kMarkGap, far = kMarkGap + kMarkLength;
    // Three vertical and six horizontal grid lines each get a mark at both ends, giving 18 marks
    // in all.
    for (int column = 0; column <= kColumns; ++column) {
        const double x = area.left() + column * card.width();
        sheet.cutMarks.push_back({x, area.top() - far, x, area.top() - near});
        sheet.cutMarks.push_back({x, area.bottom() + near, x, area.bottom() + far});
    }
    for (int row = 0; row <= kRows; ++row) {
        const double y = area.top() + row * card.height();
        sheet.cutMarks.push_back({area.left() - far, y, area.left() - near, y});
        sheet.cutMarks.push_back({area.right() + near, y, area.right() + far, y});
    }
    return sheet;
}

QSize photoPrintSize(const QSize& picture)
{
    // The photo box of the card template, in pixels at photoDpi.
    const QSize box(qRound(26.0 / 25.4 * photoDpi), qRound(28.8 / 25.4 * photoDpi));
    // Pictures already within the box are kept as they are, and larger ones are scaled down to
    // fit. At 300 dpi the box is 307 × 340 px, so a 3000 × 4000 photo becomes 255 × 340.
    if (picture.width() <= box.width() && picture.height() <= box.height())
        return picture;
    // expandedTo keeps the result at least 1 × 1, so a very thin picture never scales to a zero
    // width or height.
    return picture.scaled(box, Qt::KeepAspectRatio).expandedTo({1, 1});
}

Document::Document(std::vector<Student> students, const CardDocument::Card& school, Sheet sheet,
                   const QDate& today)
    : m_students(std::move(students)), m_school(school), m_sheet(std::move(sheet)),
      m_today(today), m_template(CardDocument::makeTemplate(CardDocument::Variant::Print))
{
    // The school's part is the same on every card: filled once, so the logo is one picture
    // that the printer receives once.
    CardDocument::fillSchool(m_template, m_school);
}

int Document::pageCount() const
{
    const auto perPage = qsizetype(m_sheet.corners.size());
    // Ceiling division: 23 students at 10 per page gives 3 pages, and a sheet with no corners
    // gives 0.
    return perPage == 0 ? 0 : int((qsizetype(m_students.size()) + perPage - 1) / perPage);
}

PreparedPage Document::page(int index)
{
    PreparedPage page{m_sheet.paper, {}, {}};
    // Cut marks go on every page, including a last page with fewer cards; each line is carried as
    // the rectangle from p1 to p2.
    for (const QLineF& mark : m_sheet.cutMarks) {
        page.items.push_back({.kind = DrawItem::Kind::Line,
                              .name = QStringLiteral("cutMark"),
                              .rect = QRectF(mark.p1(), mark.p2())});
    }
    const size_t perPage = m_sheet.corners.size();
    // An index past the last page gives a page with only the cut marks.
    const size_t first = size_t(index) * perPage;
    for (size_t i = 0; i < perPage && first + i < m_students.size(); ++i) {
        const Student& student = m_students[first + i];
        // Decoded once, and kept only at the size the card prints it.
        const QImage photo = StudentArchive::loadPhoto(student.position);
        CardDocument::Card card;
        card.student = student.name;
        card.course = student.course;
        card.className = student.className;
        card.start = student.start;
        card.end = student.end;
        // A student with no photo gets the school's photo; otherwise the photo is shrunk here, so
        // each card holds only a print-sized copy.
        card.photo = photo.isNull() ? m_school.photo
                                    : photo.scaled(photoPrintSize(photo.size()), Qt::KeepAspectRatio,
                                                   Qt::SmoothTransformation);
        // fillStudent overwrites the previous card's student fields in the shared template, so
        // each card must be filled and placed before prepareReport reads the template.
        CardDocument::fillStudent(m_template, card);
        CardDocument::placeAt(m_template, m_sheet.corners[i]);
        // The items of the first prepared page are moved onto the sheet page, after the cut marks
        // and the earlier cards.
        std::vector<PreparedPage> prepared = prepareReport(m_template.page(), m_today);
        for (DrawItem& item : prepared.front().items)
            page.items.push_back(std::move(item));
    }
    return page;
}

} // namespace ClassCards
