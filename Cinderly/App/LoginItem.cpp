/*
 * The entry file's presence is the whole setting: isEnabled looks for it, and setEnabled copies
 * the template's bytes there or removes it. No flag is kept in memory, so a change made outside
 * the application shows at the next call.
 */
#include "Cinderly/App/LoginItem.h"

#include "Platform/PrivateFiles.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qstandardpaths.h>

namespace cinderly {

QString LoginItem::entryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/autostart/com.halvo.Cinderly.desktop");
}

QString LoginItem::templatePath()
{
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("cinderly/autostart/com.halvo.Cinderly.desktop"));
}

bool LoginItem::isEnabled()
{
    return QFileInfo(entryPath()).isFile();
}

bool LoginItem::setEnabled(bool enabled)
{
    const QString entry = entryPath();
    if (!enabled)
        return !QFileInfo::exists(entry) || QFile::remove(entry);
    const QString source = templatePath();
    if (source.isEmpty())
        return false;
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.read(64 * 1024);
    // A new user may have no autostart folder yet; mkpath also succeeds when it exists.
    if (!QDir().mkpath(QFileInfo(entry).absolutePath()))
        return false;
    return platform::writePrivateFile(entry, text);
}

} // namespace cinderly
