/*
 * Keeps the raw text and title of each destination in one table, indexed by enum value in one
 * direction and searched in the other.
 */
#include "TesselCore/OurAppDestination.h"

#include <utility>

namespace tessel {

namespace {

struct Names
{
    OurAppDestination destination;
    QStringView raw;
    QStringView title;
};

// Rows must stand in enum order, because namesOf uses the enum's value as index; swapped rows
// would exchange the texts of two destinations.
constexpr std::array<Names, 3> names{{
    {OurAppDestination::appStore, u"appstore", u"App Store"},
    {OurAppDestination::testFlight, u"testflight", u"TestFlight"},
    {OurAppDestination::website, u"website", u"Website"},
}};

const Names &namesOf(OurAppDestination destination)
{
    return names[static_cast<std::size_t>(destination)];
}

} // namespace

QString rawValue(OurAppDestination destination)
{
    return namesOf(destination).raw.toString();
}

std::optional<OurAppDestination> ourAppDestinationFromRawValue(QStringView text)
{
    for (const auto &entry : names) {
        if (entry.raw == text)
            return entry.destination;
    }
    return std::nullopt;
}

QString title(OurAppDestination destination)
{
    return namesOf(destination).title.toString();
}

} // namespace tessel
