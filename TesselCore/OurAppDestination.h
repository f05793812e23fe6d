#pragma once

#include <QtCore/qstring.h>

#include <array>
#include <optional>

namespace tessel {

// The destination the user chose for a promoted app.
enum class OurAppDestination { appStore, testFlight, website };

inline constexpr std::array<OurAppDestination, 3> allOurAppDestinations{
    OurAppDestination::appStore, OurAppDestination::testFlight, OurAppDestination::website};

// "appstore", "testflight", "website": the text the click report sends.
QString rawValue(OurAppDestination destination);
std::optional<OurAppDestination> ourAppDestinationFromRawValue(QStringView text);
// "App Store", "TestFlight", "Website".
QString title(OurAppDestination destination);

} // namespace tessel
