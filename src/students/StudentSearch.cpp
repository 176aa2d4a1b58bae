/*
 * Builds a fixed-width text line for each student record. The same line serves both to list the
 * matching students and to find the record behind a chosen line again.
 */
#include "students/StudentSearch.h"

#include "students/StudentArchive.h"

namespace StudentSearch {

void line(const RecordView<StudentRecord>& record, QByteArray& out)
{
    const auto field = [&](QString StudentRecord::*member) { return record.rawField(member); };
    // The search window shows these lines and lastWithLine compares against them, so changing a
    // width or a label changes which record a chosen line matches.
    LineBuilder(out)
        .padded(field(&StudentRecord::Studente), 30)
        .text("  CF: ")
        .padded(field(&StudentRecord::CodFisc), 16)
        .text("  Corso: ")
        .padded(field(&StudentRecord::Corso), 30)
        .text("  Classe: ")
        .padded(field(&StudentRecord::Classe), 16)
        .text("  Esame: ")
        .padded(field(&StudentRecord::DataEsame), 10)
        .text("  Esito: ")
        .trimmed(field(&StudentRecord::Esito));
}

ListLines search(const StudentFilter& filter)
{
    StudentArchive archive;
    ListLines found = RecordSearch::lines(archive, filter, line);
    found.sort();
    return found;
}

RecordSearch::Found<StudentRecord> lastWithLine(QByteArrayView chosen)
{
    StudentArchive archive;
    return RecordSearch::lastWithLine(archive, chosen, line);
}

} // namespace StudentSearch
