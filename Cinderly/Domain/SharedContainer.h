#pragma once

// The folder the application shares with its widget program, standing in for an application-group
// container: "<XDG data home>/<group identifier>", which both programs compute alike. The variable
// CINDERLY_SHARED_CONTAINER, an absolute path, puts it elsewhere (tests). The folder is private to
// the user (0700) and its files too (0600); no file in it is read or written through a link.

#include <QtCore/qstring.h>

#include <optional>

namespace cinderly {

// The application group's identifier, "group.com.halvo.Cinderly" unless the build names another.
QString sharedGroupIdentifier();

// The container folder, made (0700) with any missing parents when it is not there. Never fails:
// a folder that cannot be made is returned all the same, and reading or writing in it then fails.
QString sharedContainerURL();

// The container folder when files can be kept in it: a real folder of this user, never a link, its
// mode tightened to 0700 when it was looser. Anything else in its place (a file, a pipe, a link) is
// kept beside it as "<name>.unreadable-<time>" and a fresh folder made. None, with a log line, when
// no folder can be had (a folder of another user stays as it is).
std::optional<QString> usableSharedContainer();

} // namespace cinderly
