#pragma once

#include "print/PreparedPage.h"
#include "print/TemplatePage.h"

#include <QDate>

// The pages of `page` with its current values. Page objects print on every page, offset by
// the margins; bands stack from the top margin in the order title, data, footer. A data band
// that may split and is taller than the room left continues on the next page, broken only
// between text lines; the title and footer bands are never split (a footer that does not
// fit starts a new page). `today` is what [DATE] prints.
std::vector<PreparedPage> prepareReport(const TemplatePage& page, const QDate& today);
