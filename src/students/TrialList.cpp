/*
 * Turns trial records into fixed-layout list lines and scans a trial archive for them. build is
 * shared by both line overloads through a field getter, so an encoded record and a scanned one
 * give identical bytes. find relies on this when it matches a selected line back to a file
 * position.
 */
#include "students/TrialList.h"

#include "common/SearchText.h"
#include "students/StudentArchive.h"

namespace TrialList {

namespace {

template <class Field>
QByteArray build(Field&& field)
{
    QByteArray bytes;
    LineBuilder(bytes)
        .padded(field(&TrialRecord::Prova), 45)
        .text("   Data: ")
        .padded(field(&TrialRecord::Data), 10)
        .text("  Docente: ")
        .padded(field(&TrialRecord::Docente), 24)
        .text("  Aula: ")
        .padded(field(&TrialRecord::Aula), 20)
        .text("  Esito: ")
        .trimmed(field(&TrialRecord::Esito));
    return bytes;
}

} // namespace

QByteArray line(const RecordView<TrialRecord>& trial)
{
    // Reads each field straight from the record bytes, without decoding a TrialRecord.
    return build([&](QString TrialRecord::*member) { return trial.rawField(member); });
}

QByteArray line(const TrialRecord& trial)
{
    // Encodes the record into its 149-byte layout first, so it goes through the same raw-field
    // path as a scanned record.
    const QByteArray bytes = TrialRecord::layout.encode(trial);
    return line(RecordView<TrialRecord>(bytes.constData()));
}

void load(const QString& path, ListLines& lines)
{
    TrialArchive archive(path);
    archive.scan([&](qint64, const RecordView<TrialRecord>& trial) {
        // Trials whose kind is blank after trimming get no line.
        if (!SearchText::trimmed(trial.rawField(&TrialRecord::Prova)).isEmpty())
            lines.append(line(trial));
        return true;
    });
}

qint64 find(const QString& path, QByteArrayView selected)
{
    const QByteArrayView wanted = SearchText::trimmed(selected);
    qint64 found = 0;
    TrialArchive archive(path);
    archive.scan([&](qint64 position, const RecordView<TrialRecord>& trial) {
        // The scan always runs to the end and overwrites found on each match, so the last matching
        // position is returned.
        if (SearchText::trimmed(line(trial)) == wanted)
            found = position;
        return true;
    });
    return found;
}

} // namespace TrialList
