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
    if (!defaults.setString(key, identifier))
        apiLog().warning(u"The new installation identifier could not be saved; it holds for this run only."_s);
    return identifier;
}

} // namespace cinderly::api
