#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <unistd.h>

// Small helpers for tests that check the bytes on disk.
namespace TestFiles {

inline QByteArray bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool put(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Permission checks do not apply to the superuser, as on CI machines.
inline bool permissionsApply()
{
    return ::geteuid() != 0;
}

} // namespace TestFiles
