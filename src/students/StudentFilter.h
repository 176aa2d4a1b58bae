#pragma once

#include "common/RecordLayout.h"
#include "students/StudentRecord.h"

#include <QByteArray>
#include <vector>

// The search rule for student records: every filter in use must occur in its field, letters
// A to Z compared without case. A filter is in use when it is not blank; in use, it is
// compared exactly as typed, blanks included. Matching works on the raw field bytes, so a
// scan decodes nothing for records that fail.
class StudentFilter
{
public:
    void add(QString StudentRecord::*field, const QString& typed);
    int count() const { return int(m_filters.size()); }
    bool matches(const RecordView<StudentRecord>& record) const;

private:
    struct Filter
    {
        QString StudentRecord::*field;
        QByteArray folded;   // Windows-1252, A to Z lower-cased
        bool storable;       // false when the text holds a character no field can hold
    };
    std::vector<Filter> m_filters;
};
