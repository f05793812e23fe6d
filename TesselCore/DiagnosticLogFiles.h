#pragma once

#include "TesselCore/LogLevel.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <chrono>
#include <vector>

namespace tessel {

// File work of the diagnostic log store, done with system calls so that symbolic links are never
// followed and every check is made on the opened file, not on the path before opening it.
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

// The regular files (no links, no folders) of folder with log file names, by day and then name.
// A missing folder has none.
std::vector<Entry> list(const QString &folder);

// Opens "<folder>/tessel-<day>.log" for appending, creating it with mode 0600 when missing. Anything
// other than a regular file at that path fails with the file domain's invalid-name code.
int openDayFile(const QString &folder, const QString &day);
// Writes all bytes, retrying short writes.
void writeAll(int fd, QByteArrayView bytes);
// Forces the file to disk, then closes it; returns the failure of the forcing, if any.
void syncAndClose(int fd);

// Copies a regular file to a new file (never replacing one), mode 0600, keeping its modification time.
void copyFile(const QString &source, const QString &destination);
void remove(const QString &path);
bool exists(const QString &path);
bool sameContents(const QString &first, const QString &second);
// Renames, or copies and removes across file systems.
void move(const QString &source, const QString &destination);

// Moves the regular files "<prefix>…log" of an older store's folder into folder. A file equal to
// one already there is deleted; a different one moves in as "legacy-<UUID>-<day>.log".
void moveOldFiles(const QString &oldFolder, const QString &folder, const QString &prefix);

} // namespace DiagnosticLogFiles

} // namespace tessel
