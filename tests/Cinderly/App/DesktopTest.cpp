// The application on a session bus of the test's own: the desktop's notification server played by
// a stand-in that records what it is asked and sends clicks back, and the single-instance name.

#include "AppFixture.h"

#include "Cinderly/App/AppTessel.h"
#include "Cinderly/App/CinderlyApplication.h"
#include "Cinderly/App/DesktopNotifications.h"
#include "Cinderly/App/NotificationResponses.h"
#include "Cinderly/App/SingleInstance.h"

#include "TesselDevice/PrivateSessionBus.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qset.h>
#include <QtDBus/qdbusconnection.h>
#include <QtDBus/qdbuspendingcall.h>
#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

#include <thread>

namespace apptest {
namespace {

using cinderly::AppModel;
using cinderly::NotificationResponses::payload;
using cinderly::NotificationResponses::smokeAndPhaseIDs;

// The desktop's notification server, recording every call.
class StandInNotificationServer final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // The arguments of one Notify call that the tests look at, in the order Notify fills them by
    // position. The application's name, the id to replace and the timeout are not kept.
    struct Notification
    {
        QString icon;
        QString summary;
        QString body;
        // Keys and labels alternate in one flat list: even indexes hold an action's key, the odd
        // index after it the label.
        QStringList actions;
        QVariantMap hints;
    };

    // What GetCapabilities answers. With "body-markup" in the list the client has to escape a
    // body, without "actions" it may offer no buttons. A test that wants another list sets it
    // before the client starts and asks.
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup")};
    // Grows only, so a notification's id is its index plus one and the size is the id of the
    // latest.
    std::vector<Notification> notified;
    // The ids the client asked to close, in order of arrival. An id that was never posted is
    // recorded as well, which lets a test check ids left from an earlier run.
    std::vector<uint> closed;

public Q_SLOTS:
    // Ignores the id to replace, so each call adds an entry. The first call returns 1, as 0 is not
    // a valid notification id.
    Q_SCRIPTABLE uint Notify(const QString &, uint, const QString &icon, const QString &summary, const QString &body,
                             const QStringList &actions, const QVariantMap &hints, int)
    {
        notified.push_back({icon, summary, body, actions, hints});
        return uint(notified.size());
    }
    Q_SCRIPTABLE QStringList GetCapabilities() { return capabilities; }
    // Only notes the request: it does not emit NotificationClosed, so whatever the client forgets
    // after closing, it forgets by its own bookkeeping.
    Q_SCRIPTABLE void CloseNotification(uint id) { closed.push_back(id); }

Q_SIGNALS:
    Q_SCRIPTABLE void ActionInvoked(uint id, const QString &action);
    Q_SCRIPTABLE void NotificationClosed(uint id, uint reason);
};

// Server and client are two connections of the same process, and both work on the test thread's
// event loop. A call made by one is seen by the other only after that loop has run, hence a
// waitUntil before most checks.
class Desktop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DEVICETEST_NEED(bus.problem());
        // The connection names must differ: connecting again under a name in use returns the
        // existing connection, and client and server would then be one peer on the bus.
        serverConnection.emplace(QDBusConnection::connectToBus(bus.address(), QStringLiteral("server")));
        clientConnection.emplace(QDBusConnection::connectToBus(bus.address(), QStringLiteral("client")));
        ASSERT_TRUE(serverConnection->registerService(QStringLiteral("org.freedesktop.Notifications")));
        // Exports only what is marked Q_SCRIPTABLE, the signals included: that is how emitting
        // ActionInvoked on the object reaches the client over the bus.
        ASSERT_TRUE(serverConnection->registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                                                     QDBusConnection::ExportScriptableContents));
    }
    void TearDown() override
    {
        // Qt keeps connections by name for the whole process. Without this the next test would get
        // these back, still tied to this test's bus, instead of connecting to its own. "second" is
        // opened by one test only.
        for (const QString &name : {QStringLiteral("server"), QStringLiteral("client"), QStringLiteral("second")})
            QDBusConnection::disconnectFromBus(name);
    }

    // Clicks the button of the notification posted last.
    void click(const QString &action)
    {
        // The latest id equals the number posted, so a notification must have arrived before this
        // is called.
        Q_EMIT server.ActionInvoked(uint(server.notified.size()), action);
    }

    // Declared first and so destroyed last, after the server object and both connections that
    // depend on it.
    devicetest::PrivateSessionBus bus;
    StandInNotificationServer server;
    // Empty until SetUp, because a connection can only be made once the bus has an address.
    std::optional<QDBusConnection> serverConnection;
    std::optional<QDBusConnection> clientConnection;
};

