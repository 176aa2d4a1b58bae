#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file's whole content at once: a temporary file in the same folder is written,
// flushed to disk and renamed over the target, so a crash leaves the old file or the new
// one, never half of either.
namespace AtomicFile {

bool write(const QString& path, const QByteArray& content);

} // namespace AtomicFile
