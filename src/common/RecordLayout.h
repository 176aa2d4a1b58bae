#pragma once

#include "common/TextField.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>

// A fixed record made of text fields stored back to back, described once as a table of
// (member, capacity) pairs in file order. Offsets follow from the capacities.
template <class Record>
struct FieldSpec
{
    const char* name; // the field's name, also the suffix of the controls that show it
    QString Record::*member;
    int capacity;
};

template <class Record, std::size_t N>
class RecordLayout
{
public:
    constexpr explicit RecordLayout(const std::array<FieldSpec<Record>, N>& fields)
        : m_fields(fields)
    {
        int offset = 0;
        for (std::size_t i = 0; i < N; ++i) {
            m_offsets[i] = offset;
            offset += fields[i].capacity + 1;
        }
        m_size = offset;
    }

    constexpr int size() const { return m_size; }
    constexpr std::size_t fieldCount() const { return N; }
    constexpr const FieldSpec<Record>& field(std::size_t i) const { return m_fields[i]; }
    constexpr int offset(std::size_t i) const { return m_offsets[i]; }

    // Offset and capacity of the field held in `member`.
    constexpr std::size_t indexOf(QString Record::*member) const
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (m_fields[i].member == member)
                return i;
        }
        return N;
    }

    Record decode(const char* bytes) const
    {
        Record record;
        for (std::size_t i = 0; i < N; ++i)
            record.*m_fields[i].member = TextField::read(bytes + m_offsets[i], m_fields[i].capacity);
        return record;
    }

    // Encodes into `buffer` (resized to the record size when needed); bytes after each
    // field's text keep what the buffer held.
    void encode(const Record& record, QByteArray& buffer) const
    {
        if (buffer.size() != m_size)
            buffer.resize(m_size, '\0');
        char* bytes = buffer.data();
        for (std::size_t i = 0; i < N; ++i)
            TextField::write(bytes + m_offsets[i], m_fields[i].capacity, record.*m_fields[i].member);
    }

    QByteArray encode(const Record& record) const
    {
        QByteArray buffer(m_size, '\0');
        encode(record, buffer);
        return buffer;
    }

private:
    std::array<FieldSpec<Record>, N> m_fields;
    std::array<int, N> m_offsets{};
    int m_size = 0;
};

// A record in a scan buffer, read one field at a time so a scan decodes only what it uses.
template <class Record>
class RecordView
{
public:
    RecordView(const char* bytes) : m_bytes(bytes) {}

    QString field(QString Record::*member) const
    {
        const std::size_t i = Record::layout.indexOf(member);
        return TextField::read(m_bytes + Record::layout.offset(i), Record::layout.field(i).capacity);
    }
    QByteArrayView rawField(QString Record::*member) const
    {
        const std::size_t i = Record::layout.indexOf(member);
        return TextField::rawText(m_bytes + Record::layout.offset(i), Record::layout.field(i).capacity);
    }
    Record decode() const { return Record::layout.decode(m_bytes); }

private:
    const char* m_bytes;
};
