#pragma once

#include <QString>
#include <QStringList>

// A settings file in the Windows INI layout: "[Section]" lines and "key=value" lines, in
// Windows-1252. Section and key names match in any letter case; values are read trimmed,
// without a pair of enclosing quotes. Lines the program does not understand are kept as
// they are when the file is written back. Reading accepts CRLF or LF; writing uses CRLF
// and replaces the file atomically.
class IniFile
{
public:
    // Loads `path`; a missing or unreadable file, or one that is not a regular file (a named
    // pipe would block), loads as empty.
    explicit IniFile(const QString& path);

    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    bool save() const;
    // What `value` reads back as once written: line breaks as blanks, letters outside
    // Windows-1252 as '?', the ends trimmed.
    static QString storedForm(const QString& value);
    // False when the file exists but could not be read; such a file is never saved over.
    bool readable() const { return !m_unreadable; }

    // One-entry shortcuts that read the file afresh, as the windows do on each use.
    static QString read(const QString& path, const QString& section, const QString& key,
                        const QString& fallback = {});
    static bool write(const QString& path, const QString& section, const QString& key,
                      const QString& value);

private:
    struct Entry
    {
        int section = -1; // index of the section's header line
        int line = -1;    // index of the key's line
    };
    Entry find(const QString& section, const QString& key) const;

    QString m_path;
    QStringList m_lines;
    bool m_unreadable = false;
};
