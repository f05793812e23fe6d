/*
 * Translates platforms to their raw and display names and back through one table, which the enum's
 * value indexes.
 */
#include "TesselCore/AppPlatform.h"

namespace tessel {

namespace {

struct PlatformNames
{
    QStringView raw;
    QStringView display;
};

// The rows must keep the order of AppPlatform's enumerators: mac has the value 2 and so reads the
// third row. The raw names are also written out in jsonRawValues, so a change belongs in both
// places.
constexpr std::array<PlatformNames, 5> platformNames{{
    {u"ios", u"iPhone"},
    {u"ipados", u"iPad"},
    {u"macos", u"Mac"},
    {u"tvos", u"Apple TV"},
    {u"visionos", u"Apple Vision Pro"},
}};

} // namespace

QString rawValue(AppPlatform platform)
{
    return platformNames[static_cast<std::size_t>(platform)].raw.toString();
}

std::optional<AppPlatform> appPlatformFromRawValue(QStringView text)
{
    for (const AppPlatform platform : allAppPlatforms) {
        if (platformNames[static_cast<std::size_t>(platform)].raw == text)
            return platform;
    }
    return std::nullopt;
}

QString displayName(AppPlatform platform)
{
    return platformNames[static_cast<std::size_t>(platform)].display.toString();
}

AppPlatform appPlatformForDevice(bool isPad, bool isMac)
{
    if (isMac)
        return AppPlatform::mac;
    return isPad ? AppPlatform::iPad : AppPlatform::iPhone;
}

} // namespace tessel