// The id follows from the kind: "grill-off" gives "alert-grill-off", so two alerts of one kind
// share an id unless the caller changes it. The body holds a tag and an ampersand on purpose, to
// show whether it is escaped.
cinderly::ActiveAlert alertOf(const QString &kind, const std::optional<QString> &smokerID, const std::optional<QString> &cookID)
{
    cinderly::ActiveAlert alert;
    alert.id = QStringLiteral("alert-") + kind;
    alert.kind = kind;
    alert.smokerID = smokerID;
    alert.cookID = cookID;
    alert.title = QStringLiteral("Kitchen grill went off");
    alert.body = QStringLiteral("<b>Check</b> the pellets & power");
    alert.level = cinderly::AlertLevel::timeSensitive;
    return alert;
}

TEST_F(Desktop, AlertsArePostedWithTheirCategorysButtonsAndPlainTextAndOldOnesClosed)
{
    AppHarness harness;
    // Stands for two notifications an earlier run left on the desktop. It has to be stored before
    // start(), which reads and closes them.
    EXPECT_TRUE(harness.defaults->setStringList(cinderly::DesktopNotifications::postedKey(), {QStringLiteral("7"), QStringLiteral("9")}));
    cinderly::DesktopNotifications notifications(*clientConnection, harness.defaults);
    notifications.start();
    ASSERT_TRUE(waitUntil([&] { return notifications.hasActions(); }));
    EXPECT_EQ(server.closed, (std::vector<uint>{7, 9}));
    // Once closed, the stored ids are dropped, so a later start does not close the same numbers
    // again when they may belong to something else.
    EXPECT_FALSE(harness.defaults->contains(cinderly::DesktopNotifications::postedKey()));

    notifications.post(alertOf(QStringLiteral("grill-off"), QStringLiteral("smk-1"), QStringLiteral("cook-1")));
    ASSERT_TRUE(waitUntil([&] { return server.notified.size() == 1; }));
    const auto &posted = server.notified.front();
    EXPECT_EQ(posted.summary, QStringLiteral("Kitchen grill went off"));
    // The server announced "body-markup", so the text is escaped: "<b>" arrives as "&lt;b&gt;" and
    // is shown as typed rather than as bold.
    EXPECT_EQ(posted.body, QStringLiteral("&lt;b&gt;Check&lt;/b&gt; the pellets &amp; power"));
    // Three pairs: the click on the body, "default", with an empty label, then the two buttons of
    // this kind of alert.
    EXPECT_EQ(posted.actions, (QStringList{QStringLiteral("default"), QString(), QStringLiteral("STOP_MONITORING"),
                                           QStringLiteral("Stop Recording"), QStringLiteral("OPEN"), QStringLiteral("Open")}));
    // timeSensitive becomes 2, the highest urgency of the notification specification; a passive
    // alert becomes 0.
    EXPECT_EQ(posted.hints.value(QStringLiteral("urgency")).toInt(), 2);
    // The server has recorded the call before the client has its reply. The stored id shows that
    // the reply came, and only then can the client match a click to its notification.
    ASSERT_TRUE(waitUntil([&] { return harness.defaults->contains(cinderly::DesktopNotifications::postedKey()); }));

    QSignalSpy responded(&notifications, &cinderly::DesktopNotifications::responded);
    click(QStringLiteral("STOP_MONITORING"));
    ASSERT_TRUE(waitUntil([&] { return responded.size() == 1; }));
    EXPECT_EQ(responded.front().at(0).toString(), QStringLiteral("STOP_MONITORING"));
}

TEST_F(Desktop, WithoutButtonsOnlyTheBodyClickIsOffered)
{
    // Set before start(), which asks for the list. Leaving out "actions" drops the buttons,
    // leaving out "body-markup" means the body must go out unescaped.
    server.capabilities = {QStringLiteral("body")};
    AppHarness harness;
    cinderly::DesktopNotifications notifications(*clientConnection, harness.defaults);
    notifications.start();
    // hasActions() stays false with this server, so the arrival of any capabilities is the sign
    // that the answer is in.
    ASSERT_TRUE(waitUntil([&] { return !notifications.capabilities().isEmpty(); }));
    cinderly::ActiveAlert alert = alertOf(QStringLiteral("probe-target-reached"), QStringLiteral("smk-1"), std::nullopt);
    alert.level = cinderly::AlertLevel::passive;
    notifications.post(alert);
    ASSERT_TRUE(waitUntil([&] { return server.notified.size() == 1; }));
    EXPECT_EQ(server.notified.front().actions, (QStringList{QStringLiteral("default"), QString()}));
    // The same text that is escaped for a server with markup arrives unchanged here; escaped, its
    // "&amp;" would be shown literally.
    EXPECT_EQ(server.notified.front().body, alert.body);
    EXPECT_EQ(server.notified.front().hints.value(QStringLiteral("urgency")).toInt(), 0);
}

