#include "CinderlyAPI/Core/InstallationID.h"

#include "CinderlyAPI/Core/APILog.h"

#include "TesselCore/TesselLogger.h"

#include "Platform/UserDefaults.h"

#include <QtCore/quuid.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

bool isUsable(const QString &identifier)
{
    if (identifier.size() < 16 || identifier.size() > 64)
        return false;
    return std::all_of(identifier.begin(), identifier.end(), [](QChar character) {
        const char16_t unit = character.unicode();
        return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9') || unit == u'-';
    });
}

} // namespace

QString InstallationID::defaultsKey()
{
    return u"CinderlyKit.installationID"_s;
}

QString InstallationID::value(platform::UserDefaults &defaults, const QString &key)
{
    const std::optional<QString> stored = defaults.stringValue(key);
    if (stored && isUsable(*stored))
        return *stored;
    const QString identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // The store keeps it in memory, so the rest of this run uses the same one, and saves it with its
    // next write.
    if (const platform::FileWriteResult saved = defaults.setString(key, identifier); !saved)
        apiLog().warning(u"The new installation identifier is not saved yet: "_s + saved.errorString);
    return identifier;
}

} // namespace cinderly::api
