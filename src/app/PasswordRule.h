#pragma once

#include <QString>

// How a typed password compares with the stored one: the typed text with the letters a to z
// upper-cased (other letters as typed), both sides without blanks and control characters at
// their ends, then equal character for character.
namespace PasswordRule {

// The form in which a password is stored and compared.
QString normalised(const QString& typed);
bool matches(const QString& stored, const QString& typed);

} // namespace PasswordRule
