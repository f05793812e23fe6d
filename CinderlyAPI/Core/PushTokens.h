#pragma once

#include "CinderlyModels/Foundation/Devices.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly::api {

// Push tokens in the service's form, and the push environment a build's tokens belong to.
struct PushTokens
{
    PushTokens() = delete;

    // Two lower-case hexadecimal digits per byte, nothing between.
    static QString hexString(const QByteArray &token);
    // From the bundle's "Contents/embedded.provisionprofile"; production when there is none.
    static models::APNsEnvironment apnsEnvironment(const QString &bundlePath);
    // Development only when the profile's entitlement says so within 200 characters of its key;
    // every doubt is production.
    static models::APNsEnvironment apnsEnvironment(const QByteArray &profile);
};

// What the system hands over of push tokens. This platform has no push service: its source
// yields none, so the device registers with its installation, name, version and alert switch and
// no token, and no Live Activity is ever registered.
class PushTokenSource
{
public:
    virtual ~PushTokenSource() = default;
    virtual std::optional<QByteArray> apnsToken() const = 0;
    virtual std::optional<QByteArray> pushToStartToken() const = 0;
};

class SystemPushTokens final : public PushTokenSource
{
public:
    std::optional<QByteArray> apnsToken() const override { return std::nullopt; }
    std::optional<QByteArray> pushToStartToken() const override { return std::nullopt; }
};

} // namespace cinderly::api
