#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <optional>

// The text rules shared by the searches: texts are compared as Windows-1252 bytes with only
// the letters A to Z folded to small letters, so accented capitals stay apart from small
// accented letters and a scan decodes nothing it does not show.
namespace SearchText {

inline char fold(char byte)
{
    return (byte >= 'A' && byte <= 'Z') ? char(byte + ('a' - 'A')) : byte;
}

// `raw` without bytes up to the blank (blanks, control characters) at both ends.
QByteArrayView trimmed(QByteArrayView raw);

// What to look for when the user typed `typed`: its bytes with A to Z folded, exactly as
// typed (blanks count). None when it holds a character that no stored text can hold, so
// that it can match nothing.
std::optional<QByteArray> needle(QStringView typed);

// True when `needle` (already folded) occurs in `text` with A to Z folded; an empty needle
// occurs everywhere.
bool containsFolded(QByteArrayView text, QByteArrayView needle);

// The list order: A to Z without letter case, every other character by its code. Negative,
// zero or positive as `a` sorts before, with or after `b`.
int compareForList(QByteArrayView a, QByteArrayView b);

} // namespace SearchText
