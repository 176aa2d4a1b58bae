#pragma once

#include <QString>

#include <optional>

// The reversible scrambling of the stored password: each character is XORed with the high
// byte of a 16-bit key that the scrambled bytes feed, written as two upper-case hex digits.
QString CriptaPassword(const QString& clear);
// Nothing when a pair of characters is not a hexadecimal number; an odd last digit is ignored.
std::optional<QString> DecriptaPassword(const QString& hex);

// The password store unins000.dll in the data folder: an INI file whose "Valore" in section
// "Accesso" holds the scrambled upper-case password.
namespace PasswordStore {

QString path();

// The password in clear; empty when the file, section or key is missing; nothing when the
// file cannot be read or the value is not hexadecimal.
std::optional<QString> read();

// Only passwords of at most 255 characters with codes up to 255 can be stored and typed again.
bool canStore(const QString& clear);

// Scrambles and writes `clear` (already upper-cased by the caller), replacing the file
// atomically. False when it cannot be stored or written.
bool write(const QString& clear);

} // namespace PasswordStore
