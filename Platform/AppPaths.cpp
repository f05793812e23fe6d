#include "Platform/AppPaths.h"

#include "Platform/BuildInfo.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qstandardpaths.h>

#include <cerrno>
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
    if (::stat(QFile::encodeName(clean).constData(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

QString AppPaths::temporaryFolder()
{
    const QString cache = cachesFolder();
    if (cache.isEmpty())
        return {};
    const QString folder = cache + u'/' + BuildInfo::bundleIdentifier() + QStringLiteral("/tmp");
    if (!makePrivatePath(folder))
        return {};
    const QByteArray path = QFile::encodeName(folder);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return {};
    if ((info.st_mode & 0077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return {};
    return folder;
}

} // namespace platform
