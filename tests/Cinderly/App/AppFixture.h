#pragma once

#include "Cinderly/App/AppModel.h"

#include "CinderlyAPI/Outbox/InMemoryJournalOutboxStore.h"
#include "CinderlyAPI/Outbox/InMemoryMarkOutboxStore.h"
#include "CinderlyMedia/PhotoCache.h"
#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Tessel/TesselDevService.h"
#include "TesselAccount/InMemoryAccountStore.h"

#include "Platform/Tasks/TestClock.h"
#include "Platform/UserDefaults.h"

#include "TestSupport/RunTask.h"
#include "TestSupport/TemporaryFolder.h"

#include <memory>
#include <vector>

namespace apptest {

// Both development services in this process, an account of the Tessel one with an open session,
// and everything an application model needs to run against them without touching the user's
// files: defaults, queues, photo cache, snapshot and pending actions in memory or a temporary
// folder, and one test clock for every wait.
class AppHarness
{
public:
    struct Options
    {
        // The account kept on this device before the model starts; none: nobody has signed in.
        bool storedAccount = true;
        // Follow recording smokers over their live sockets.
        bool liveFeeds = false;
        // The clock of the application's waits; the harness's test clock when null.
        platform::Clock *clock = nullptr;
        // The Cinderly service's simulators and exports wait on the real clock instead of the
        // harness's service clock.
        bool realServiceClock = false;
    };

    AppHarness();
    explicit AppHarness(Options options);
    ~AppHarness();

    // The model, made once.
    cinderly::AppModel &model();
    // A smoker of the account on the Cinderly service, recording when asked.
    cinderly::models::Smoker &addSmoker(const QString &name, bool recording);
    // Starts the model and waits until its store has loaded the fleet and the smokes.
    bool startAndLoad();

    platform::TestClock clock;
    platform::TestClock serviceClock;
    testsupport::TemporaryFolder folder;
    devservices::TesselDevService tessel;
    devservices::CinderlyDevService cinderly;
    QString accountID;
    QString session;
    cinderly::Date wallNow{std::chrono::milliseconds(1'750'000'000'000)};
    std::shared_ptr<platform::UserDefaults> defaults = std::make_shared<platform::UserDefaults>();
    std::shared_ptr<tessel::InMemoryAccountStore> accountStore;
    std::shared_ptr<cinderly::api::InMemoryJournalOutboxStore> journalStore =
        std::make_shared<cinderly::api::InMemoryJournalOutboxStore>();
    std::shared_ptr<cinderly::api::InMemoryMarkOutboxStore> markStore =
        std::make_shared<cinderly::api::InMemoryMarkOutboxStore>();
    std::unique_ptr<cinderly::media::PhotoCache> photos;
    std::vector<cinderly::PendingAction> pendingActions;
    int pendingDeletions = 0;
    int photoCacheClears = 0;
    std::vector<std::optional<QString>> crashUsers;
    // The device the account model describes.
    static QString deviceID();
    int categoryRegistrations = 0;
    int snapshotWrites = 0;

    cinderly::AppModel::Environment environment();

private:
    Options m_options;
    std::unique_ptr<cinderly::AppModel> m_model;
};

// Records the application's log lines of one category ("app", "data", ...) while it lives.
class AppLog
{
public:
    explicit AppLog(QString category = QStringLiteral("app"));
    ~AppLog();
    AppLog(const AppLog &) = delete;
    AppLog &operator=(const AppLog &) = delete;

    QStringList matching(const QString &text) const;

private:
    QString m_category;
    std::shared_ptr<QStringList> m_lines = std::make_shared<QStringList>();
};

using testsupport::runTask;
using testsupport::waitUntil;

} // namespace apptest
