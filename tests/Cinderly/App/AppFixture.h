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

#include <QtCore/qnamespace.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QQuickItem;
class QQuickWindow;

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
        // How many requests the Cinderly service keeps for the test to read.
        std::size_t receivedLimit = 256;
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

// Plays the user in one of the application's windows: finds what is on screen by objectName,
// clicks it and types into it, waiting for it to be shown and enabled first as a person would.
// A name may be a path, "newSmokeForm/addSmoker": the second shown inside the first, where two
// views on screen use the same name.
class WindowUser
{
public:
    explicit WindowUser(QQuickWindow &window) : m_window(window) {}

    QQuickWindow &window() const { return m_window; }
    // What is on screen under that name now; null when nothing is.
    QObject *find(const QString &path) const;
    QQuickItem *item(const QString &path) const;
    // Waits for an item of that name to be on screen (and enabled, when asked); null when it never is.
    QQuickItem *await(const QString &path, bool enabled = false, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // Waits for it, shown and enabled, and clicks its centre; false when it never came.
    bool click(const QString &path, Qt::MouseButton button = Qt::LeftButton) const;
    void click(QQuickItem &item, Qt::MouseButton button = Qt::LeftButton) const;
    // Scrolls every scrolling view around it until the item is in view, as a user scrolls to it.
    bool reveal(const QString &path) const;
    // Clicks the field, selects what it holds and types the text over it.
    bool type(const QString &path, const QString &text) const;
    // Waits for the condition while the window draws its frames; false when it never holds.
    bool waitFor(const std::function<bool()> &condition, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // Waits until the item shows that text.
    bool showsText(const QString &path, const QString &text) const
    {
        return waitFor([&] { return this->text(path) == text; });
    }
    // The text the item shows ("text" property); empty when it is not on screen.
    QString text(const QString &path) const;
    bool shown(const QString &path) const { return find(path) != nullptr; }

private:
    QQuickWindow &m_window;
};

// Plays the user in the file dialog the host shows: picks `file` (as a click in its list or typing
// its name would) and presses the accepting button. False when no dialog is on screen.
bool pickInFileDialog(QObject &dialog, QQuickWindow &window, const QString &file);

using testsupport::runTask;
using testsupport::waitUntil;

} // namespace apptest
