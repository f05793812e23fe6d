#include "Cinderly/Domain/SharedContainer.h"

#include "Platform/AppPaths.h"
#include "Platform/BuildInfo.h"
#include "TesselCore/LogSafeText.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qloggingcategory.h>
#include <QtCore/qvariant.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

Q_LOGGING_CATEGORY(lcSharedContainer, "cinderly.container")

const QString builtInGroupIdentifier = u"group.com.halvo.Cinderly"_s;

bool isPathSegment(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

} // namespace

QString sharedGroupIdentifier()
{
    const QVariant configured = platform::BuildInfo::infoDictionary().value(u"CinderlyAppGroup"_s);
    // It names a folder, so it must be one path segment.
    if (configured.typeId() == QMetaType::QString && isPathSegment(configured.toString()))
        return configured.toString();
    return builtInGroupIdentifier;
}

QString sharedContainerURL()
{
    QString folder;
    const QString overridden = qEnvironmentVariable("CINDERLY_SHARED_CONTAINER");
    if (!overridden.isEmpty() && QDir::isAbsolutePath(overridden)) {
        folder = QDir::cleanPath(overridden);
    } else {
        if (!overridden.isEmpty())
            qCWarning(lcSharedContainer) << "ignoring CINDERLY_SHARED_CONTAINER, which is not an absolute path";
        folder = platform::AppPaths::applicationSupportFolder() + u'/' + sharedGroupIdentifier();
    }
    if (!platform::AppPaths::makePrivatePath(folder))
        qCWarning(lcSharedContainer).noquote() << "cannot make the shared folder" << tessel::logSafeText(folder) << ":"
                                               << std::strerror(errno);
    return folder;
}

std::optional<QString> usableSharedContainer()
{
    const QString folder = sharedContainerURL();
    const QByteArray path = QFile::encodeName(folder);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        qCWarning(lcSharedContainer).noquote() << "the shared folder" << tessel::logSafeText(folder) << "is missing:"
                                               << std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        qCWarning(lcSharedContainer).noquote() << "the shared folder" << tessel::logSafeText(folder)
                                               << "is not a folder of this user; nothing is kept in it";
        return std::nullopt;
    }
    if ((info.st_mode & 0077) != 0 && ::chmod(path.constData(), 0700) != 0) {
        qCWarning(lcSharedContainer).noquote() << "cannot make the shared folder private:" << std::strerror(errno);
        return std::nullopt;
    }
    return folder;
}

} // namespace cinderly
