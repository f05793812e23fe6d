#pragma once

#include "TesselCore/OurAppDestination.h"

#include "Platform/Json/Json.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qurl.h>

#include <boost/describe/class.hpp>

#include <optional>

namespace tessel {

// One entry of the maker's catalogue of other apps; identified by id.
struct PromotedApp
{
    QString id;
    QString project;
    QString name;
    QString shortDescription;
    QList<QString> platforms;
    std::optional<QUrl> iconURL;
    std::optional<QUrl> headerURL;
    std::optional<QUrl> appStoreURL;
    std::optional<QUrl> testflightURL;
    std::optional<QUrl> websiteURL;
    std::optional<QString> bundleID;
    std::optional<QUrl> appStoreClickURL;
    std::optional<QUrl> testflightClickURL;
    std::optional<QUrl> websiteClickURL;

    bool operator==(const PromotedApp &) const = default;

    // The App Store page, else TestFlight, else the website.
    std::optional<QUrl> primaryURL() const;
    std::optional<QUrl> url(OurAppDestination destination) const;
    std::optional<QUrl> clickURL(OurAppDestination destination) const;
    // False for an absent or empty text and for an entry without a bundle id.
    bool matches(const std::optional<QString> &bundleID) const;
};
BOOST_DESCRIBE_STRUCT(PromotedApp, (), (id, project, name, shortDescription, platforms, iconURL, headerURL, appStoreURL,
                                        testflightURL, websiteURL, bundleID, appStoreClickURL, testflightClickURL,
                                        websiteClickURL))

constexpr auto jsonRawValues(OurAppDestination)
{
    using enum OurAppDestination;
    return platform::json::rawValues<OurAppDestination>({{appStore, "appstore"}, {testFlight, "testflight"}, {website, "website"}});
}

} // namespace tessel

// Compiled once, in PromotedApp.cpp.
PLATFORM_JSON_EXTERN_CODERS(tessel::PromotedApp);
