#include "AppFixture.h"

#include "CinderlyTessel/TesselAssertionAuth.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SmokersArea.h"
#include "DevServices/Tessel/DevAccounts.h"

#include "TesselAccount/AccountModel.h"
#include "TesselAccount/InMemorySupportGuestStore.h"
#include "TesselCore/TesselLogger.h"
#include "TesselCore/TesselToken.h"
#include "TesselTransport/URLSessionTransport.h"

namespace apptest {

AppHarness::AppHarness() : AppHarness(Options{}) {}

AppHarness::AppHarness(Options options)
    : cinderly(tessel, {.clock = options.realServiceClock ? nullptr : &serviceClock})
    , session(tessel::TesselToken::random())
    , m_options(options)
{
    const devservices::DevAccount &account = tessel.accounts().accountForAppleUser(QStringLiteral("dev.ada"), QStringLiteral("Ada"));
    accountID = account.accountID;
    tessel.accounts().openSession(session, accountID);
    std::optional<tessel::StoredAccount> stored;
    if (options.storedAccount)
        stored = tessel::StoredAccount{accountID, session, QStringLiteral("dev.ada"), account.email, account.name};
    accountStore = std::make_shared<tessel::InMemoryAccountStore>(stored);
    photos = std::make_unique<cinderly::media::PhotoCache>(folder.filePath(QStringLiteral("Photos")), 16 * 1024 * 1024);
}

AppHarness::~AppHarness()
{
    m_model.reset();
}

cinderly::AppModel::Environment AppHarness::environment()
{
    platform::Clock *waits = m_options.clock ? m_options.clock : &clock;
    cinderly::AppModel::Environment environment;
    environment.defaults = defaults;
    environment.clock = waits;
    environment.now = [this] { return wallNow; };
    environment.makeAccount = [this, waits] {
        const tessel::TesselConfiguration configuration{tessel.options().projectID, tessel.baseURL(),
                                                        QStringLiteral("com.halvo.cinderly.auth")};
        const tessel::ClientIdentity identity{QStringLiteral("com.halvo.Cinderly"), QStringLiteral("1.0"), QStringLiteral("7"),
                                              tessel::DistributionChannel::direct(), tessel::ClientPlatform::macos};
        tessel::TesselClient client(configuration, identity, std::make_shared<tessel::URLSessionTransport>(),
                                    [] { return true; });
        return std::make_unique<tessel::AccountModel>(tessel::AccountModel::Setup{
            .client = std::move(client),
            .store = accountStore,
            .defaults = defaults,
            .storage = tessel::AccountModel::Storage(QStringLiteral("Cinderly")),
            .device = tessel::DeviceDescription{deviceID(), QStringLiteral("Test Machine"),
                                                QStringLiteral("Debian 12"), QStringLiteral("en_US")},
            .appName = QStringLiteral("Cinderly"),
            .restoresStoredState = true,
            .clock = waits,
        });
    };
    environment.makeClient = [this](std::shared_ptr<cinderly::api::TesselAccountSource> source) {
        return cinderly::api::TesselAssertionAuth::makeClient(std::move(source), cinderly.baseURL(),
                                                             QStringLiteral("INSTALLATION-0123456789"), true, {});
    };
    environment.live.clock = waits;
    environment.live.timeZoneID = [] { return QStringLiteral("Europe/Berlin"); };
    environment.live.watchTimeZone = false;
    environment.live.liveFeeds = m_options.liveFeeds;
    environment.live.journalStore = journalStore;
    environment.live.markStore = markStore;
    environment.live.downloadFolder = folder.filePath(QStringLiteral("Downloads"));
    environment.smokes.photoCache = photos.get();
    environment.smokes.exportFolder = folder.filePath(QStringLiteral("Exports"));
    environment.store.clock = waits;
    environment.publisher.clock = waits;
    environment.publisher.write = [this](const cinderly::SharedSnapshot &) {
        ++snapshotWrites;
        return true;
    };
    environment.supportGuestStore = std::make_shared<tessel::InMemorySupportGuestStore>();
    environment.supportFilesRoot = folder.filePath(QStringLiteral("SupportDrafts"));
    environment.appendPendingAction = [this](const cinderly::PendingAction &action) {
        pendingActions.push_back(action);
        return true;
    };
    environment.deletePendingActions = [this] { ++pendingDeletions; };
    environment.removeCachedPhotos = [this] { ++photoCacheClears; };
    environment.setCrashUser = [this](const std::optional<QString> &user) { crashUsers.push_back(user); };
    environment.registerNotificationCategories = [this] { ++categoryRegistrations; };
    environment.runningForPreviews = false;
    return environment;
}

QString AppHarness::deviceID()
{
    return QStringLiteral("DEVICE-0123456789-abcdef");
}

cinderly::AppModel &AppHarness::model()
{
    if (!m_model)
        m_model = std::make_unique<cinderly::AppModel>(environment());
    return *m_model;
}

cinderly::models::Smoker &AppHarness::addSmoker(const QString &name, bool recording)
{
    auto &smokers = cinderly.area<devservices::SmokersArea>();
    cinderly::models::Smoker &smoker = smokers.addSmoker(accountID, name);
    if (recording)
        cinderly.area<devservices::CooksArea>().startCook(accountID, smoker.id, name + QStringLiteral(" cook"));
    return smokers.find(accountID, smoker.id)->smoker;
}

bool AppHarness::startAndLoad()
{
    model().start();
    return waitUntil([this] { return model().isReady(); }, std::chrono::seconds(10));
}

AppLog::AppLog(QString category) : m_category(std::move(category))
{
    tessel::TesselLogger::setSink([lines = m_lines, category = m_category](tessel::LogLevel, const QString &from,
                                                                          const QString &line) {
        if (from == category || from.endsWith(u'.' + category))
            lines->append(line);
    });
}

AppLog::~AppLog()
{
    tessel::TesselLogger::setSink({});
}

QStringList AppLog::matching(const QString &text) const
{
    QStringList found;
    for (const QString &line : std::as_const(*m_lines)) {
        if (line.contains(text))
            found.append(line);
    }
    return found;
}

} // namespace apptest
