#pragma once

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariantmap.h>

#include <optional>

namespace tessel {

// How a build is distributed; any text is a channel, a few have names.
struct DistributionChannel
{
    QString rawValue;

    static DistributionChannel appStore() { return {QStringLiteral("app-store")}; }
    static DistributionChannel direct() { return {QStringLiteral("direct")}; }
    static DistributionChannel unspecified() { return {}; }

    // A build distributed outside the App Store.
    bool isDirect() const;

    bool operator==(const DistributionChannel &) const = default;
};

inline size_t qHash(const DistributionChannel &channel, size_t seed = 0) noexcept
{
    return qHash(channel.rawValue, seed);
}

// The operating-system family a client reports; this application always reports macos, the only
// desktop platform the service knows.
enum class ClientPlatform { macos, ios, tvos, visionos };

QString rawValue(ClientPlatform platform);
std::optional<ClientPlatform> clientPlatformFromRawValue(QStringView text);

// Who is calling: the running build as the Tessel identity headers describe it.
struct ClientIdentity
{
    QString bundleID;
    QString version;
    QString build;
    DistributionChannel channel;
    ClientPlatform platform = ClientPlatform::macos;

    bool operator==(const ClientIdentity &) const = default;

    // The Info key that holds the build's channel.
    static QString distributionChannelKey();

    // Reads a bundle's Info values ("CFBundleIdentifier", "CFBundleShortVersionString",
    // "CFBundleVersion" and the channel key); a missing or non-text value counts as absent.
    static ClientIdentity fromBundle(const QVariantMap &info, const QString &channelKey = distributionChannelKey());
};

} // namespace tessel
