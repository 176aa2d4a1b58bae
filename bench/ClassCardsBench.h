#pragma once

#include <QString>

// The ID cards of a class of 200 students with camera photos, printed ten to an A4 sheet
// into a PDF through the print path of the class window. Prints one figure:
//   class_cards_per_card   time per card of the whole class print (students read, photos
//                          decoded, pages prepared and printed) against printing one card
//                          as the ID-card window's print does, its photo loaded.
// Works in its own folder inside `folder`; the data folder is set back afterwards.
namespace ClassCardsBench {
void run(const QString& folder);
}
