#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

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

// The same for a content made while it is written: write() it in any number of pieces, then
// commit(). Until commit() succeeds the old file stays as it was; a writer dropped before
// leaves no trace.
class Writer
{
public:
    explicit Writer(const QString& path);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Adds `bytes` at the end; false, and so every later call, once anything failed.
    bool write(QByteArrayView bytes);
    // Writes `bytes` again over what was written at `offset`.
    bool overwrite(qint64 offset, QByteArrayView bytes);
    // How much has been written.
    qint64 size() const;
    // Flushes the file to disk and renames it over the target; true only when it is there.
    bool commit();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Age after which a named temporary file of ours is taken as left behind by a crash.
inline constexpr int staleSeconds = 5 * 60;

} // namespace AtomicFile
