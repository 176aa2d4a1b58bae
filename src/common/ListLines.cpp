/*
 * Keeps list lines in one contiguous byte buffer with a vector of end offsets, so line i runs from
 * the end of line i−1 to its own end. LineBuilder assembles one line from fields, and ListFinder
 * finds the next line that contains typed text, remembering the last text so that typing it again
 * moves on.
 */
#include "common/ListLines.h"

#include "common/AsciiCase.h"
#include "common/Cp1252.h"
#include "common/SearchText.h"

#include <algorithm>
#include <numeric>

void ListLines::append(QByteArrayView line)
{
    m_text.append(line);
    // The ends are cumulative: appending "ab" and then "cde" gives ends 2 and 5, so at(1) covers
    // bytes 2 to 5.
    m_ends.push_back(m_text.size());
    m_longest = std::max(m_longest, line.size());
}

void ListLines::clear()
{
    *this = ListLines();
}

void ListLines::squeeze()
{
    m_text.squeeze();
    m_ends.shrink_to_fit();
}

QByteArrayView ListLines::at(qsizetype i) const
{
    const qsizetype begin = i == 0 ? 0 : m_ends[size_t(i - 1)];
    return QByteArrayView(m_text.constData() + begin, m_ends[size_t(i)] - begin);
}

QString ListLines::text(qsizetype i) const
{
    const QByteArrayView line = at(i);
    return Cp1252::decode(line.data(), line.size());
}

QStringList ListLines::texts() const
{
    QStringList all;
    all.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        all << text(i);
    return all;
}

qsizetype ListLines::bytes() const
{
    // Capacities rather than sizes, so the figure includes memory reserved but not yet used.
    return m_text.capacity() + qsizetype(m_ends.capacity() * sizeof(qsizetype));
}

void ListLines::sort()
{
    std::vector<qsizetype> order(m_ends.size());
    std::iota(order.begin(), order.end(), 0);
    // Indices are sorted instead of bytes, and the buffer is rebuilt once in the new order; the
    // stable sort keeps lines that compare equal in their old order.
    std::stable_sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) {
        return SearchText::compareForList(at(a), at(b)) < 0;
    });
    ListLines sorted;
    sorted.m_text.reserve(m_text.size());
    sorted.m_ends.reserve(m_ends.size());
    for (qsizetype i : order)
        sorted.append(at(i));
    *this = std::move(sorted);
}

LineBuilder& LineBuilder::text(QByteArrayView bytes)
{
    m_line.append(bytes);
    return *this;
}

LineBuilder& LineBuilder::padded(QByteArrayView field, qsizetype width)
{
    QByteArrayView shown = SearchText::trimmed(field);
    // For example " abc " with width 5 becomes "abc" plus two blanks, and with width 2 becomes
    // "ab".
    shown.truncate(std::min(width, shown.size()));
    m_line.append(shown);
    m_line.append(width - shown.size(), ' ');
    return *this;
}

LineBuilder& LineBuilder::trimmed(QByteArrayView field)
{
    m_line.append(SearchText::trimmed(field));
    return *this;
}

std::optional<qsizetype> ListFinder::next(const ListLines& lines, qsizetype selected,
                                          const QString& typed)
{
    const QString s = AsciiCase::lower(typed);
    // Compared after lowering the case, so "ABC" typed after "abc" counts as the same text.
    const bool again = s == m_last;
    m_last = s;
    const std::optional<QByteArray> needle = SearchText::needle(s);
    const qsizetype count = lines.size();
    if (s.isEmpty() || !needle || count == 0)
        return std::nullopt;
    // A new text tests the first line first; the same text tests the selected line last.
    const qsizetype start = again ? std::clamp<qsizetype>(selected, 0, count - 1) : 0;
    for (qsizetype step = again ? 1 : 0; step <= count - (again ? 0 : 1); ++step) {
        const qsizetype i = (start + step) % count;
        if (SearchText::containsFolded(lines.at(i), *needle))
            return i;
    }
    return std::nullopt;
}
