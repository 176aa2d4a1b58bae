#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file's whole content at once, the one way every file the program replaces is
// written: a temporary file in the same folder is written, flushed to disk and checked, then
// renamed over the target, and the folder is flushed. A crash or a full disk leaves the old
// file or the new one, never half of either; true only when the new file is on disk.
//
// The temporary file has no name while it is written where the file system allows it;
// elsewhere (network shares) it is "<name>.orvanta-XXXXXX.tmp", and such files left behind
// by a crash are removed by later saves into the same folder once they are some minutes old.
namespace AtomicFile {

bool write(const QString& path, const QByteArray& content);

// Age after which a named temporary file of ours is taken as left behind by a crash.
inline constexpr int staleSeconds = 5 * 60;

} // namespace AtomicFile
