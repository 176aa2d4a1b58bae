#pragma once

#include "students/StudentRecord.h"

#include <functional>

class QLabel;
class QWidget;

// The four arrow buttons of a window that shows one record of the student archive at a time
// and keeps its number in a position label (empty while no record is shown). Shared by the
// student card and the ID-card window, which walk the archive by the same rules.
namespace ArchiveArrows {

enum class Arrow
{
    First,
    Previous,
    Next,
    Last
};

// One arrow pressed, as one user action on the archive: the archive is opened (created
// empty when missing), at most one record is read, and it is closed again. When the arrow
// leads to a record, `position` gets its number and then `show` puts the record on the
// window. Previous on record 1 and Next on the last record do nothing; with nothing shown
// both lead to record 1; an empty archive shows its information box (Next also empties the
// position); an archive that cannot be used shows the archive error and changes nothing.
void click(QWidget* window, QLabel* position, Arrow arrow,
           const std::function<void(const StudentRecord&)>& show);

} // namespace ArchiveArrows
