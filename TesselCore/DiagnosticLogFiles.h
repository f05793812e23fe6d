#pragma once

#include "Platform/FileDescriptor.h"
#include "TesselCore/LogLevel.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <chrono>
#include <vector>

namespace tessel {

// File work of the diagnostic log store, done with system calls relative to the folder's handle so
// that symbolic links are never followed and every check is made on the opened file, not on the
// path before opening it.
// Failures are thrown as DomainError.
namespace DiagnosticLogFiles {

struct Entry
{
    QString name;
    QString day; // "YYYY-MM-DD", or empty when the name holds none
    qint64 size = 0;
};

// Appends the stored line "[LEVEL] [category] <timestamp> message\n", the message cut to its first
// 65,536 Unicode scalar values.
void appendStoredLine(QByteArray &buffer, LogLevel level, QByteArrayView category,
                      std::chrono::system_clock::time_point time, QByteArrayView message);

// Whether a name is one of ours or of an older or migrated store: "<prefix>-YYYY-MM-DD[-NNNN].log".
bool isLogFileName(const QString &name);
// The day that stands right before the optional four digits and ".log"; empty when there is none.
QString dayOfName(const QString &name);

// The store's folder, opened as a private folder of this user (see platform::AppPaths): a link in
// its place fails with the file domain's invalid-name code, a folder of another user with its
// no-permission code. Without `create`, a missing folder gives no handle. Every other operation
// works relative to such a handle, so nothing it does can leave the folder.
platform::FileDescriptor openFolder(const QString &folder, bool create);

// The regular files (no links, no folders) of the folder with log file names, by day and then
// name. No handle has none.
std::vector<Entry> list(int folder);

// Opens the folder's "tessel-<day>.log" for appending, creating it with mode 0600 when missing.
// Anything other than a regular file at that name fails with the file domain's invalid-name code.
int openDayFile(int folder, const QString &day);
// Writes all bytes, retrying short writes.
void writeAll(int fd, QByteArrayView bytes);
// Forces the file to disk, then closes it; returns the failure of the forcing, if any.
void syncAndClose(int fd);

// Copies a regular file of one folder to a new file of the same name in another (never replacing
// one), mode 0600, keeping its modification time.
void copyFile(int fromFolder, const QString &name, int toFolder);
void remove(int folder, const QString &name);

// Moves the regular files "<prefix>…log" of an older store's folder into folder. A file equal to
// one already there is deleted; a different one moves in as "legacy-<UUID>-<day>.log". An old
// folder that is a link is not read.
void moveOldFiles(const QString &oldFolder, int folder, const QString &prefix);

} // namespace DiagnosticLogFiles

} // namespace tessel
