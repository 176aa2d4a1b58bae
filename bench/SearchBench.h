#pragma once

#include <QString>

// The search windows on the given archives. Prints four figures:
//   student_search_list_vs_read  the whole "Cerca" with every filter blank (scan, lines built
//                                and sorted, list filled and laid out) against reading the
//                                student archive in 1 MiB blocks;
//   receipt_search_list_vs_read  the same for the receipt archive;
//   search_list_memory_vs_text   heap held by the whole-archive list against its lines' text;
//   search_find_next_vs_scan     "Trova" of a text no line holds against the archive scan.
namespace SearchBench {
void run(const QString& students, const QString& receipts);
}
