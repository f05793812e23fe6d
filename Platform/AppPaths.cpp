/*
 * Finds the user's data and cache folders and makes private ones below them. openPrivateFolder()
 * has makePrivatePath() create the parents, then opens the last level and does its checks on the
 * open handle, so what was checked is what the caller uses. Failures leave their reason in errno,
 * and much of the order below protects it.
 */
#include "Platform/AppPaths.h"

#include "Platform/BuildInfo.h"
#include "Platform/PrivateFiles.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qstandardpaths.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString AppPaths::applicationSupportFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString AppPaths::cachesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
}

bool AppPaths::makePrivatePath(const QString &folder)
{
    const QString clean = QDir::cleanPath(folder);
    if (clean.isEmpty() || !clean.startsWith(u'/')) {
        errno = EINVAL;
        return false;
    }
    // Walk down from the root so that every missing level gets 0700, not the umask's mode.
    qsizetype next = 1;
    // For "/a/b" this makes "/a", then "/a/b": the position goes from 1 to 3 to 5, past the end.
    while (next <= clean.size()) {
        qsizetype slash = clean.indexOf(u'/', next);
        if (slash < 0)
            slash = clean.size();
        const QByteArray path = QFile::encodeName(clean.left(slash));
        if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
            return false;
        next = slash + 1;
    }
    struct stat info {};
    // EEXIST above may also mean a file, so the end result is checked. stat() follows links, so a
    // link to a folder passes here, unlike in openPrivateFolder().
    if (::stat(QFile::encodeName(clean).constData(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

FileDescriptor AppPaths::openPrivateFolder(const QString &folder, bool create)
{
    const QString clean = QDir::cleanPath(folder);
    const QByteArray path = QFile::encodeName(clean);
    if (create) {
        const qsizetype slash = clean.lastIndexOf(u'/');
        if (slash > 0 && !makePrivatePath(clean.left(slash)))
            return {};
        // The last level is made on its own: mkdir() does not follow a link there but reports
        // EEXIST, and O_NOFOLLOW below then refuses it.
        if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
            return {};
    }
    FileDescriptor fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.isOpen()) {
        // With O_DIRECTORY a link fails as "not a folder"; say which it was.
        struct stat link {};
        // errno is tested first because lstat() may change it.
        if (errno == ENOTDIR && ::lstat(path.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            errno = ELOOP;
        return {};
    }
    // Closing must not overwrite the reason.
    auto refuse = [&fd](int error) {
        fd.reset();
        errno = error;
        return FileDescriptor();
    };
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return refuse(errno);
    if (info.st_uid != ::geteuid())
        return refuse(EPERM);
    // The mask includes the setuid, setgid and sticky bits, so 01700 is reset to 0700 just like
    // 0755.
    if ((info.st_mode & 07777) != 0700 && ::fchmod(fd.get(), 0700) != 0)
        return refuse(errno);
    return fd;
}

QString AppPaths::temporaryFolder()
{
    const QString cache = cachesFolder();
    // Without a cache home the path would begin at the root folder.
    if (cache.isEmpty())
        return {};
    const QString folder = cache + u'/' + BuildInfo::bundleIdentifier() + QStringLiteral("/tmp");
    // Anything else in its place is set aside, so that it does not keep every export out for good.
    return preparePrivateFolder(folder, QDateTime::currentMSecsSinceEpoch()).handle.isOpen() ? folder : QString();
}

} // namespace platform
