#pragma once

#include "print/ReportTemplate.h"

#include <QStringList>

// The one-page A4 sheet of a student: the name as a title, the photo in a large box and every
// personal, course and exam field in a labelled box.
namespace StudentSheet {

ReportTemplate makeTemplate();

// The names of the sheet's text objects, each filled from the student card's field of the
// same name (letter case aside: the sheet's txtlingue shows the card's txtLingue).
QStringList valueObjects();

} // namespace StudentSheet
