#pragma once

#include "TesselCore/AppPlatform.h"
#include "TesselCore/OurAppAction.h"
#include "TesselCore/PromotedApp.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qurl.h>

#include <optional>

namespace tessel {

// Which actions a promoted app offers on a platform, with the links each opens or shows as a code,
// and the texts that name an app's platforms. Pure functions, safe on any thread.
struct OurApps
{
    // The host of the store's public web pages, used in the Apple TV link.
    static QString appStoreWebHost(); // "apps.apple.com"

    // App Store, then TestFlight, then website, each when it arises on the platform. An action that
    // would open a link the desktop must not hand to a handler (anything but https, or a store link
    // built here from https) is left out with a log line; links only shown as codes are kept.
    static QList<OurAppAction> actions(const PromotedApp &app, AppPlatform platform,
                                       const std::optional<QString> &referrer);
    // Whether a link may be opened: https, or a store scheme this code builds from https.
    static bool mayOpen(const QUrl &url);

    static QStringList platformNames(const QStringList &platforms);
    // The digits of the last "id<digits>" path component, 1 to 20 ASCII digits.
    static std::optional<QString> appStoreProductID(const QUrl &url);
    // The URL with every "from" query item replaced by one holding the referrer, last; the other
    // items keep their order and their bytes.
    static QUrl addingReferrer(const QUrl &url, const std::optional<QString> &referrer);
    // An https store page as a "macappstore" link; anything else unchanged.
    static QUrl macAppStoreURL(const QUrl &url);
    static QUrl tvAppStoreURL(const QString &productID);

    // Known platforms in their declaration order, then the others, each group in input order.
    static QStringList sortedPlatforms(const QStringList &platforms);
    // The display names on one line that only breaks after a dot: "iPhone · Apple TV".
    static QString platformLine(const QStringList &platforms);
};

} // namespace tessel
