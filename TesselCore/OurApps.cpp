/*
 * Turns a catalogue entry into the buttons for one platform. actions picks a kind for the store
 * page from platform, listing and product id, then handles TestFlight and website alike, and
 * passes each candidate through appendIfSafe, which checks the links it would open with mayOpen.
 * Click addresses, with the referrer added, go only into codes to be scanned; links opened
 * directly use the plain address. The platform texts are built separately: sort, then name, then
 * join.
 */
#include "TesselCore/OurApps.h"

#include "TesselCore/TesselLogger.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

const TesselLogger &promoLogger()
{
    static const TesselLogger logger(u"promo"_s);
    return logger;
}

QString macAppStoreScheme()
{
    return u"macappstore"_s;
}

QString tvAppStoreScheme()
{
    // QUrl keeps schemes in lower case; schemes compare without case.
    return u"com.apple.tvappstore"_s;
}

bool isHttps(const QUrl &url)
{
    return url.isValid() && url.scheme().compare(u"https"_s, Qt::CaseInsensitive) == 0 && !url.host().isEmpty();
}

// The links an action opens; shown codes are not among them.
QList<QUrl> openedLinks(const OurAppAction &action)
{
    return std::visit(
        [](const auto &kind) -> QList<QUrl> {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, OurAppAction::StoreSheet>)
                return {kind.fallback};
            else if constexpr (std::is_same_v<Kind, OurAppAction::Open>)
                return kind.fallback ? QList<QUrl>{kind.url, *kind.fallback} : QList<QUrl>{kind.url};
            else if constexpr (std::is_same_v<Kind, OurAppAction::OpenOrShowCode>)
                return {kind.target};
            else
                return {};
        },
        action.kind);
}

// A QR code action yields no links to check, and all_of over an empty list is true, so it is kept.
// The log line names only the destination, not the address.
void appendIfSafe(QList<OurAppAction> &actions, OurAppAction action)
{
    const QList<QUrl> links = openedLinks(action);
    if (std::all_of(links.cbegin(), links.cend(), &OurApps::mayOpen)) {
        actions.append(std::move(action));
        return;
    }
    promoLogger().notice(u"Our Apps: left out the "_s + rawValue(action.destination)
                         + u" action, whose link is not https"_s);
}

// The referrer goes onto a click address only; without one the plain address is shown unchanged.
QUrl clickOrPlain(const std::optional<QUrl> &click, const QUrl &plain, const std::optional<QString> &referrer)
{
    return click ? OurApps::addingReferrer(*click, referrer) : plain;
}

} // namespace

QString OurApps::appStoreWebHost()
{
    return u"apps.apple.com"_s;
}

bool OurApps::mayOpen(const QUrl &url)
{
    if (isHttps(url))
        return true;
    // The store links built here keep the https page's host and path; a service cannot send them.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == macAppStoreScheme() || scheme == tvAppStoreScheme()) && !url.host().isEmpty();
}

QList<OurAppAction> OurApps::actions(const PromotedApp &app, AppPlatform platform, const std::optional<QString> &referrer)
{
    QList<OurAppAction> actions;
    if (app.appStoreURL) {
        const QUrl &store = *app.appStoreURL;
        const bool listed = app.platforms.contains(rawValue(platform));
        const QUrl code = clickOrPlain(app.appStoreClickURL, store, referrer);
        const std::optional<QString> id = appStoreProductID(store);
        // Stays empty when the platform offers no store action, as for an unlisted app on iPhone,
        // iPad, mac or vision.
        std::optional<OurAppAction::Kind> kind;
        switch (platform) {
        case AppPlatform::iPhone:
        case AppPlatform::iPad:
            if (listed && id)
                kind = OurAppAction::StoreSheet{*id, store};
            else if (listed)
                kind = OurAppAction::Open{store, std::nullopt};
            break;
        case AppPlatform::mac:
            if (listed) {
                const QUrl converted = macAppStoreURL(store);
                // macAppStoreURL returns its input when it cannot convert; the fallback is then
                // dropped, since it would be the same address again.
                kind = OurAppAction::Open{converted, converted != store ? std::optional(store) : std::nullopt};
            }
            break;
        case AppPlatform::appleTV:
            // An unlisted app still gets a code here, because another device can scan it; a listed
            // one without a product id does too, as the TV link needs the id.
            if (listed && id)
                kind = OurAppAction::OpenOrShowCode{tvAppStoreURL(*id), code, store};
            else
                kind = OurAppAction::QRCode{code, store};
            break;
        case AppPlatform::vision:
            if (listed)
                kind = OurAppAction::Open{store, std::nullopt};
            break;
        }
        if (kind)
            appendIfSafe(actions, OurAppAction{OurAppDestination::appStore, *kind});
    }
    for (const OurAppDestination destination : {OurAppDestination::testFlight, OurAppDestination::website}) {
        const std::optional<QUrl> url = app.url(destination);
        if (!url)
            continue;
        if (platform == AppPlatform::appleTV)
            appendIfSafe(actions, {destination, OurAppAction::QRCode{clickOrPlain(app.clickURL(destination), *url, referrer), *url}});
        else
            appendIfSafe(actions, {destination, OurAppAction::Open{*url, std::nullopt}});
    }
    return actions;
}