// A server that lists every action shows the body's click too: no two may read the same.
TEST_F(Desktop, NoTwoActionsOfANotificationReadTheSame)
{
    AppHarness harness;
    cinderly::DesktopNotifications notifications(*clientConnection, harness.defaults);
    notifications.start();
    ASSERT_TRUE(waitUntil([&] { return notifications.hasActions(); }));
    const QStringList kinds{QStringLiteral("probe-target-reached"), QStringLiteral("grill-off"), QStringLiteral("smoke-phase-due"),
                            QStringLiteral("auto-stop-soon"), QStringLiteral("new-grill-found"),
                            QStringLiteral("vendor-account-attention"), QStringLiteral("grill-temp-low")};
    // Each kind gives its alert an id of its own, so seven separate notifications are expected.
    for (const QString &kind : kinds)
        notifications.post(alertOf(kind, QStringLiteral("smk-1"), std::nullopt));
    ASSERT_TRUE(waitUntil([&] { return server.notified.size() == std::size_t(kinds.size()); }));
    for (const auto &posted : server.notified) {
        QStringList labels;
        // Reads the labels at 1, 3, 5 and so on. An empty label is left out, as it shows no text
        // that could be mistaken for another's.
        for (qsizetype label = 1; label < posted.actions.size(); label += 2) {
            if (!posted.actions.at(label).isEmpty())
                labels.append(posted.actions.at(label));
        }
        // A set drops duplicates: two labels reading "Open" would make it smaller than the list.
        EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size()) << posted.actions.join(u',').toStdString();
        EXPECT_EQ(posted.actions.first(), QStringLiteral("default"));
        // The entry this copy is registered under, and an icon that resolves: the installed icon's
        // name, or the icon file itself where nothing is installed.
        EXPECT_EQ(posted.hints.value(QStringLiteral("desktop-entry")).toString(), cinderly::AppBuildConfiguration::desktopEntry());
        EXPECT_TRUE(posted.icon == u"com.halvo.Cinderly" || (QFileInfo(posted.icon).isAbsolute() && QFileInfo::exists(posted.icon)))
            << posted.icon.toStdString();
    }
}

TEST_F(Desktop, AMessageIsOneNotificationWithoutButtons)
{
    AppHarness harness;
    cinderly::DesktopNotifications notifications(*clientConnection, harness.defaults);
    notifications.start();
    ASSERT_TRUE(waitUntil([&] { return notifications.hasActions(); }));
    // Empty means no answer yet, which a plain bool could not tell from the answer "not shown".
    std::optional<bool> shown;
    notifications.postMessage(QStringLiteral("Added Spritzed to Pork <butt> at 13:29."), [&](bool answer) { shown = answer; });
    ASSERT_TRUE(waitUntil([&] { return shown.has_value(); }));
    EXPECT_TRUE(*shown);
    ASSERT_EQ(server.notified.size(), 1u);
    EXPECT_EQ(server.notified.front().body, QStringLiteral("Added Spritzed to Pork &lt;butt&gt; at 13:29."));
    // Not even the "default" pair is sent: a message has no alert behind it that a click could
    // open.
    EXPECT_TRUE(server.notified.front().actions.isEmpty());

    // The command line's answer, posted before any event loop runs, is the same one notification.
    EXPECT_TRUE(cinderly::DesktopNotifications::postMessageNow(*clientConnection, QStringLiteral("Added Wrapped & Spritzed.")));
    ASSERT_TRUE(waitUntil([&] { return server.notified.size() == 2; }));
    EXPECT_EQ(server.notified.back().body, QStringLiteral("Added Wrapped &amp; Spritzed."));
    EXPECT_TRUE(server.notified.back().actions.isEmpty());

    // Without a server the caller hears so and shows the sentence itself.
    serverConnection->unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    // Otherwise the answer to the first message would end the next wait at once.
    shown.reset();
    notifications.postMessage(QStringLiteral("Added Spritzed."), [&](bool answer) { shown = answer; });
    ASSERT_TRUE(waitUntil([&] { return shown.has_value(); }, std::chrono::seconds(10)));
    EXPECT_FALSE(*shown);
}

