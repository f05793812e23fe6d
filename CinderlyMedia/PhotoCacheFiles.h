#pragma once

// The file work of the photo cache. Every name is one the cache made from a checked photo id, and
// nothing here follows a symbolic link: a link or anything else that is not a regular file in a
// rendition's place reads as missing and is never written through.

#include "Platform/PrivateFiles.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <optional>
#include <vector>

namespace cinderly::media::PhotoCacheFiles {

// The whole file, its modification date set to now; none when it is missing, unreadable, no
// regular file or larger than the kind of file's limit.
std::optional<QByteArray> readAndTouch(const QString &path, const platform::StoreFileLimit &limit);
// The whole file without changing its date.
std::optional<QByteArray> read(const QString &path, const platform::StoreFileLimit &limit);
// Creates the folder (mode 0700) when missing, setting aside anything else in its place, then
// replaces the file whole (mode 0600); more than the limit, which a read takes, writes nothing.
// A failure, with a log line, says why the file was not written.
platform::FileWriteResult write(const QString &folder, const QString &name, const QByteArray &bytes,
                                const platform::StoreFileLimit &limit);
// Removes the file or a link in its place; a missing file counts as removed.
void remove(const QString &path);

struct Listed
{
    QString name;
    qint64 size = 0;
    // Milliseconds since 1970; the smallest value when the date cannot be read.
    qint64 modified = 0;
};
// The regular ".jpg" files of the folder; empty when it cannot be listed.
std::vector<Listed> listRenditions(const QString &folder);

} // namespace cinderly::media::PhotoCacheFiles
