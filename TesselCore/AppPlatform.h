#pragma once

#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <array>
#include <optional>

namespace tessel {

// The devices a promoted app runs on, in the order apps list them.
enum class AppPlatform { iPhone, iPad, mac, appleTV, vision };

inline constexpr std::array<AppPlatform, 5> allAppPlatforms{AppPlatform::iPhone, AppPlatform::iPad, AppPlatform::mac,
                                                             AppPlatform::appleTV, AppPlatform::vision};

// "ios", "ipados", "macos", "tvos", "visionos".
QString rawValue(AppPlatform platform);
std::optional<AppPlatform> appPlatformFromRawValue(QStringView text);
// "iPhone", "iPad", "Mac", "Apple TV", "Apple Vision Pro".
QString displayName(AppPlatform platform);
// The platform of a device from its two flags; the Mac wins.
AppPlatform appPlatformForDevice(bool isPad, bool isMac);

constexpr auto jsonRawValues(AppPlatform)
{
    using enum AppPlatform;
    return platform::json::rawValues<AppPlatform>(
        {{iPhone, "ios"}, {iPad, "ipados"}, {mac, "macos"}, {appleTV, "tvos"}, {vision, "visionos"}});
}

} // namespace tessel