TEST_F(Desktop, AGrillActionFromANotificationWaitsForTheUserInTheApplication)
{
    AppHarness harness;
    // The smoker has to exist before the model starts and loads it. It is added as recording,
    // because the test needs an active cook to stop.
    const QString smoker = harness.addSmoker(QStringLiteral("Kitchen"), true).id;
    cinderly::CinderlyApplication::Options options;
    options.model = harness.environment();
    options.bus = *clientConnection;
    options.trayIcon = false;
    cinderly::CinderlyApplication application(std::move(options));
    AppModel &model = application.model();
    model.start();
    ASSERT_TRUE(waitUntil([&] { return model.isReady(); }, std::chrono::seconds(10)));
    ASSERT_TRUE(waitUntil([&] { return application.notifications()->hasActions(); }));

    // Needs the loaded model, as there is no active cook to read before that. It is a copy, so the
    // id can still be compared after the recording has been stopped.
    const cinderly::Cook cook = *model.store()->activeCook(smoker);
    // No window is in front, so the alert becomes a notification.
    model.store()->receive(alertOf(QStringLiteral("grill-off"), std::nullopt, cook.id));
    ASSERT_TRUE(waitUntil([&] { return server.notified.size() == 1; }));
    click(QStringLiteral("STOP_MONITORING"));
    ASSERT_TRUE(waitUntil([&] { return !model.grillActionQuestion().isEmpty(); }));
    EXPECT_EQ(model.grillActionQuestion(), QStringLiteral("Stop recording on Kitchen? Its temperatures stay with the smoke."));
    // "{}" matches any cook id: the click alone must not have stopped any recording.
    EXPECT_TRUE(harness.cinderly.received("POST", QStringLiteral("api/v1/cooks/{}/stop")).empty());

    // Only this yes sends the request, exactly once and for the cook the alert named, and it takes
    // the question away.
    runTask(model.answerGrillAction(true));
    EXPECT_EQ(harness.cinderly.received("POST", QStringLiteral("api/v1/cooks/") + cook.id + QStringLiteral("/stop")).size(), 1u);
    EXPECT_TRUE(model.grillActionQuestion().isEmpty());
}

// The application with a recording smoker, its model loaded, on the stand-in server.
class DesktopApplication : public Desktop
{
protected:
    void SetUp() override
    {
        Desktop::SetUp();
        // An ASSERT or a skip in the base returns from Desktop::SetUp only, not from here. Going
        // on regardless could dereference a client connection that was never made.
        if (IsSkipped() || HasFatalFailure())
            return;
        smoker = harness.addSmoker(QStringLiteral("Kitchen"), true).id;
        cinderly::CinderlyApplication::Options options;
        options.model = harness.environment();
        options.bus = *clientConnection;
        options.trayIcon = false;
        application.emplace(std::move(options));
        application->model().start();
        ASSERT_TRUE(waitUntil([&] { return model().isReady(); }, std::chrono::seconds(10)));
        ASSERT_TRUE(waitUntil([&] { return application->notifications()->hasActions(); }));
    }
    void TearDown() override
    {
        // The application uses the client connection, so it goes before the base class disconnects
        // that.
        application.reset();
        Desktop::TearDown();
    }

    AppModel &model() { return application->model(); }
    // Receives the alert and waits for its notification: its id on the server.
    uint notified(const cinderly::ActiveAlert &alert)
    {
        // Taken before the alert is received, so that the wait is for one more notification and
        // not for one already there.
        const std::size_t before = server.notified.size();
        model().store()->receive(alert);
        // EXPECT, as ASSERT returns without a value and cannot be used in a function that returns
        // one. After a timeout the id returned is that of an earlier notification, or 0.
        EXPECT_TRUE(waitUntil([&] { return server.notified.size() == before + 1; }));
        return uint(server.notified.size());
    }
    bool closed(uint id) const { return std::find(server.closed.cbegin(), server.closed.cend(), id) != server.closed.cend(); }
    // Every call sent before it has reached the server once a later call is answered.
    void serverCaughtUp()
    {
        // Relies on the bus keeping the order of messages between two connections, so it must go
        // out on the client connection, the one the application sends its calls on.
        // GetCapabilities is used because it changes nothing on the server.
        QDBusMessage ping = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                                           QStringLiteral("/org/freedesktop/Notifications"),
                                                           QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("GetCapabilities"));
        // Asynchronous, since the server answers from this same thread: a blocking call would keep
        // it from ever running. The spy's wait turns the event loop for both sides.
        QDBusPendingCallWatcher watcher(clientConnection->asyncCall(ping));
        QSignalSpy answered(&watcher, &QDBusPendingCallWatcher::finished);
        ASSERT_TRUE(watcher.isFinished() || answered.wait());
    }

    AppHarness harness;
    QString smoker;
    std::optional<cinderly::CinderlyApplication> application;
};

