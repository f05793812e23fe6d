#pragma once

// The file work of the photo cache. Every name is one the cache made from a checked photo id, and
// nothing here follows a symbolic link: a link or anything else that is not a regular file in a
// rendition's place reads as missing and is never written through.

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <optional>
#include <vector>

namespace cinderly::media::PhotoCacheFiles {

// The whole file, its modification date set to now; none when it is missing, unreadable, no
// regular file or larger than maxBytes.
std::optional<QByteArray> readAndTouch(const QString &path, qint64 maxBytes);
// The whole file without changing its date.
std::optional<QByteArray> read(const QString &path, qint64 maxBytes);
// Creates the folder (mode 0700) when missing, then replaces the file whole (mode 0600).
bool write(const QString &folder, const QString &name, const QByteArray &bytes);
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
