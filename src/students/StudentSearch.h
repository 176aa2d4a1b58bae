#pragma once

#include "common/ListLines.h"
#include "students/StudentFilter.h"

#include <array>

// The student search of the search and import windows: which fields the filters compare,
// the result line of a record, the search over the archive and the way back from a line to
// its record.
namespace StudentSearch {

// The fields the ten filters compare, in the order they are matched; each filter is the
// edit field "txt" + the field's name.
inline const std::array<QString StudentRecord::*, 10> filterFields{
    &StudentRecord::Studente, &StudentRecord::DataNasc, &StudentRecord::Cittadinanza,
    &StudentRecord::LuogoNasc, &StudentRecord::CodFisc,  &StudentRecord::Studio,
    &StudentRecord::Corso,    &StudentRecord::Classe,   &StudentRecord::DataEsame,
    &StudentRecord::Note};

// Name 30, "  CF: ", fiscal code 16, "  Corso: ", course 30, "  Classe: ", class 16,
// "  Esame: ", exam date 10, "  Esito: ", result.
void line(const RecordView<StudentRecord>& record, QByteArray& out);

// The lines of the students of Archivio_Studenti.pro that `filter` accepts, in list order.
// ArchiveError when the archive cannot be used.
ListLines search(const StudentFilter& filter);

// The last student whose line is `chosen`, with its position (0 when none).
RecordSearch::Found<StudentRecord> lastWithLine(QByteArrayView chosen);

} // namespace StudentSearch
