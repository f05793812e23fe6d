#pragma once

// Whole files in a private folder (mode 0700) that nothing may swap under the application: reads
// and writes never follow a symbolic link and refuse anything but a regular file, and a write
// replaces the file in one step (mode 0600) so that no reader sees half of it.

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

// The whole file, at most maxBytes; a larger file fails rather than being read in part.
PrivateFileRead readPrivateFile(const QString &path, qint64 maxBytes);

// Replaces the file whole. Fails, leaving what was there, when the path names a link, a folder or
// anything but a regular file, or when the write does not complete. The error says why.
bool writePrivateFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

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
// Removes every file setAsideUnreadableFile kept for `path`; true when none is left. The error
// says why the last one failed.
bool removeSetAsideFiles(const QString &path, QString *error = nullptr);

} // namespace platform