QStringList OurApps::platformNames(const QStringList &platforms)
{
    QStringList names;
    names.reserve(platforms.size());
    for (const QString &platform : platforms) {
        if (const auto known = appPlatformFromRawValue(platform))
            names.append(displayName(*known));
        else if (platform == u"watchos"_s)
            names.append(u"Apple Watch"_s);
        else
            names.append(platform);
    }
    return names;
}

std::optional<QString> OurApps::appStoreProductID(const QUrl &url)
{
    const QStringList components = url.path().split(u'/');
    // Searched from the end, going on past misfits: "/app/id42/id-notes" skips "id-notes", whose
    // rest is not digits, and gives "42".
    for (auto component = components.crbegin(); component != components.crend(); ++component) {
        if (!component->startsWith(u"id"_s))
            continue;
        const QString digits = component->mid(2);
        const bool allDigits = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        // all_of is true for no characters, so a bare "id" must be refused by the empty check.
        if (!digits.isEmpty() && digits.size() <= 20 && allDigits)
            return digits;
    }
    return std::nullopt;
}

QUrl OurApps::addingReferrer(const QUrl &url, const std::optional<QString> &referrer)
{
    if (!referrer || referrer->isEmpty() || !url.isValid())
        return url;
    // Edited as encoded text, so that the other items keep their exact bytes.
    QStringList items;
    if (url.hasQuery()) {
        for (const QString &item : url.query(QUrl::FullyEncoded).split(u'&')) {
            // The name is decoded before comparing, so "fr%6Fm=x" is dropped as well, while kept
            // items stay in encoded form.
            const QString name = QUrl::fromPercentEncoding(item.section(u'=', 0, 0).toUtf8());
            if (name != u"from"_s)
                items.append(item);
        }
    }
    // Encoding "&" and "=" keeps the referrer one item: "a=1&from=x&b=2" with referrer "p&q"
    // becomes "a=1&b=2&from=p%26q".
    items.append(u"from="_s + QString::fromLatin1(QUrl::toPercentEncoding(*referrer)));
    QUrl result = url;
    // The items are already encoded, so strict parsing takes them as they are instead of
    // correcting them; if the result is invalid, the original address is returned.
    result.setQuery(items.join(u'&'), QUrl::StrictMode);
    return result.isValid() ? result : url;
}

QUrl OurApps::macAppStoreURL(const QUrl &url)
{
    if (!url.isValid() || url.scheme().compare(u"https"_s, Qt::CaseInsensitive) != 0)
        return url;
    QUrl result = url;
    result.setScheme(macAppStoreScheme());
    return result.isValid() ? result : url;
}

QUrl OurApps::tvAppStoreURL(const QString &productID)
{
    return QUrl(u"com.apple.TVAppStore://"_s + appStoreWebHost() + u"/app/id"_s + productID);
}

QStringList OurApps::sortedPlatforms(const QStringList &platforms)
{
    QStringList sorted = platforms;
    // Known platforms rank by enum value and the others share one rank past the last, so the
    // stable sort leaves those in input order.
    const auto rank = [](const QString &platform) {
        const auto known = appPlatformFromRawValue(platform);
        return known ? int(*known) : int(allAppPlatforms.size());
    };
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const QString &left, const QString &right) { return rank(left) < rank(right); });
    return sorted;
}

QString OurApps::platformLine(const QStringList &platforms)
{
    QStringList names = platformNames(sortedPlatforms(platforms));
    // Spaces inside names, like the one before the dot, become no-break spaces, so "Apple TV"
    // stays whole; the plain space after the dot remains as the place to wrap.
    for (QString &name : names)
        name.replace(u' ', QChar(0x00A0));
    return names.join(u"\u00A0\u00B7 "_s);
}

} // namespace tessel
