// Links, routing to smokes, smokers and recordings, the link held until the store has loaded, and
// the readiness wait.

#include "Cinderly/App/AppModel.h"

#include "Cinderly/LiveService/LiveServiceLog.h"

#include "TesselAccount/AccountModel.h"
#include "TesselAccount/SupportModel.h"
#include "TesselCore/LogSafeText.h"

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/TaskHandle.h"

#include <QtCore/qregularexpression.h>
#include <QtCore/qurl.h>

namespace cinderly {

bool AppModel::isAcceptableID(const QString &id)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,128}$"));
    return pattern.match(id).hasMatch();
}

void AppModel::open(const QUrl &url)
{
    open(url.toString(QUrl::FullyEncoded));
}

void AppModel::open(const QString &link)
{
    // Read from the text as given: a URL object would fold the scheme's and host's letter case,
    // and both are compared exactly.
    static const QString scheme = QStringLiteral("cinderly://");
    if (!link.startsWith(scheme))
        return;
    const QStringView rest = QStringView(link).mid(scheme.size());
    const qsizetype end = rest.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    const QStringView address = end < 0 ? rest : rest.left(end);
    const qsizetype slash = address.indexOf(u'/');
    const QStringView host = slash < 0 ? address : address.left(slash);
    const QStringView path = slash < 0 ? QStringView() : address.mid(slash);
    if (host != u"smoke" && host != u"smoker" && host != u"cook")
        return;
    // The first segment of the path names the target; later segments are ignored.
    const QList<QStringView> segments = path.split(u'/', Qt::SkipEmptyParts);
    const QString id = segments.isEmpty() ? QString() : QUrl::fromPercentEncoding(segments.first().toUtf8());
    // A link can come from any program or web page: only an id the services could have issued
    // may reach a request path.
    if (!isAcceptableID(id)) {
        liveservicelog::app().notice(QStringLiteral("Ignored a link whose id is not valid: ")
                                     + tessel::logSafeText(link.left(200)));
        return;
    }
    if (host == u"smoke")
        openSmoke(id);
    else if (host == u"smoker")
        showSmoker(id);
    else
        showRecording(id);
}

void AppModel::openSmoke(const QString &id)
{
    if (m_selectedTab == AppTab::settings)
        setSelectedTab(AppTab::smokes);
    setSelectedSmokeID(id);
    platform::launch(this, loadSmokeQuietly(id));
}

platform::Task<void> AppModel::loadSmokeQuietly(QString id)
{
    if (!isAcceptableID(id))
        co_return;
    QPointer<SmokeService> smokes = smokeService();
    if (!smokes)
        co_return;
    try {
        co_await smokes->loadSmoke(id);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        // The selection stays on the id; the smoke page says the smoke is not available.
    }
}

void AppModel::showSmoker(const QString &id)
{
    if (!isReady()) {
        m_pendingLink = PendingLink{PendingLink::Smoker{id}};
        return;
    }
    if (const std::optional<Smoke> smoke = store()->currentSmoke(id)) {
        for (const SmokeDevice &device : smoke->devices) {
            if (device.smokerID == id && device.state == DeviceState::recording) {
                openSmoke(smoke->id);
                return;
            }
        }
    }
    setSelectedTab(AppTab::settings);
    setShowsDevices(true);
}

void AppModel::showRecording(const QString &cookID)
{
    if (!isReady()) {
        m_pendingLink = PendingLink{PendingLink::Recording{cookID}};
        return;
    }
    if (const std::optional<Smoke> smoke = store()->smokeForCook(cookID)) {
        openSmoke(smoke->id);
        return;
    }
    platform::launch(this, findSmokeOfCook(cookID));
}

platform::Task<void> AppModel::findSmokeOfCook(QString cookID)
{
    QPointer<SmokeService> smokes = smokeService();
    if (!smokes || !isAcceptableID(cookID))
        co_return;
    std::optional<QString> smokeID;
    try {
        smokeID = co_await smokes->smokeID(cookID);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        co_return;
    }
    if (smokeID)
        openSmoke(*smokeID);
}

bool AppModel::isReady() const
{
    const FleetStore *current = store();
    return current && current->hasLoaded() && current->smokesLoaded();
}

void AppModel::deliverPendingLink()
{
    if (!m_pendingLink || !isReady())
        return;
    const PendingLink link = *std::exchange(m_pendingLink, std::nullopt);
    if (const auto *recording = std::get_if<PendingLink::Recording>(&link.target))
        showRecording(recording->cookID);
    else if (const auto *smoker = std::get_if<PendingLink::Smoker>(&link.target))
        showSmoker(smoker->id);
}

platform::Task<bool> AppModel::waitUntilReady()
{
    start();
    const platform::Clock::Instant deadline = clock().now() + readinessLimit;
    while (!store()->hasLoaded() && clock().now() < deadline) {
        try {
            co_await clock().sleep(readinessPoll);
        } catch (const platform::CancellationError &) {
            // Every later sleep of a cancelled task would end at once: waiting on would only spin.
            break;
        }
    }
    co_return store()->hasLoaded();
}

bool AppModel::needsFirstRun() const
{
    const FleetStore *current = store();
    // Only the service's own answer tells that the account has no smokers: a load that ended
    // offline or with a problem holds no account, and says nothing of its smokers.
    return isSignedIn() && !m_settings->hasCompletedSetup() && current && current->hasLoaded()
           && current->account().has_value() && current->smokers().isEmpty();
}

void AppModel::showNewGrills()
{
    if (const std::optional<QString> accountID = store()->newGrillsAccountID()) {
        setPresentedSetup(SetupEntry::chooseGrills(*accountID));
        return;
    }
    if (!store()->vendorAccounts().isEmpty()) {
        setPresentedSetup(SetupEntry::chooseGrills(store()->vendorAccounts().first().id));
        return;
    }
    setPresentedSetup(SetupEntry{SetupEntry::Kind::linkPitBoss, {}});
}

platform::Task<void> AppModel::openPendingSupportTicket()
{
    QPointer<tessel::SupportModel> support = m_madeSupport.get();
    if (!support)
        co_return;
    // Made before the await: GCC 12 destroys a closure with captures made inside it twice.
    auto opener = [support](QString ticketID) -> platform::Task<bool> {
        if (!support)
            co_return false;
        co_return co_await support->openFromNotification(ticketID);
    };
    co_await m_supportRequests->openPendingTicket(std::move(opener));
}

void AppModel::requestOpenPendingSupportTicket()
{
    platform::launch(this, openPendingSupportTicket());
}

} // namespace cinderly
