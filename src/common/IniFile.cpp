#include "common/IniFile.h"

#include "common/AtomicFile.h"
#include "common/Cp1252.h"
#include "common/FileSystem.h"
#include "common/TextField.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// The section name of a "[Name]" line; nothing for any other line.
std::optional<QString> sectionName(const QString& line)
{
    const QString text = TextField::trimmed(line);
    if (!text.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = text.indexOf(u']');
    return TextField::trimmed(QStringView(text).sliced(1, (close < 0 ? text.size() : close) - 1));
}

// The key of a "key=value" line; nothing for a line without "=".
std::optional<QString> keyOf(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    return TextField::trimmed(QStringView(line).first(equals));
}

// A value within one pair of double or single quotes: the reader takes the pair away.
bool isQuoted(const QString& value)
{
    return value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
           value.back() == value.front();
}

QString valueOf(const QString& line)
{
    const QString value = TextField::trimmed(QStringView(line).sliced(line.indexOf(u'=') + 1));
    return isQuoted(value) ? value.sliced(1, value.size() - 2) : value;
}

// A line break inside a value would split the file's line; it is written as a blank.
QString flattened(const QString& value)
{
    QString flat = value;
    return flat.replace(u'\r', u' ').replace(u'\n', u' ');
}

QString decodeFile(const QByteArray& bytes)
{
    static const QByteArray utf8Mark("\xEF\xBB\xBF");
    if (bytes.startsWith(utf8Mark))
        return QString::fromUtf8(bytes.sliced(utf8Mark.size()));
    return Cp1252::decode(bytes);
}

} // namespace

IniFile::IniFile(const QString& path) : m_path(path)
{
    QFile file;
    if (!FileSystem::openRegular(file, path)) {
        m_unreadable = QFileInfo::exists(path);
        return;
    }
    const QString text = decodeFile(file.readAll());
    if (text.isEmpty())
        return;
    m_lines = text.split(u'\n');
    if (m_lines.back().isEmpty())
        m_lines.removeLast();
    for (QString& line : m_lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
}

IniFile::Entry IniFile::find(const QString& section, const QString& key) const
{
    Entry entry;
    bool inSection = false;
    for (int i = 0; i < m_lines.size(); ++i) {
        if (const auto name = sectionName(m_lines[i])) {
            inSection = name->compare(section, Qt::CaseInsensitive) == 0;
            if (inSection && entry.section < 0)
                entry.section = i;
        } else if (const auto lineKey = keyOf(m_lines[i]);
                   inSection && lineKey && lineKey->compare(key, Qt::CaseInsensitive) == 0) {
            entry.line = i;
            return entry;
        }
    }
    return entry;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    const Entry entry = find(section, key);
    return entry.line < 0 ? fallback : valueOf(m_lines[entry.line]);
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString flat = flattened(value);
    // A value that is itself quoted gets one more pair, so that it reads back as it was.
    const QString line = key + u'=' + (isQuoted(flat) ? u'"' + flat + u'"' : flat);

    const Entry entry = find(section, key);
    if (entry.line >= 0) {
        m_lines[entry.line] = line;
        return;
    }
    if (entry.section < 0) {
        m_lines << u'[' + section + u']' << line;
        return;
    }
    // After the section's last key line, before any blank lines that separate it.
    int insertAt = entry.section + 1;
    for (int i = entry.section + 1; i < m_lines.size() && !sectionName(m_lines[i]); ++i) {
        if (!TextField::trimmed(m_lines[i]).isEmpty())
            insertAt = i + 1;
    }
    m_lines.insert(insertAt, line);
}

QString IniFile::storedForm(const QString& value)
{
    return TextField::trimmed(Cp1252::decode(Cp1252::encode(flattened(value))));
}

bool IniFile::save() const
{
    if (m_unreadable)
        return false; // never replace a file whose content could not be read
    QByteArray bytes;
    for (const QString& line : m_lines)
        bytes += Cp1252::encode(line) + "\r\n";
    return AtomicFile::write(m_path, bytes);
}

QString IniFile::read(const QString& path, const QString& section, const QString& key,
                      const QString& fallback)
{
    return IniFile(path).value(section, key, fallback);
}

bool IniFile::write(const QString& path, const QString& section, const QString& key,
                    const QString& value)
{
    IniFile file(path);
    file.setValue(section, key, value);
    return file.save();
}
