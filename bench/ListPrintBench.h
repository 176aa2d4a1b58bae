#pragma once

#include <QString>

class DataGenerator;

// The list print of the whole student archive, into a PDF through the print path the list
// windows use. Prints two figures:
//   list_print_per_page_50k_vs_1k   time per page printing 50,000 lines against 1,000 lines;
//   list_print_memory_50k_vs_text   peak memory growth of the 50,000-line print against the
//                                   bytes of its lines' text (one byte a character, as the
//                                   archive holds it).
namespace ListPrintBench {
void run(const DataGenerator& generator, const QString& folder);
}
