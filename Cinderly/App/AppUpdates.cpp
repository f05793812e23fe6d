/*
 * Runs an update check as a coroutine that compares the service's released version with the
 * running one and then looks for a link to offer. The two remote calls are injected functions, so
 * check() holds only the decisions. Each outcome is published as one whole State through
 * setState(), and openDestination() later acts on what that state holds.
 */
#include "Cinderly/App/AppUpdates.h"

#include "Cinderly/App/AppTessel.h"
#include "Cinderly/LiveService/LiveServiceLog.h"

#include "TesselCore/VersionNumber.h"
#include "TesselTransport/TesselClient.h"

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/TaskHandle.h"

#include <QtGui/qdesktopservices.h>

namespace cinderly {

// Delegates with empty functions and fills them in the body. Each coroutine reads the client from
// its closure's capture, so m_health and m_apps must not be replaced while a call is suspended.
AppUpdates::AppUpdates(QObject *parent)
    : AppUpdates(appClientIdentity(), {}, {}, latestReleasePage(), parent)
{
    const tessel::TesselClient client = makeAppTesselClient();
    m_health = [client]() -> platform::Task<tessel::ServiceStatus> { co_return co_await client.fetchStatus(); };
    m_apps = [client]() -> platform::Task<QList<tessel::PromotedApp>> {
        const tessel::AppsFetchResult result = co_await client.fetchApps(std::nullopt);
        if (const auto *loaded = std::get_if<tessel::AppsLoaded>(&result))
            co_return loaded->apps;
        co_return QList<tessel::PromotedApp>();
    };
}

AppUpdates::AppUpdates(tessel::ClientIdentity identity, Health health, Apps apps, QUrl releasePage, QObject *parent)
    : QObject(parent)
    , m_identity(std::move(identity))
    , m_health(std::move(health))
    , m_apps(std::move(apps))
    , m_releasePage(std::move(releasePage))
{
}

AppUpdates::~AppUpdates() = default;

QUrl AppUpdates::latestReleasePage()
{
    return AppBuildConfiguration::releasePage();
}

// The host must match in full, so a longer name that merely contains a store host is refused.
// Links from the catalogue pass through here before they are offered.
bool AppUpdates::storeURL(const QUrl &url)
{
    if (url.scheme() != u"https" || !url.userName().isEmpty() || !url.password().isEmpty())
        return false;
    const QString host = url.host().toLower();
    return host == u"apps.apple.com" || host == u"itunes.apple.com";
}

void AppUpdates::setShowsSheet(bool shows)
{
    if (std::exchange(m_showsSheet, shows) != shows)
        Q_EMIT showsSheetChanged();
}

// State is swapped as a whole, so kind, version and destination never mix two outcomes. An equal
// state emits nothing.
void AppUpdates::setState(State state)
{
    if (m_state == state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

void AppUpdates::requestCheck()
{
    platform::launch(this, check());
}

void AppUpdates::openDestination() const
{
    // Only a web page is ever opened: the download destination is the release page, not a file.
    if (m_state.destination && m_state.destination->url.scheme() == u"https")
        QDesktopServices::openUrl(m_state.destination->url);
}

platform::Task<void> AppUpdates::check()
{
    // A second request returns here while the first is suspended, which makes repeated calls to
    // requestCheck() harmless. Every later exit must leave the checking state, or no check could
    // start again.
    if (m_state.kind == Kind::checking)
        co_return;
    setState({Kind::checking, {}, {}});

    tessel::ServiceStatus status;
    try {
        status = co_await m_health();
    } catch (...) {
        setState({platform::isCancelled() ? Kind::idle : Kind::failed, {}, {}});
        liveservicelog::app().warning(QStringLiteral("Update check could not reach Tessel."));
        co_return;
    }
    // Cancellation may also show after a normal return; it goes back to idle so that an abandoned
    // check is not shown as a result.
    if (platform::isCancelled()) {
        setState({Kind::idle, {}, {}});
        co_return;
    }
    const QString released = status.productionVersion.value_or(QString()).trimmed();
    if (released.isEmpty()) {
        setState({Kind::unreleased, {}, {}});
        co_return;
    }
    const auto running = tessel::VersionNumber::parse(m_identity.version);
    const auto latest = tessel::VersionNumber::parse(released);
    // Without two readable versions no comparison is possible, so the check fails rather than
    // reporting the copy as current.
    if (!running || !latest) {
        setState({Kind::failed, {}, {}});
        co_return;
    }
    // An equal or older release both count as current.
    if (!(*latest > *running)) {
        setState({Kind::current, {}, {}});
        co_return;
    }

    std::optional<Destination> destination;
    // Only a direct copy on macOS takes this branch; a direct copy on another platform goes
    // through the catalogue.
    if (m_identity.platform == tessel::ClientPlatform::macos && m_identity.channel.isDirect()) {
        if (m_releasePage.isValid() && m_releasePage.scheme() == u"https")
            destination = Destination{Destination::Where::download, m_releasePage};
    } else {
        QList<tessel::PromotedApp> apps;
        try {
            apps = co_await m_apps();
        } catch (...) {
            // An unreachable catalogue leaves the release without a destination.
        }
        // Tested after the catch because a cancelled fetch may have thrown and been swallowed
        // there.
        if (platform::isCancelled()) {
            setState({Kind::idle, {}, {}});
            co_return;
        }
        // An exact bundle match wins wherever it stands: if the first entry fits only the platform
        // and the second has our bundle id, the second is taken. The pointer refers into apps,
        // which must stay unchanged until the link is copied.
        const tessel::PromotedApp *found = nullptr;
        for (const tessel::PromotedApp &app : std::as_const(apps)) {
            if (app.project == u"cinderly" && app.bundleID && *app.bundleID == m_identity.bundleID) {
                found = &app;
                break;
            }
        }
        if (!found) {
            const QString platformName = tessel::rawValue(m_identity.platform);
            for (const tessel::PromotedApp &app : std::as_const(apps)) {
                if (app.project == u"cinderly" && app.platforms.contains(platformName)) {
                    found = &app;
                    break;
                }
            }
        }
        if (found && found->appStoreURL && storeURL(*found->appStoreURL))
            destination = Destination{Destination::Where::appStore, *found->appStoreURL};
    }
    // Reported as available even without a destination, so the user still learns of the release.
    setState({Kind::available, released, destination});
    liveservicelog::app().info(QStringLiteral("Update check completed for channel ") + m_identity.channel.rawValue
                               + QStringLiteral("."));
}

} // namespace cinderly

#include "moc_AppUpdates.cpp"
