#pragma once

#include "common/ListLines.h"
#include "common/RecordArchive.h"
#include "common/SearchText.h"
#include "common/TextField.h"

#include <algorithm>
#include <vector>

// The search rule for the records of an archive: every filter in use must occur in its
// field, letters A to Z compared without case. A filter is in use when it is not blank; in
// use, it is compared exactly as typed, blanks included. Matching works on the raw field
// bytes, so a scan decodes nothing for records that fail.
template <class Record>
class RecordFilter
{
public:
    void add(QString Record::*field, const QString& typed)
    {
        if (TextField::trimmed(typed).isEmpty())
            return;
        m_filters.push_back({field, SearchText::needle(typed)});
    }
    int count() const { return int(m_filters.size()); }

    bool matches(const RecordView<Record>& record) const
    {
        return std::all_of(m_filters.begin(), m_filters.end(), [&](const Filter& filter) {
            return filter.needle && SearchText::containsFolded(
                                        SearchText::trimmed(record.rawField(filter.field)),
                                        *filter.needle);
        });
    }

private:
    struct Filter
    {
        QString Record::*field;
        std::optional<QByteArray> needle; // none: the text holds a character no field can hold
    };
    std::vector<Filter> m_filters;
};

// The search and the lookup of the search windows, for any archive and any line builder
// `line(const RecordView<Record>&, QByteArray& out)`.
namespace RecordSearch {

// One line per record that `filter` accepts, in file order.
template <class Record, class Line>
ListLines lines(RecordArchive<Record>& archive, const RecordFilter<Record>& filter, Line&& line)
{
    ListLines found;
    QByteArray buffer;
    archive.scan([&](qint64, const RecordView<Record>& record) {
        if (filter.matches(record)) {
            line(record, buffer);
            found.append(buffer);
        }
        return true;
    });
    found.squeeze();
    return found;
}

template <class Record>
struct Found
{
    qint64 position = 0; // 0: no record
    Record record;
};

// The last record whose line, trimmed, equals `chosen` trimmed, exactly and with letter
// case, with its position. The lines are rebuilt the way the list built them, so a field
// cut in the line still finds its record; of equal lines the last one wins.
template <class Record, class Line>
Found<Record> lastWithLine(RecordArchive<Record>& archive, QByteArrayView chosen, Line&& line)
{
    const QByteArrayView wanted = SearchText::trimmed(chosen);
    Found<Record> found;
    QByteArray buffer;
    archive.scan([&](qint64 position, const RecordView<Record>& record) {
        line(record, buffer);
        if (SearchText::trimmed(buffer) == wanted)
            found = {position, record.decode()};
        return true;
    });
    return found;
}

} // namespace RecordSearch
