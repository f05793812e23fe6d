/*
 * Works out the path of the shared folder and prepares the folder for use. sharedContainerURL()
 * takes the path from the environment variable or builds it from the group identifier, and returns
 * it even when the folder could not be made. usableSharedContainer() starts from that path and
 * goes on to check what stands there, so a caller that means to keep files needs its answer, not
 * the bare path. The choice is not kept between calls: each one reads the environment again and
 * goes to the disk.
 */
#include "Cinderly/Domain/SharedContainer.h"

#include "Platform/AppPaths.h"
#include "Platform/BuildInfo.h"
#include "Platform/PrivateFiles.h"
#include "TesselCore/LogSafeText.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qdir.h>
#include <QtCore/qloggingcategory.h>
#include <QtCore/qvariant.h>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

Q_LOGGING_CATEGORY(lcSharedContainer, "cinderly.container")

const QString builtInGroupIdentifier = u"group.com.halvo.Cinderly"_s;

bool isPathSegment(const QString &name)
{
    // The name is joined to a parent path, where "a/b" or ".." would lead to another folder, and a
    // null character would cut the path short in system calls.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

} // namespace

QString sharedGroupIdentifier()
{
    // A missing entry, one of another type or one that is no path segment falls through to the
    // built-in identifier.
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
        // Turns "/tmp/x/../y/" into "/tmp/y", so that different spellings of one folder give the
        // same path.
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
    // Anything but a folder in its place would keep every file out of it for good: it is set aside.
    const platform::PrivateFolder prepared = platform::preparePrivateFolder(folder, QDateTime::currentMSecsSinceEpoch());
    if (prepared.setAside)
        qCWarning(lcSharedContainer).noquote() << "what stood in the place of the shared folder is kept as"
                                               << tessel::logSafeText(*prepared.setAside);
    if (!prepared.handle.isOpen()) {
        qCWarning(lcSharedContainer).noquote() << "the shared folder" << tessel::logSafeText(folder)
                                               << "is not a folder of this user; nothing is kept in it:"
                                               << std::strerror(prepared.error);
        return std::nullopt;
    }
    return folder;
}

} // namespace cinderly
