/*
 * Reads the application's identity from bundle Info values and turns it into the headers that name
 * the application to the service. The platform and the client kind are fixed for macOS; the other
 * values come from the map.
 */
#include "CinderlyAPI/Core/AppIdentity.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

QString infoText(const QVariantMap &info, const QString &key)
{
    const QVariant value = info.value(key);
    // The type is tested first because toString() would also convert other types: a build stored
    // as the number 42 reads as empty, not as "42".
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

QString AppIdentity::channelInfoKey()
{
    return u"TesselDistributionChannel"_s;
}

AppIdentity AppIdentity::fromBundle(const QVariantMap &info, const QString &channelKey)
{
    // Filled by position, so the order must follow the members' declaration in the struct: five
    // strings in a row would swap without a compile error.
    return {infoText(info, u"CFBundleIdentifier"_s), infoText(info, u"CFBundleShortVersionString"_s),
            infoText(info, u"CFBundleVersion"_s), infoText(info, channelKey), u"macos"_s, models::ClientKind::macos};
}

HeaderTable AppIdentity::headers() const
{
    HeaderTable headers{{u"X-Tessel-Bundle-ID"_s, bundleID},
                        {u"X-Tessel-App-Version"_s, appVersion},
                        {u"X-Tessel-Build"_s, build},
                        {u"X-Tessel-Platform"_s, platform}};
    // An empty channel leaves the header out entirely, unlike the four above, which are sent even
    // when blank.
    if (!channel.isEmpty())
        headers.emplace(u"X-Tessel-Channel"_s, channel);
    return headers;
}

size_t qHash(const AppIdentity &identity, size_t seed)
{
    return qHashMulti(seed, identity.bundleID, identity.appVersion, identity.build, identity.channel, identity.platform,
                      int(identity.clientKind));
}

} // namespace cinderly::api
