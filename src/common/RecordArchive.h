#pragma once

#include "common/FixedRecordFile.h"
#include "common/RecordLayout.h"

// An archive of fixed records of one kind, open for the length of one user action.
// Positions are 1-based; failures throw ArchiveError.
template <class Record>
class RecordArchive
{
public:
    explicit RecordArchive(const QString& path) : m_file(path, Record::layout.size()) {}

    qint64 count() const { return m_file.count(); }
    Record read(qint64 position) { return Record::layout.decode(m_file.read(position).constData()); }
    // Overwrites the record at `position` (the count plus one appends).
    void write(qint64 position, const Record& record)
    {
        m_file.write(position, Record::layout.encode(record));
    }
    // Appends under the file lock and returns the new record's position.
    qint64 append(const Record& record) { return m_file.append(Record::layout.encode(record)); }

    // Calls visit(position, RecordView<Record>) for every record; visit returns false to stop.
    template <class Visit>
    void scan(Visit&& visit)
    {
        m_file.scan([&](qint64 position, const char* bytes) {
            return visit(position, RecordView<Record>(bytes));
        });
    }

private:
    FixedRecordFile m_file;
};
