#pragma once

#include "Platform/FileDescriptor.h"

#include <QtCore/qstring.h>

namespace platform {

// Where this user's files live: the XDG folders that stand for Application Support and Caches, and a
// private folder for temporary files that other users cannot see or pre-empt.
struct AppPaths
{
    // The XDG data home (Application Support); callers add their own subfolder.
    static QString applicationSupportFolder();
    // The XDG cache home.
    static QString cachesFolder();
    // "<cache>/<bundle id>/tmp", created mode 0700 when missing and checked to be a real folder of
    // this user with no access for others; anything else in its place is set aside as
    // preparePrivateFolder does. Empty when no such folder can be had.
    static QString temporaryFolder();

    // Creates folder and its missing parents, each new one with mode 0700; an existing folder is
    // left as it is. Returns false with errno set when it fails.
    static bool makePrivatePath(const QString &folder);

    // Opens a folder that only this user may use, without following a link at its own path, so
    // that everything done relative to the handle stays inside it. With `create`, a missing folder
    // and its missing parents are made with mode 0700. A folder of this user loses any access of
    // others. Gives no handle, with errno set, for a link (ELOOP), something other than a folder
    // (ENOTDIR), a folder of another user (EPERM) or a missing one (ENOENT).
    static FileDescriptor openPrivateFolder(const QString &folder, bool create);
};

} // namespace platform
