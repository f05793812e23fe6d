#pragma once

// The files of the offline outboxes. Each outbox keeps its files in a private folder (0700) inside
// the shared container; every file is written whole (a new file renamed into place, mode 0600) and
// nothing is read or written through a symbolic link. The queue file is written while holding a
// lock file beside it, as the container's other shared files are, so that two programs never
// interleave their writes; it is read without one, since a write replaces it in one step.
//
// Failures throw tessel::DomainError: the file domain for a missing file (fileNoSuchFile), a read
// (fileReadUnknown) or a write (fileWriteUnknown) that failed, the POSIX domain for a folder that
// cannot be made or used, for a write that met a full disk or a folder that may not be written,
// and for a lock that stays taken.

#include "TesselCore/DomainError.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <functional>
#include <optional>

namespace cinderly::api::outboxfiles {

// Makes the folder and its missing parents (0700), the shared container it lies in and then the
// folder itself each by the rule of every store's folder (platform::preparePrivateFolder): a real
// folder of this user, or a link to a folder this user owns and nobody else may write. Anything
// else in the place of either is kept beside it as "<name>.unreadable-<time>" with what was queued
// in it, never to be sent, said in a log line, and a fresh folder made. Gives where the first that
// was set aside went, for the user to be told; throws when no folder can be had.
std::optional<QString> preparePrivateFolder(const QString &folder);

// Runs `body` while holding the lock file at `lockPath`; throws when another holds it too long.
// Anything but a regular file in the lock file's place is first set aside and a fresh one made.
void withLock(const QString &lockPath, const std::function<void()> &body);

// The whole file, at most `maxBytes`; none when there is no file.
std::optional<QByteArray> readFile(const QString &path, qint64 maxBytes);
// The whole file, at most `maxBytes`; a missing file fails.
QByteArray readExistingFile(const QString &path, qint64 maxBytes);
// Replaces the file whole after making its folder. A full disk and a folder that may not be
// written throw their POSIX error, so the user can be told which it was. Bytes past `maxBytes`,
// the most a read of the file takes, write nothing and throw `tooLarge`.
void writeFile(const QString &folder, const QString &path, const QByteArray &bytes, qint64 maxBytes,
               const tessel::DomainError &tooLarge);

// The queue file's bytes, none when there is no queue. Anything but a regular file in its place (a
// folder, a pipe, a link itself), or a file larger than `maxBytes`, is no queue this program wrote:
// it is set aside as setAsideQueueFile does, `setAside` names where it went, and the queue is what
// a writer put there since (none when nothing).
std::optional<QByteArray> readQueueFile(const QString &lockPath, const QString &path, qint64 maxBytes,
                                        std::optional<QString> &setAside);

// Writes the queue file whole while holding the lock. Bytes past `maxBytes` would leave a queue no
// load reads: nothing is written and queueFullError() is thrown.
void writeQueueFile(const QString &folder, const QString &lockPath, const QString &path, const QByteArray &bytes,
                    qint64 maxBytes);

// A queue file read whole that does not decode, kept beside it under a name that says so, while
// holding the lock: "queue.json" becomes "queue.unreadable-<milliseconds since 1970>.json". A
// writer may have replaced it since `read`: then nothing is set aside and the new bytes are given.
// With no `read`, what stood there was no regular file or was past `maxBytes`, and is set aside
// while it still is. Anything of those found there under the lock is set aside too. Throws when it
// stays where it is.
struct SetAsideQueue
{
    std::optional<QString> setAside;
    std::optional<QByteArray> replacedBy;
};
SetAsideQueue setAsideQueueFile(const QString &lockPath, const QString &path, const std::optional<QByteArray> &read,
                                qint64 maxBytes);

// Removes the folder with everything in it, never following a link: a link in its place is removed
// itself. False when something stayed.
bool removeFolder(const QString &folder);

} // namespace cinderly::api::outboxfiles
