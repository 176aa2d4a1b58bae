/*
 * Matches student records against typed text. add folds each non-empty text to lower-case CP1252
 * bytes once. matches then requires every filter's text to appear inside its raw field, after that
 * field's ASCII capitals are folded the same way.
 */
#include "students/StudentFilter.h"

#include "common/AsciiCase.h"
#include "common/Cp1252.h"
#include "common/TextField.h"

#include <algorithm>
#include <array>

namespace {

char foldByte(char b)
{
    // Only ASCII A-Z are folded; any other byte, accented letters included, must match exactly.
    return (b >= 'A' && b <= 'Z') ? char(b + ('a' - 'A')) : b;
}

bool containsFolded(QByteArrayView field, const QByteArray& needle)
{
    // The field's text as read: trimmed of blanks and control characters at both ends.
    qsizetype begin = 0, end = field.size();
    while (begin < end && static_cast<unsigned char>(field[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(field[end - 1]) <= ' ')
        --end;
    std::array<char, 256> folded;
    std::transform(field.begin() + begin, field.begin() + end, folded.begin(), foldByte);
    return QByteArrayView(folded.data(), end - begin).contains(needle);
}

} // namespace

void StudentFilter::add(QString StudentRecord::*field, const QString& typed)
{
    if (TextField::trimmed(typed).isEmpty())
        return;
    bool storable = true;
    const QByteArray folded = Cp1252::encode(AsciiCase::lower(typed), &storable);
    m_filters.push_back({field, folded, storable});
}

bool StudentFilter::matches(const RecordView<StudentRecord>& record) const
{
    return std::all_of(m_filters.begin(), m_filters.end(), [&](const Filter& filter) {
        // A filter whose text holds a character CP1252 cannot encode fails every record, since no
        // stored field can contain that character.
        return filter.storable && containsFolded(record.rawField(filter.field), filter.folded);
    });
}
