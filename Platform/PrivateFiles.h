#pragma once

// Whole files in a private folder (mode 0700) that nothing may swap under the application: reads
// and writes never follow a symbolic link and refuse anything but a regular file, and a write
// replaces the file in one step (mode 0600) so that no reader sees half of it.

#include "Platform/FileDescriptor.h"
#include "Platform/WholeFileWrite.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <optional>

namespace platform {

struct PrivateFileRead
{
    enum class Status { read, missing, failed };

    Status status = Status::failed;
    QByteArray bytes;
    // Why it failed, for a log line.
    QString error;
};

// The whole file, at most maxBytes; a larger file fails rather than being read in part. Missing
// when something other than a folder stands on its way.
PrivateFileRead readPrivateFile(const QString &path, qint64 maxBytes);

// Replaces the file whole. Fails, leaving what was there, when the path names a link, a folder or
// anything but a regular file, or when the write does not complete. The error says why. Only for a
// file that nothing reads back with a limit: a store's own goes through StoreFileLimit.
bool writePrivateFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// The one bound of a store's file, kept by both of its sides: a load reads no larger file, and a
// save that would write one is refused before anything reaches the disk, the file left as it was.
// So no save leaves a file that the next load cannot read back.
struct StoreFileLimit
{
    qint64 largestBytes;

    // The whole file, as readPrivateFile reads it.
    PrivateFileRead read(const QString &path) const;
    // Replaces the file whole (0600). Fails, leaving what was there, when the path names a link, a
    // folder or anything but a regular file, when the bytes pass the bound (problem() tooLarge) or
    // when the write does not complete; the result says why.
    FileWriteResult write(const QString &path, const QByteArray &bytes) const;

    // The same for a file of the user's that may be a symbolic link, as dotfile managers keep the
    // files of the config folder: a link is followed to its target, fully resolved, when that is a
    // regular file of this user, and read without following a further link; a save writes its new
    // file beside the target and renames it over the target, so that the link stays. A link to
    // anything else (a folder, a pipe, another user's file, nothing) reads and saves as a failure.
    PrivateFileRead readThroughOwnLink(const QString &path) const;
    FileWriteResult writeThroughOwnLink(const QString &path, const QByteArray &bytes) const;
};

// Whether something other than a regular file stands at the path (a link itself, a folder, a pipe);
// false when nothing does.
bool isNoRegularFile(const QString &path);

// Removes the file (a link itself, never what it points to). A missing file counts as removed.
bool removePrivateFile(const QString &path, QString *error = nullptr);

// Keeps a file that does not read as what it should be under a name that says so, beside it:
// "pending-actions.json" becomes "pending-actions.unreadable-<milliseconds since 1970>.json". Never
// renamed over another file, so a second damaged file in the same millisecond keeps the first.
// Moves a link itself, a folder or a pipe alike. The new path, or nothing (and `error` and errno
// say why) when the file stays where it is.
std::optional<QString> setAsideUnreadableFile(const QString &path, qint64 millisecondsSince1970, QString *error = nullptr);
// Keeps a copy of `bytes` under the name setAsideUnreadableFile would give, when the file itself must
// stay where it is (the target of a link that a dotfile manager keeps). Never replaces a file.
std::optional<QString> keepUnreadableCopy(const QString &path, const QByteArray &bytes, qint64 millisecondsSince1970,
                                          QString *error = nullptr);
// The same copy under a name that says why it is kept: "UserDefaults.json" with `word` "drafts" as
// "UserDefaults.drafts-<milliseconds since 1970>.json".
std::optional<QString> keepCopyAside(const QString &path, const QString &word, const QByteArray &bytes,
                                     qint64 millisecondsSince1970, QString *error = nullptr);
// Removes every file setAsideUnreadableFile kept for `path`; true when none is left. The error
// says why the last one failed.
bool removeSetAsideFiles(const QString &path, QString *error = nullptr);

// A folder of one of the application's stores, made when missing. One rule for every such folder: a
// real folder of this user, opened as AppPaths::openPrivateFolder(folder, true) opens it, or a
// symbolic link to a folder that this user owns and nobody else may write (dotfile managers and
// moved home folders keep them), followed and checked on the handle it opened. Anything else in its
// place (a file, a pipe, a link to anything else, one that loops) would turn every later use of the
// folder away for good: it is kept beside it as "<name>.unreadable-<milliseconds since 1970>", never
// replacing another, and a fresh folder made. A real folder of another user is left as it is.
struct PrivateFolder
{
    // Not open when no folder could be had; `error` then holds errno's reason.
    FileDescriptor handle;
    int error = 0;
    // Where what stood in the folder's place was kept.
    std::optional<QString> setAside;
};
PrivateFolder preparePrivateFolder(const QString &folder, qint64 millisecondsSince1970);

} // namespace platform
