/*
 * Picks addresses from a catalogue entry: primaryURL takes the first one present in a fixed order,
 * while url and clickURL answer for one destination and return no value when the entry has none.
 */
#include "TesselCore/PromotedApp.h"

namespace tessel {

std::optional<QUrl> PromotedApp::primaryURL() const
{
    if (appStoreURL)
        return appStoreURL;
    if (testflightURL)
        return testflightURL;
    return websiteURL;
}

std::optional<QUrl> PromotedApp::url(OurAppDestination destination) const
{
    switch (destination) {
    case OurAppDestination::appStore:
        return appStoreURL;
    case OurAppDestination::testFlight:
        return testflightURL;
    case OurAppDestination::website:
        return websiteURL;
    }
    return std::nullopt;
}

std::optional<QUrl> PromotedApp::clickURL(OurAppDestination destination) const
{
    switch (destination) {
    case OurAppDestination::appStore:
        return appStoreClickURL;
    case OurAppDestination::testFlight:
        return testflightClickURL;
    case OurAppDestination::website:
        return websiteClickURL;
    }
    return std::nullopt;
}

bool PromotedApp::matches(const std::optional<QString> &text) const
{
    // An empty text is refused before comparing, so it cannot match an entry whose bundle id is
    // also empty.
    if (!text || text->isEmpty() || !bundleID)
        return false;
    return *bundleID == *text;
}

} // namespace tessel

PLATFORM_JSON_INSTANTIATE_CODERS(tessel::PromotedApp);
