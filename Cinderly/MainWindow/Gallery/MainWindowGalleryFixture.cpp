#include "Cinderly/MainWindow/Gallery/MainWindowGalleryFixture.h"

#include "Cinderly/App/AppModel.h"
#include "Cinderly/App/AppUpdates.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveDevice/Gallery/LiveDeviceFixture.h"
#include "Cinderly/SmokeDetail/Gallery/SmokeDetailFixture.h"

#include "CinderlyMedia/PhotoCache.h"
#include "TesselAccount/AccountModel.h"
#include "TesselAccount/InMemoryAccountStore.h"
#include "TesselCore/TesselError.h"
#include "TesselDevice/NetworkConnectivity.h"
#include "TesselDevice/PathMonitor.h"
#include "TesselTransport/URLSessionTransport.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TestClock.h"
#include "Platform/UserDefaults.h"

#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlengine.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// The application model of one gallery engine and what it runs on.
class GalleryApplication : public QObject
{
public:
    explicit GalleryApplication(QObject *parent)
        : QObject(parent)
        , m_photos(std::make_unique<media::PhotoCache>(m_folder.filePath(u"photos"_s), media::PhotoCache::defaultLimit))
    {
        const Date now = currentDate();
        AppModel::Environment environment;
        environment.defaults = std::make_shared<platform::UserDefaults>();
        environment.clock = &m_clock;
        environment.now = [now] { return now; };
        environment.live.clock = &m_clock;
        environment.smokes.photoCache = m_photos.get();
        environment.smokes.exportFolder = m_folder.filePath(u"exports"_s);
        environment.store.clock = &m_clock;
        environment.publisher.clock = &m_clock;
        environment.publisher.write = [](const SharedSnapshot &) { return true; };
        environment.supportFilesRoot = m_folder.filePath(u"support"_s);
        environment.appendPendingAction = [](const PendingAction &) { return true; };
        environment.deletePendingActions = [] {};
        environment.removeCachedPhotos = [] {};
        environment.setCrashUser = [](const std::optional<QString> &) {};
        // Were it started, it would make no account, apps or support model.
        environment.runningForPreviews = true;
        m_model = std::make_unique<AppModel>(std::move(environment));
        fill(*m_model->store());
    }

    ~GalleryApplication() override
    {
        // The model's waits sleep on the clock.
        m_model.reset();
    }

    AppModel &model() const { return *m_model; }

private:
    // The live device views' smokers, recordings, alarm and smoke, with the smoke page's smokes
    // (one on the smoker, plans and a finished one) beside them.
    static void fill(FleetStore &store)
    {
        const LiveDeviceFixture devices;
        const SmokeDetailFixture smokes;
        const FleetStore &live = *devices.store();
        store.applyLoaded(live.smokers(), live.cooks().values(), live.alerts(), {}, std::nullopt);
        QList<Smoke> listed = live.smokes().values();
        for (const QString &id : SmokeDetailFixture::smokeIDs())
            listed.append(smokes.store()->smokes().value(id));
        store.mergeSmokes(listed, true);
        store.setSmokesLoaded(true);
        store.setToast(FleetStore::Toast{u"gallery-toast"_s, u"Note saved"_s, u"checkmark.circle"_s, std::nullopt});
        if (!live.alerts().isEmpty())
            store.setPresentedAlert(live.alerts().first());
    }

    platform::TestClock m_clock;
    QTemporaryDir m_folder;
    std::unique_ptr<media::PhotoCache> m_photos;
    std::unique_ptr<AppModel> m_model;
};

using Health = AppUpdates::Health;

const QUrl releasePage(u"https://cinderly.example.invalid/releases/latest"_s);

Health released(std::optional<QString> version)
{
    return [version]() -> platform::Task<tessel::ServiceStatus> {
        tessel::ServiceStatus status;
        status.productionVersion = version;
        co_return status;
    };
}

AppUpdates::Apps listing(std::optional<QUrl> storePage)
{
    return [storePage]() -> platform::Task<QList<tessel::PromotedApp>> {
        QList<tessel::PromotedApp> apps;
        if (storePage) {
            tessel::PromotedApp app;
            app.project = u"cinderly"_s;
            app.bundleID = u"com.halvo.Cinderly"_s;
            app.appStoreURL = *storePage;
            apps.append(app);
        }
        co_return apps;
    };
}

tessel::ClientIdentity identity(tessel::DistributionChannel channel)
{
    return {u"com.halvo.Cinderly"_s, u"1.4"_s, u"140"_s, std::move(channel), tessel::ClientPlatform::macos};
}

// A network that never reports a usable path: the computer is offline.
class NoPath final : public tessel::PathMonitor
{
public:
    void start(Handler) override {}
    void cancel() override {}
};

