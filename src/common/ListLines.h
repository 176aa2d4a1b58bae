#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The lines of a search or list window, one per record: fixed-width Windows-1252 text held
// back to back in one buffer, so a list of 50,000 lines costs little more than its text.
class ListLines
{
public:
    void append(QByteArrayView line);
    void clear();
    // Gives back the room reserved for lines still to come.
    void squeeze();

    qsizetype size() const { return qsizetype(m_ends.size()); }
    bool isEmpty() const { return m_ends.empty(); }
    QByteArrayView at(qsizetype i) const;
    // The line as the list shows it.
    QString text(qsizetype i) const;
    QStringList texts() const;
    // The length of the longest line, in characters.
    qsizetype longest() const { return m_longest; }
    // Memory held: the text and the line ends.
    qsizetype bytes() const;

    // Orders the lines A to Z without letter case, other characters by code; equal lines
    // keep their order.
    void sort();

private:
    QByteArray m_text;
    std::vector<qsizetype> m_ends;
    qsizetype m_longest = 0;
};

// Builds one list line from record fields: each field trimmed, padded fields followed by
// blanks and cut to their width.
class LineBuilder
{
public:
    explicit LineBuilder(QByteArray& line) : m_line(line) { m_line.clear(); }

    // `bytes` as they are (Windows-1252).
    LineBuilder& text(QByteArrayView bytes);
    LineBuilder& padded(QByteArrayView field, qsizetype width);
    LineBuilder& trimmed(QByteArrayView field);

private:
    QByteArray& m_line;
};

// "Trova" in a list: finds the next line holding a text, letters A to Z without case,
// wrapping around. A new text starts at the first line; the same text again goes on after
// the selected line.
class ListFinder
{
public:
    void reset() { m_last.clear(); }

    // The line to select for the text `typed` when line `selected` is selected (the caller
    // selects the first line when none is); none when no line holds it, or when it is empty.
    std::optional<qsizetype> next(const ListLines& lines, qsizetype selected, const QString& typed);

private:
    QString m_last;
};
