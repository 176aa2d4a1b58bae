#pragma once

#include "common/FileSystem.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>

// An archive file, or a folder holding archive files, that cannot be used: the action that
// needed it stops and the window reports it.
class ArchiveError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A file of fixed-size records with no header, opened for one user action and closed when
// the object goes. Records are addressed by 1-based position; the count is the file size
// divided by the record size, so a partial trailing record is not a record.
//
// Opening: an existing regular file is opened for reading and writing; a missing one is
// created empty (and its folder flushed); an existing file that cannot be opened is an
// ArchiveError and is left untouched. Every write is flushed to disk before it returns and
// holds an exclusive lock on the file, so two workstations appending at once both keep their
// record. An overwrite goes through the record journal (RecordJournal.h), so a crash leaves
// the old record or the new one; opening the file completes or discards a journal left by a
// crash.
class FixedRecordFile
{
public:
    FixedRecordFile(const QString& path, int recordSize);
    FixedRecordFile(const FixedRecordFile&) = delete;
    FixedRecordFile& operator=(const FixedRecordFile&) = delete;

    qint64 count() const;
    int recordSize() const { return m_recordSize; }

    QByteArray read(qint64 position);
    // Writes at `position`; the count plus one appends.
    void write(qint64 position, const QByteArray& record);
    // Appends at the end and returns the record's position.
    qint64 append(const QByteArray& record);

    // Calls visit(position, bytes) for every record in file order, reading large blocks;
    // visit returns false to stop early.
    template <class Visit>
    void scan(Visit&& visit);

private:
    void open();
    void recoverLocked();
    qint64 readBlock(qint64 firstIndex, QByteArray& buffer);
    void readAt(qint64 offset, char* data, qint64 size);
    void writeLocked(qint64 index, const QByteArray& record);
    void writeAt(qint64 offset, const QByteArray& bytes);
    [[noreturn]] void fail(const char* what, int error) const;

    QString m_path;
    FileSystem::Descriptor m_fd;
    int m_recordSize;
};

template <class Visit>
void FixedRecordFile::scan(Visit&& visit)
{
    QByteArray buffer;
    qint64 index = 0;
    for (;;) {
        const qint64 records = readBlock(index, buffer);
        if (records == 0)
            return;
        const char* bytes = buffer.constData();
        for (qint64 i = 0; i < records; ++i) {
            if (!visit(index + i + 1, bytes + i * m_recordSize))
                return;
        }
        index += records;
    }
}