// Gives alerts of one kind different ids; with alertOf alone they would all be "alert-grill-off".
cinderly::ActiveAlert alertNamed(const QString &id, cinderly::AlertLevel level)
{
    cinderly::ActiveAlert alert = alertOf(QStringLiteral("grill-off"), std::nullopt, std::nullopt);
    alert.id = id;
    alert.level = level;
    return alert;
}

TEST_F(DesktopApplication, ANotificationGoesWithItsAlertClosedClearedOrAnswered)
{
    using cinderly::AlertLevel;
    const uint cleared = notified(alertNamed(QStringLiteral("cleared"), AlertLevel::active));
    const uint answered = notified(alertNamed(QStringLiteral("answered"), AlertLevel::active));
    const uint stays = notified(alertNamed(QStringLiteral("stays"), AlertLevel::passive));
    const uint banner = notified(alertNamed(QStringLiteral("in the banner"), AlertLevel::timeSensitive));
    // The banner must hold the urgent alert, or clearPresentedAlert() below would take another
    // one's notification away.
    ASSERT_EQ(model().store()->presentedAlert()->id, QStringLiteral("in the banner"));

    model().store()->removeAlert(QStringLiteral("cleared"));
    EXPECT_TRUE(waitUntil([&] { return closed(cleared); }));
    // Closed in the banner: the alert is still listed, its notification goes.
    model().store()->clearPresentedAlert();
    EXPECT_TRUE(waitUntil([&] { return closed(banner); }));
    // Cleared before the server has answered its Notify: closed as soon as it has an id.
    model().store()->receive(alertNamed(QStringLiteral("brief"), AlertLevel::active));
    // No event loop runs between receiving and removing, so the reply with the notification's id
    // cannot have come yet.
    model().store()->removeAlert(QStringLiteral("brief"));
    // The brief one is the fifth. The count is needed as well: while there are four, the latest id
    // is the banner's, which is closed already, so the first half alone would be true too early.
    ASSERT_TRUE(waitUntil([&] { return closed(uint(server.notified.size())) && server.notified.size() == 5; }));

    // A newer alert in the banner leaves the older one's notification, as does a passive one.
    const uint older = notified(alertNamed(QStringLiteral("older"), AlertLevel::active));
    notified(alertNamed(QStringLiteral("newer"), AlertLevel::active));
    // That something was not closed cannot be waited for. Once the server has caught up, a wrong
    // close would be in its list.
    serverCaughtUp();
    EXPECT_FALSE(closed(older));
    EXPECT_FALSE(closed(stays));
    QStringList onScreen = application->notifications()->alertIDs();
    onScreen.sort();
    // Seven were posted; "cleared", "in the banner" and "brief" are gone. The list is sorted first
    // so that the check does not depend on its order.
    EXPECT_EQ(onScreen, (QStringList{QStringLiteral("answered"), QStringLiteral("newer"), QStringLiteral("older"), QStringLiteral("stays")}))
        << onScreen.join(u", ").toStdString();

    // Answered (Open brings a window forward, after which alerts show in it, so it comes last).
    QSignalSpy responded(application->notifications(), &cinderly::DesktopNotifications::responded);
    // Emitted by id, because click() would answer the latest notification, "newer", instead.
    Q_EMIT server.ActionInvoked(answered, QStringLiteral("OPEN"));
    ASSERT_TRUE(waitUntil([&] { return responded.size() == 1; }));
    EXPECT_TRUE(waitUntil([&] { return closed(answered); }));
    // Only the notifications still on screen are closed again at the next start.
    EXPECT_EQ(harness.defaults->stringListValue(cinderly::DesktopNotifications::postedKey()).value_or(QStringList()).size(), 3);
    EXPECT_FALSE(application->notifications()->alertIDs().contains(QStringLiteral("answered")));
}

// What the account left on the desktop goes with it: its alerts and the answers posted as messages,
// also one the server has not shown yet. The parameter: the account is deleted rather than left.
class DesktopLeaving : public DesktopApplication, public ::testing::WithParamInterface<bool>
{
};

