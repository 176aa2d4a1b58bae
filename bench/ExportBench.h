#pragma once

#include <QString>

// The student export window on the archive of the data folder. Prints three figures:
//   student_grid_fill_vs_read    showing every student in the grid (archive read, table
//                                filled, first screen laid out and painted) against reading
//                                the archive in 1 MiB blocks;
//   student_export_vs_write      writing Archivio_Studenti.xls from the grid, as cmdEsporta
//                                does, against writing the same number of bytes to a file in
//                                one call, flushed to disk as every save of the program is;
//   student_grid_memory_vs_text  heap in use by the shown window against the bytes of its
//                                cell texts (one a character, as the archive holds them);
//   student_xlsx_vs_xls          writing Archivio_Studenti.xlsx with cmdEsportaXlsx against
//                                writing the .xls of the same rows with cmdEsporta;
//   student_xlsx_memory_vs_text  the peak of memory (resident) added while the workbook is
//                                written, against the bytes of the cell texts.
namespace ExportBench {
void run(const QString& folder);
}