std::unique_ptr<tessel::AccountModel> offlineAccount(platform::Clock &clock, std::optional<tessel::StoredAccount> kept = std::nullopt)
{
    const tessel::TesselConfiguration configuration{u"cinderly"_s, QUrl(u"https://tessel.example.invalid"_s),
                                                    u"com.halvo.cinderly.auth"_s};
    tessel::TesselClient client(configuration, identity(tessel::DistributionChannel::direct()),
                                std::make_shared<tessel::URLSessionTransport>(&clock), [] { return false; });
    auto account = std::make_unique<tessel::AccountModel>(tessel::AccountModel::Setup{
        .client = std::move(client),
        .store = kept ? std::make_shared<tessel::InMemoryAccountStore>(*kept) : std::make_shared<tessel::InMemoryAccountStore>(),
        .defaults = std::make_shared<platform::UserDefaults>(),
        .storage = tessel::AccountModel::Storage(u"Cinderly"_s),
        .device = tessel::DeviceDescription{u"gallery"_s, u"Gallery"_s, u"Linux"_s, u"en_US"_s},
        .connectivity = std::make_shared<tessel::NetworkConnectivity>([] { return std::make_shared<NoPath>(); }),
        .appName = u"Cinderly"_s,
        .restoresStoredState = kept.has_value(),
        .clock = &clock,
    });
    if (!kept)
        account->setNotice(tessel::AccountModel::Notice{u"Sign In Failed"_s, u"The browser closed."_s});
    return account;
}

} // namespace

MainWindowGalleryFixture::MainWindowGalleryFixture(QObject *parent)
    : IdleFleetFixture(currentDate(), parent)
    , m_clock(std::make_unique<platform::TestClock>())
{
    store()->setHasLoaded(true);
    store()->setSmokesLoaded(true);

    platform::TestClock &clock = *m_clock;
    const auto direct = tessel::DistributionChannel::direct();
    const auto appStore = tessel::DistributionChannel::appStore();
    const Health never = [&clock]() -> platform::Task<tessel::ServiceStatus> {
        co_await clock.sleep(std::chrono::hours(24));
        co_return tessel::ServiceStatus{};
    };
    const Health unreachable = []() -> platform::Task<tessel::ServiceStatus> {
        throw tessel::TesselError::transport(u"unreachable"_s);
        co_return tessel::ServiceStatus{};
    };
    const auto none = listing(std::nullopt);
    m_updates.push_back(std::make_unique<AppUpdates>(identity(direct), never, none, releasePage));
    m_updates.push_back(std::make_unique<AppUpdates>(identity(direct), released(u"1.4"_s), none, releasePage));
    m_updates.push_back(std::make_unique<AppUpdates>(identity(direct), released(std::nullopt), none, releasePage));
    m_updates.push_back(std::make_unique<AppUpdates>(identity(direct), unreachable, none, releasePage));
    m_updates.push_back(std::make_unique<AppUpdates>(identity(direct), released(u"1.5"_s), none, releasePage));
    m_updates.push_back(std::make_unique<AppUpdates>(identity(appStore), released(u"1.5"_s),
                                                     listing(QUrl(u"https://apps.apple.com/app/id1"_s)), releasePage));
    m_updates.push_back(std::make_unique<AppUpdates>(identity(appStore), released(u"1.5"_s), none, releasePage));
    for (const std::unique_ptr<AppUpdates> &updates : m_updates) {
        QJSEngine::setObjectOwnership(updates.get(), QJSEngine::CppOwnership);
        updates->requestCheck();
    }
    m_account = offlineAccount(clock);
    QJSEngine::setObjectOwnership(m_account.get(), QJSEngine::CppOwnership);
    // Kept without its session, as after the service refused it.
    m_expiredAccount = offlineAccount(clock, tessel::StoredAccount{u"acct-gallery"_s, {}, {}, {}, u"Ada"_s});
    QJSEngine::setObjectOwnership(m_expiredAccount.get(), QJSEngine::CppOwnership);
    platform::runPendingTasks();
}

MainWindowGalleryFixture::~MainWindowGalleryFixture()
{
    m_account.reset();
    m_expiredAccount.reset();
    m_updates.clear();
}

QObject *MainWindowGalleryFixture::signInAccount() const
{
    return m_account.get();
}

QObject *MainWindowGalleryFixture::expiredAccount() const
{
    return m_expiredAccount.get();
}

bool MainWindowGalleryFixture::loading() const
{
    return !store()->smokesLoaded();
}

void MainWindowGalleryFixture::setLoading(bool loading)
{
    if (loading == this->loading())
        return;
    store()->setHasLoaded(!loading);
    store()->setSmokesLoaded(!loading);
    Q_EMIT loadingChanged();
}

QVariantList MainWindowGalleryFixture::updateStates() const
{
    QVariantList states;
    for (const std::unique_ptr<AppUpdates> &updates : m_updates)
        states.append(QVariant::fromValue(static_cast<QObject *>(updates.get())));
    return states;
}

void MainWindowGalleryFixture::attachApplication(QQmlEngine &engine)
{
    if (AppModel::attached(engine))
        return;
    auto *application = new GalleryApplication(&engine);
    application->model().attach(engine);
}

} // namespace cinderly

#include "moc_MainWindowGalleryFixture.cpp"