TEST_P(DesktopLeaving, TakesEveryNotificationAlong)
{
    const uint alert = notified(alertNamed(QStringLiteral("on screen"), cinderly::AlertLevel::timeSensitive));
    std::optional<bool> shown;
    application->notifications()->postMessage(QStringLiteral("Added Spritzed to Brisket at 13:29."),
                                              [&](bool answer) { shown = answer; });
    // Waits until the message is on the server, so it takes id 2 and the alert below will get 3.
    ASSERT_TRUE(waitUntil([&] { return shown.has_value(); }));
    // Not waited for: signing out begins while this Notify is still unanswered and the client has
    // no id to close.
    model().store()->receive(alertNamed(QStringLiteral("on its way"), cinderly::AlertLevel::active));

    runTask(GetParam() ? model().deleteAccount() : model().signOut());
    ASSERT_FALSE(model().isSignedIn());
    // The third call does reach the server, so its notification has to be closed afterwards rather
    // than merely never sent.
    ASSERT_TRUE(waitUntil([&] { return server.notified.size() == 3; }));
    EXPECT_TRUE(waitUntil([&] { return closed(alert) && closed(alert + 1) && closed(alert + 2); }));
    EXPECT_TRUE(application->notifications()->alertIDs().isEmpty());
    EXPECT_FALSE(harness.defaults->contains(cinderly::DesktopNotifications::postedKey()));
}

// The parameter's name becomes the end of the test's name, for example
// "TakesEveryNotificationAlong/signOut".
INSTANTIATE_TEST_SUITE_P(SignOutAndDeletion, DesktopLeaving, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "deletion" : "signOut"; });

// Two recordings, Patio's smoker with an urgent alert: the one the quick actions choose when no
// smoker is named.
class NotificationActions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kitchen = harness.addSmoker(QStringLiteral("Kitchen"), true).id;
        patio = harness.addSmoker(QStringLiteral("Patio"), true).id;
        ASSERT_TRUE(harness.startAndLoad());
        model().store()->receive(alertOf(QStringLiteral("grill-off"), patio, std::nullopt));
    }

    AppModel &model() { return harness.model(); }
    // Dereferences the active cook, so the smoker must be recording; ask before a stop, not after
    // it.
    QString cookOf(const QString &smoker) { return model().store()->activeCook(smoker)->id; }
    // Puts the values under the "cinderly" key, one of the places a payload is read from, and
    // returns when the response has been handled. What it sent or asked can then be checked
    // without waiting.
    void respond(const QString &action, const QVariantMap &values)
    {
        runTask(cinderly::NotificationResponses::respond(&model(), action, {{QStringLiteral("cinderly"), values}}));
    }

    AppHarness harness;
    QString kitchen;
    QString patio;
};

