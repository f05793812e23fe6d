#pragma once

// The copies of a draft's attachments below the drafts folder: "<root>/<owner key>/<file id>/<name>",
// every folder 0700. A pending file's stored localPath is never used as a path: it must name exactly
// these three checked parts, and the folder must lie inside the owner's folder without a symbolic
// link on the way, or nothing is read or removed.

#include "TesselAccount/SupportDraft.h"

#include "TesselCore/SupportCapabilities.h"

#include <QtCore/qstring.h>

#include <optional>

namespace tessel::supportfiles {

// 64 lower-case hexadecimal digits, as TesselToken::sha256Hex gives.
bool isOwnerKey(const QString &text);
// A file id: 1 to 64 ASCII letters, digits and "-".
bool isFileID(const QString &text);
// One path component: not empty, ".", or "..", no "/" or NUL, at most 255 UTF-8 bytes.
bool isFileName(const QString &text);

QString ownerFolder(const QString &root, const QString &ownerKey);
// The folder that holds the file's copy, when its stored path is the owner's and checks out.
std::optional<QString> fileFolder(const QString &root, const QString &ownerKey, const SupportPendingFile &file);
std::optional<QString> filePath(const QString &root, const QString &ownerKey, const SupportPendingFile &file);

// Removes a folder and what it holds, or a link in its place, never what the link leads to;
// failures are ignored. Only for folders found above.
void removeFolder(const QString &folder);

// Fails with the SupportFailure the limits name, checked in this order: the file's size, the
// number of files, the reply's total.
void checkLimits(const SupportCapabilities &limits, qint64 bytes, const QList<SupportPendingFile> &files);

// Inspects and copies a picked file into a new folder of its own; runs off the main thread.
// Throws SupportFailure (invalid file, limits) or a DomainError of the file system.
SupportPendingFile makePendingFile(const QString &picked, const SupportCapabilities &limits,
                                   const QList<SupportPendingFile> &existing, const QString &root,
                                   const QString &ownerKey);
// Copies a built diagnostic archive in as "diagnostics.zip".
SupportPendingFile makeDiagnosticsPendingFile(const QString &ownerKey, const QString &root, const QString &archive,
                                              qint64 bytes);

// The name a downloaded attachment is written under: its last path component, without control
// characters, at most 255 UTF-8 bytes; "", "." and ".." become "attachment".
QString downloadName(const QString &name);

} // namespace tessel::supportfiles
