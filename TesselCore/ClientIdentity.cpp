/*
 * Builds the identity of the running application from its bundle's Info values and maps client
 * platforms to their raw names. Both lookups search the same table of pairs, so the order of its
 * rows has no meaning. Absent Info values end up as empty strings in the identity, and
 * fromBundle() reports no failure.
 */
#include "TesselCore/ClientIdentity.h"

#include <QtCore/qvariant.h>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

constexpr std::array<std::pair<ClientPlatform, QStringView>, 4> clientPlatformNames{{
    {ClientPlatform::macos, u"macos"},
    {ClientPlatform::ios, u"ios"},
    {ClientPlatform::tvos, u"tvos"},
    {ClientPlatform::visionos, u"visionos"},
}};

QString textValue(const QVariantMap &info, const QString &key)
{
    const QVariant value = info.value(key);
    // The type is checked first because QVariant::toString() would turn a number such as 42 into
    // text, while a value that is not text has to count as absent.
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

bool DistributionChannel::isDirect() const
{
    // Two raw values mean direct distribution, so comparing a channel with direct() would miss
    // "mac-direct".
    return rawValue == u"direct"_s || rawValue == u"mac-direct"_s;
}

QString rawValue(ClientPlatform platform)
{
    for (const auto &[value, name] : clientPlatformNames) {
        if (value == platform)
            return name.toString();
    }
    return {};
}

std::optional<ClientPlatform> clientPlatformFromRawValue(QStringView text)
{
    for (const auto &[value, name] : clientPlatformNames) {
        if (name == text)
            return value;
    }
    return std::nullopt;
}

QString ClientIdentity::distributionChannelKey()
{
    return u"TesselDistributionChannel"_s;
}

ClientIdentity ClientIdentity::fromBundle(const QVariantMap &info, const QString &channelKey)
{
    ClientIdentity identity;
    identity.bundleID = textValue(info, u"CFBundleIdentifier"_s);
    identity.version = textValue(info, u"CFBundleShortVersionString"_s);
    identity.build = textValue(info, u"CFBundleVersion"_s);
    identity.channel = DistributionChannel{textValue(info, channelKey)};
    identity.platform = ClientPlatform::macos;
    return identity;
}

} // namespace tessel