TEST_F(NotificationActions, TheSmokersActionsPassTheSmokerIdAndNeverChooseByTheCook)
{
    struct Case
    {
        const char *name;
        // A QVariant, so that a case can leave the key out (an invalid value) or give something
        // that is not text, such as 42.
        QVariant smokerID;
        // Adds Kitchen's cook as a lure: where no smoker is named, the choice must still be Patio.
        bool withKitchensCook;
        // The smoker acted on; none: nothing happens.
        std::optional<QString> chosen;
    };
    // An id that is not text counts as none, so 42 falls back to Patio. A text naming an unknown
    // smoker does not fall back: acting on another grill than the one named would be worse than
    // doing nothing.
    const Case cases[] = {
        {"a named smoker", kitchen, false, kitchen},
        {"a named smoker beside its cook", kitchen, true, kitchen},
        {"no smoker", {}, false, patio},
        {"no smoker, only another smoker's cook", {}, true, patio},
        {"a smoker id given as a number", 42, true, patio},
        {"a smoker that records nothing", QStringLiteral("smk-gone"), true, std::nullopt},
        {"a smoker id no service issues", QStringLiteral("../smk"), false, std::nullopt},
    };
    const QString marks = QStringLiteral("api/v1/cooks/{}/marks");
    for (const QString &action : {QStringLiteral("MARK_PULLED"), QStringLiteral("STOP_MONITORING"), QStringLiteral("EXTEND_4_HOURS")}) {
        for (const Case &each : cases) {
            SCOPED_TRACE(action.toStdString() + ", " + each.name);
            QVariantMap values;
            if (each.smokerID.isValid())
                values.insert(QStringLiteral("smokerId"), each.smokerID);
            if (each.withKitchensCook)
                values.insert(QStringLiteral("cookId"), cookOf(kitchen));
            // The requests add up over the rounds, so each round compares with the count before
            // it.
            const std::size_t marked = harness.cinderly.received("POST", marks).size();
            // A toast left by an earlier round would otherwise pass for this round's answer.
            model().store()->dismissToast();
            respond(action, values);

            if (action == u"MARK_PULLED") {
                const auto after = harness.cinderly.received("POST", marks);
                // One more request where a smoker is chosen, none otherwise. ASSERT, because
                // back() below needs an entry.
                ASSERT_EQ(after.size(), marked + (each.chosen ? 1 : 0));
                if (each.chosen) {
                    EXPECT_EQ(after.back().path, QStringLiteral("api/v1/cooks/") + cookOf(*each.chosen) + QStringLiteral("/marks"));
                }
                // A mark is sent at once without a question, so the checks below do not apply to
                // it.
                continue;
            }
            // The grill actions wait for the user, who is asked about the smoker they will change.
            const std::optional<AppModel::GrillAction> &asked = model().pendingGrillAction();
            ASSERT_EQ(asked.has_value(), each.chosen.has_value());
            if (!asked) {
                // A smoker that records nothing gets the quick action's own answer; an id no
                // service issues is ignored.
                const bool recordsNothing = each.smokerID == QVariant(QStringLiteral("smk-gone"));
                // Of the two cases without a smoker, "smk-gone" gets a toast and "../smk" gets
                // none.
                ASSERT_EQ(model().store()->toast().has_value(), recordsNothing);
                if (recordsNothing) {
                    EXPECT_EQ(model().store()->toast()->text, AppModel::noSmokeMessage());
                    model().store()->dismissToast();
                }
                continue;
            }
            EXPECT_EQ(asked->smokerID, each.chosen);
            EXPECT_TRUE(model().grillActionQuestion().contains(*each.chosen == kitchen ? u"Kitchen" : u"Patio"))
                << model().grillActionQuestion().toStdString();
            // Saying no takes the question away, so the next round starts without one, and it must
            // send nothing, which the check after the loops confirms for stops.
            runTask(model().answerGrillAction(false));
        }
    }
    EXPECT_TRUE(harness.cinderly.received("POST", QStringLiteral("api/v1/cooks/{}/stop")).empty());
}

TEST_F(NotificationActions, AConfirmedGrillActionChangesTheRecordingTheQuestionNamed)
{
    // Names Kitchen's cook but no smoker. Question and request must agree on Patio, the smoker the
    // quick action chooses.
    respond(QStringLiteral("EXTEND_4_HOURS"), {{QStringLiteral("cookId"), cookOf(kitchen)}});
    EXPECT_EQ(model().grillActionQuestion(), QStringLiteral("Keep recording on Patio for 4 more hours?"));
    runTask(model().answerGrillAction(true));
    const auto extended = harness.cinderly.received("PATCH", QStringLiteral("api/v1/cooks/{}"));
    ASSERT_EQ(extended.size(), 1u);
    EXPECT_EQ(extended.front().path, QStringLiteral("api/v1/cooks/") + cookOf(patio));

    respond(QStringLiteral("STOP_MONITORING"), {});
    // Read before the answer: once stopped, Patio no longer has an active cook to take the id
    // from.
    const QString patiosCook = cookOf(patio);
    EXPECT_EQ(model().grillActionQuestion(), QStringLiteral("Stop recording on Patio? Its temperatures stay with the smoke."));
    runTask(model().answerGrillAction(true));
    const auto stopped = harness.cinderly.received("POST", QStringLiteral("api/v1/cooks/{}/stop"));
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped.front().path, QStringLiteral("api/v1/cooks/") + patiosCook + QStringLiteral("/stop"));
}

TEST(NotificationPayloads, KeysAreReadAtTheTopOrUnderCinderlyAndOnlyAsTexts)
{
    const QVariantMap top{{QStringLiteral("smokeId"), QStringLiteral("S1")}, {QStringLiteral("phaseId"), QStringLiteral("P1")}};
    EXPECT_EQ(smokeAndPhaseIDs(payload(top)).smokeID, QStringLiteral("S1"));
    EXPECT_EQ(smokeAndPhaseIDs(payload({{QStringLiteral("cinderly"), top}})).phaseID, QStringLiteral("P1"));
    // The number is refused rather than turned into the text "42".
    EXPECT_FALSE(smokeAndPhaseIDs({{QStringLiteral("smokeId"), 42}}).smokeID);
    // Without the keys, the id is taken from the link. The link's kind has to match in full:
    // "smoker" only begins like "smoke" and gives nothing.
    EXPECT_EQ(smokeAndPhaseIDs({{QStringLiteral("url"), QStringLiteral("cinderly://smoke/S1")}}).smokeID, QStringLiteral("S1"));
    EXPECT_FALSE(smokeAndPhaseIDs({{QStringLiteral("url"), QStringLiteral("cinderly://smoker/S1")}}).smokeID);
    // A further place the ids are found in: a map under "values".
    const QVariantMap nested{{QStringLiteral("values"), QVariantMap{{QStringLiteral("smokeId"), QStringLiteral("S2")},
                                                                    {QStringLiteral("phaseId"), QStringLiteral("P2")}}}};
    EXPECT_EQ(smokeAndPhaseIDs(nested).smokeID, QStringLiteral("S2"));
    EXPECT_EQ(smokeAndPhaseIDs(nested).phaseID, QStringLiteral("P2"));
}

