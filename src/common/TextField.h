#pragma once

#include <QByteArrayView>
#include <QString>

// The fixed-width text field of every archive record: one length byte L, then `capacity`
// bytes of which the first L are Windows-1252 text. Both directions trim blanks and
// control characters at the ends; writing cuts the text to the capacity.
namespace TextField {

// Removes characters with codes up to the blank (blanks and control characters) at both ends.
QString trimmed(QStringView text);

// Reads the field starting at `field` (its length byte). A length byte beyond the
// capacity reads as the capacity, so a damaged record never reads into the next field.
QString read(const char* field, int capacity);

// The field's text bytes, untrimmed and undecoded, for scans that compare raw bytes.
QByteArrayView rawText(const char* field, int capacity);

// Writes `text` into the field at `field`; the bytes after the text are left as they are.
void write(char* field, int capacity, QStringView text);

} // namespace TextField