TEST_F(Desktop, ASecondStartHandsItsLinksToTheFirstAndEnds)
{
    cinderly::SingleInstance first;
    // Nobody holds the name on this fresh bus, so the first claim gets it.
    ASSERT_EQ(first.claim(*clientConnection, {}), cinderly::SingleInstance::Role::primary);
    QSignalSpy activated(&first, &cinderly::SingleInstance::activated);

    // A connection of its own makes the second instance another peer on the bus, as a second
    // process would be.
    QDBusConnection secondConnection = QDBusConnection::connectToBus(bus.address(), QStringLiteral("second"));
    QStringList handed{QStringLiteral("cinderly://smoke/abc")};
    // With the link before and the overlong text after them, these make 22 entries, more than are
    // passed on.
    for (int extra = 0; extra < 20; ++extra)
        handed.append(QStringLiteral("cinderly://cook/c%1").arg(extra));
    // One character over the size allowed for a single argument.
    handed.append(QString(cinderly::SingleInstance::argumentBytes + 1, u'x'));
    cinderly::SingleInstance second;
    // The call blocks this thread while the first instance answers it on the same event loop,
    // so it runs from a worker.
    cinderly::SingleInstance::Role role = cinderly::SingleInstance::Role::alone;
    std::thread caller([&] { role = second.claim(secondConnection, handed); });
    ASSERT_TRUE(waitUntil([&] { return activated.size() == 1; }));
    // The worker writes role without a lock, so it may be read only after the join.
    caller.join();
    EXPECT_EQ(role, cinderly::SingleInstance::Role::handedOver);
    const QStringList received = activated.front().at(0).toStringList();
    EXPECT_EQ(received.size(), cinderly::SingleInstance::argumentLimit);
    // The cut keeps the order: the link the user opened comes first and survives.
    EXPECT_EQ(received.first(), QStringLiteral("cinderly://smoke/abc"));
}

// A later start whose first has just ended hands over to no one: the bus must not start another
// Cinderly from its service file for it (here a stand-in that notes each start).
TEST(SingleInstanceHandOver, NeverLetsTheBusStartCinderly)
{
    testsupport::TemporaryFolder services;
    const QString starts = services.filePath(QStringLiteral("starts"));
    // Notes its start in a file and ends without taking the name, so a start by the bus leaves a
    // trace that can be checked.
    const QString program = services.write(QStringLiteral("cinderly"),
                                           "#!/bin/sh\necho started >> '" + QFile::encodeName(starts) + "'\nexit 1\n");
    // Without the right to execute it the bus could not run the program, and the missing file at
    // the end would prove nothing.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    services.write(QStringLiteral("com.halvo.Cinderly.service"),
                   "[D-BUS Service]\nName=com.halvo.Cinderly\nExec=" + QFile::encodeName(program) + "\n");
    // Created after the service file is written, with its folder, so that the bus could start the
    // program if a call allowed it.
    devicetest::PrivateSessionBus bus(devicetest::PrivateSessionBus::Activation{services.path()});
    DEVICETEST_NEED(bus.problem());
    QDBusConnection later = QDBusConnection::connectToBus(bus.address(), QStringLiteral("later start"));
    // Blocking is fine here: the bus itself answers, and nothing on this thread is needed for the
    // reply.
    const QDBusMessage reply = later.call(cinderly::SingleInstance::activateCall({QStringLiteral("cinderly://smoke/abc")}),
                                          QDBus::Block, 20'000);
    // The bus's answer to a call that forbids starting a service when no one owns the name.
    EXPECT_EQ(reply.errorName().toStdString(), "org.freedesktop.DBus.Error.NameHasNoOwner");
    EXPECT_FALSE(QFile::exists(starts));
    QDBusConnection::disconnectFromBus(QStringLiteral("later start"));
}

} // namespace
} // namespace apptest

#include "DesktopTest.moc"
