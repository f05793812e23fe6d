// The dashboard over the application model's fleet store, fed by the Cinderly development service:
// the sections by what the account holds, the order of the smokes on the smoker, the controls'
// routes, a smoker card's lines, and a live reading that reaches one smoker card.

#include "MainWindowFixture.h"

#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/MainWindow/ActiveSmokeOrder.h"
#include "Cinderly/MainWindow/DashboardText.h"

#include "CinderlyLive/LiveConnectionState.h"
#include "CinderlyModels/Live/RealtimeMessage.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/LiveSocketArea.h"
#include "DevServices/Cinderly/SmokersArea.h"
#include "DevServices/Cinderly/SmokesArea.h"

#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace mainwindowtest {
namespace {

using apptest::waitUntil;
using cinderly::AppModel;
namespace models = cinderly::models;

// Decides which times addSmoke() fills in: none for planned, the phase's start for active, and the
// start and the finish for done.
enum class Stage { planned, active, done };

// Tests seed the development service first and then call loadDashboard(), because the page shows
// what the store fetched. Anything seeded after that stays unseen until the store reloads its
// smokes. googletest builds a new object for each test, so each one starts with its own fixture.
class Dashboard : public testing::Test
{
protected:
    explicit Dashboard(apptest::AppHarness::Options options = {.liveFeeds = true}, QSize size = QSize(1180, 780))
        : fixture(options, size)
    {
    }

    // A smoke of the account whose one phase starts `hours` after the harness's now.
    QString addSmoke(const QString &title, Stage stage, int hours)
    {
        // A reference to the service's stored record: the changes below are made in place and
        // reach the page with the next listing.
        auto &stored = fixture.harness.cinderly.area<devservices::SmokesArea>().addSmoke(fixture.harness.accountID, title);
        // The cast comes before the multiplication because hours in milliseconds overflow a 32-bit
        // int from 597 hours on. Negative hours lie in the past: -2 gives a start 7,200,000 ms
        // before the harness's now.
        const auto start = models::Timestamp{cinderly::millisecondsSince1970(fixture.harness.wallNow) + qint64(hours) * 3'600'000};
        stored.smoke.anchorAt = start;
        if (stage != Stage::planned)
            stored.phases.front().startedAt = start;
        // The finish is four hours after the start, so a done smoke needs hours of -4 or less to
        // have ended by the harness's now.
        if (stage == Stage::done)
            stored.finishedAt = start.advanced(std::chrono::hours(4));
        return stored.smoke.id;
    }

    // Returns null when the start or the QML load fails, so callers wrap it in ASSERT_TRUE or
    // check the pointer. It waits for the smokes before settling, as the sections and counts
    // depend on them.
    QQuickItem *loadDashboard(double width = 1180)
    {
        if (!fixture.harness.startAndLoad())
            return nullptr;
        QQuickItem *root = fixture.load(u"DashboardView { width: %1; height: 780 }"_s.arg(width));
        EXPECT_TRUE(root) << fixture.view.lastErrors().toStdString();
        waitUntil([&] { return store().smokesLoaded(); });
        fixture.settle();
        return root;
    }

    // Dereferences without a check, so call it only once the model has a store.
    cinderly::FleetStore &store() { return *fixture.model().store(); }
    // An item that doesn't exist counts as not shown, so EXPECT_FALSE(shown(...)) holds both for a
    // section never created and for a hidden one.
    bool shown(const QString &name) { return fixture.item(name) && fixture.item(name)->isVisible(); }
    // A missing object gives an empty string, the same as an object whose text is empty.
    QString text(const QString &name) { return fixture.object(name) ? fixture.object(name)->property("text").toString() : QString(); }
    // The visible items of that name under `under`, in reading order.
    static QList<QQuickItem *> itemsNamed(QQuickItem *under, const QString &name)
    {
        QList<QQuickItem *> pending{under};
        QList<QQuickItem *> found;
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            // A hidden item is dropped before its children are queued, so its whole subtree is
            // left out. A null start is dropped here too and gives an empty list.
            if (!item || !item->isVisible())
                continue;
            if (item->objectName() == name)
                found.append(item);
            pending.append(item->childItems());
        }
        // Scene positions make items with different parents comparable. Top decides first, then
        // left: items at (300, 10), (0, 40) and (0, 10) come out as (0, 10), (300, 10), (0, 40).
        // The tops are compared exactly, so cards of one row need the same y.
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
            const QPointF pa = a->mapToScene({0, 0}), pb = b->mapToScene({0, 0});
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        return found;
    }
    // The titles of the smoke cards under the named section, in reading order.
    QStringList cardTitles(const QString &section)
    {
        QStringList titles;
        for (QQuickItem *title : itemsNamed(fixture.item(section), u"smokeCardTitle"_s))
            titles.append(title->property("text").toString());
        return titles;
    }
    // An empty result means that the card has no visible grill line, or one without text.
    QString grillOf(QQuickItem *card)
    {
        const QList<QQuickItem *> grill = itemsNamed(card, u"smokerGrill"_s);
        return grill.isEmpty() ? QString() : grill.front()->property("text").toString();
    }

    ViewFixture fixture;
};

TEST_F(Dashboard, AnAccountWithNothingYetSeesZeroCountsAnInvitationToPlanAndToConnectASmoker)
{
    ASSERT_TRUE(loadDashboard());
    for (const QString &link : {u"quickLinkNow"_s, u"quickLinkUpcoming"_s, u"quickLinkPast"_s})
        EXPECT_EQ(fixture.object(link)->property("count").toInt(), 0) << link.toStdString();
    EXPECT_TRUE(shown(u"nextSmokeCard"_s));
    EXPECT_EQ(text(u"nextSmokeTitle"_s), u"Good food starts with a plan."_s);
    EXPECT_TRUE(shown(u"connectYourSmoker"_s));
    EXPECT_FALSE(shown(u"onTheSmoker"_s));
    EXPECT_FALSE(shown(u"fromYourLogbook"_s));
    EXPECT_FALSE(shown(u"upNext"_s));
    // Without a smoker, the connect card is shown and the button for adding another is not.
    EXPECT_FALSE(shown(u"addSmoker"_s));
}

TEST_F(Dashboard, ShowsTheSmokesOnTheSmokerTheNextPlanAndTheFourLatestFinished)
{
    // A higher number means a later smoke: "Past 7" starts 24 × 3 = 72 hours back and "Past 1" 24
    // × 9 = 216. The logbook section therefore begins with 7 and stops after four cards at 4,
    // while the quick link counts all seven.
    for (int day = 1; day <= 7; ++day)
        addSmoke(u"Past %1"_s.arg(day), Stage::done, -24 * (10 - day));
    addSmoke(u"Brisket"_s, Stage::active, -2);
    ASSERT_TRUE(loadDashboard());
    EXPECT_EQ(fixture.object(u"quickLinkPast"_s)->property("count").toInt(), 7);
    EXPECT_EQ(fixture.object(u"quickLinkNow"_s)->property("count").toInt(), 1);
    EXPECT_TRUE(shown(u"onTheSmoker"_s));
    EXPECT_EQ(cardTitles(u"fromYourLogbook"_s), (QStringList{u"Past 7"_s, u"Past 6"_s, u"Past 5"_s, u"Past 4"_s}));
    // Running and finished smokes, none planned.
    EXPECT_EQ(text(u"nextSmokeTitle"_s), u"What's going on next?"_s);

    // Seeded while the page is already open, hence the explicit reload. Both plans are listed, but
    // the section takes just the nearer one, Ribs at 30 hours rather than the pork at 60.
    addSmoke(u"Ribs"_s, Stage::planned, 30);
    addSmoke(u"Pork shoulder"_s, Stage::planned, 60);
    apptest::runTask(fixture.model().store()->reloadSmokes());
    ASSERT_TRUE(waitUntil([&] { return shown(u"upNext"_s); }));
    fixture.settle();
    EXPECT_FALSE(shown(u"nextSmokeCard"_s));
    EXPECT_EQ(cardTitles(u"upNext"_s), QStringList{u"Ribs"_s});
}

TEST_F(Dashboard, AFailedFirstLoadOffersTryAgainWhichLoadsTheSmokes)
{
    addSmoke(u"Brisket"_s, Stage::active, -2);
    devservices::CinderlyDevService::Failure failure;
    failure.status = 503;
    failure.code = u"unavailable"_s;
    // Three refusals cover the listing made at the start and the two that the page's reload sets
    // off. The fourth request, made by trying again, is the first to be answered.
    failure.times = 3;
    fixture.harness.cinderly.failNext("GET", u"api/v1/smokes"_s, failure);
    // loadDashboard() won't do here, since it waits for smokes to have loaded, and in this test
    // they must not.
    fixture.model().start();
    QQuickItem *page = fixture.load(u"DashboardView { width: 1180; height: 780 }"_s);
    ASSERT_TRUE(page) << fixture.view.lastErrors().toStdString();
    const auto listings = [&] { return fixture.harness.cinderly.received("GET", u"api/v1/smokes"_s).size(); };
    // One refused listing leaves the page in its loading state; the failure panel is expected only
    // after the reload below.
    ASSERT_TRUE(waitUntil([&] { return listings() == 1; }));
    fixture.settle();
    EXPECT_TRUE(shown(u"dashboardLoading"_s));
    // The page's refresh and reload fail too: nothing has loaded yet, so the failure shows.
    QMetaObject::invokeMethod(page, "reload");
    // On a timeout the message tells whether anything had loaded, which problem the store holds
    // and how many listings were asked for, which shows how far the three refusals got.
    ASSERT_TRUE(waitUntil([&] { return shown(u"dashboardFailed"_s); })) << store().smokesLoaded() << " " << store().loadProblem().value_or(u"none"_s).toStdString() << " " << fixture.harness.cinderly.received("GET", u"api/v1/smokes"_s).size();
    EXPECT_FALSE(shown(u"quickLinks"_s));
    EXPECT_FALSE(shown(u"dashboardLoading"_s));
    // The heading stays.
    EXPECT_TRUE(shown(u"dashboardHeading"_s));

    // Emits the panel's signal directly instead of clicking its button, so the check doesn't
    // depend on where the button lies.
    QMetaObject::invokeMethod(fixture.item(u"dashboardFailed"_s), "actionTriggered");
    ASSERT_TRUE(waitUntil([&] { return shown(u"quickLinks"_s); }));
    EXPECT_FALSE(shown(u"dashboardFailed"_s));
    EXPECT_EQ(fixture.object(u"quickLinkNow"_s)->property("count").toInt(), 1);
}

TEST_F(Dashboard, ItsLinksAndButtonsRouteThroughTheApplicationModel)
{
    // The button for adding a smoker is hidden on an account without one, so the click on it below
    // needs this smoker.
    fixture.harness.addSmoker(u"Backyard"_s, false);
    ASSERT_TRUE(loadDashboard());
    AppModel &model = fixture.model();

    // The two links lead to different tabs, so the second check can't pass on what the first click
    // left behind.
    fixture.view.click(*fixture.item(u"quickLinkUpcoming"_s));
    EXPECT_EQ(model.selectedTab(), AppModel::AppTab::upcoming);
    fixture.view.click(*fixture.item(u"quickLinkNow"_s));
    EXPECT_EQ(model.selectedTab(), AppModel::AppTab::now);
    fixture.view.click(*fixture.item(u"planASmoke"_s));
    EXPECT_TRUE(model.newSmokeRequested());
    // Both buttons raise the same flag. Without this reset the second check would pass even if its
    // click did nothing.
    model.setNewSmokeRequested(false);
    fixture.view.click(*fixture.item(u"dashboardNewSmoke"_s));
    EXPECT_TRUE(model.newSmokeRequested());
    fixture.view.click(*fixture.item(u"addSmoker"_s));
    EXPECT_EQ(model.presentedSetupText(), u"addSmoker"_s);

    // "Manage": the settings with their devices pane.
    QQuickItem *manage = nullptr;
    // The section's header is found by its title among the direct children. If none matches,
    // manage stays null and the assertion stops the test before the signal is invoked on it.
    for (QQuickItem *child : fixture.item(u"yourSmokers"_s)->childItems()) {
        if (child->property("title").toString() == u"Your smokers")
            manage = child;
    }
    ASSERT_TRUE(manage);
    QMetaObject::invokeMethod(manage, "actionTriggered");
    EXPECT_EQ(model.selectedTab(), AppModel::AppTab::settings);
    EXPECT_TRUE(model.showsDevices());
}

// Tab walks the whole dashboard, "Add smoker" below the fold too, and the page scrolls to show
// each control as it takes the focus.
TEST_F(Dashboard, TabScrollsEachControlIntoSight)
{
    // Three smokers, four finished smokes and a plan make the page taller than its 780 pixels,
    // which puts the last button below the fold. With less content there would be nothing to
    // scroll.
    for (const QString &name : {u"Backyard"_s, u"Patio"_s, u"Garage"_s})
        fixture.harness.addSmoker(name, false);
    for (int smoke = 0; smoke < 4; ++smoke)
        addSmoke(u"Brisket %1"_s.arg(smoke), Stage::done, -24 * (smoke + 1));
    addSmoke(u"Ribs"_s, Stage::planned, 24);
    QQuickItem *page = loadDashboard();
    ASSERT_TRUE(page);
    QQuickWindow &window = fixture.view.window();
    // Tab moves the focus only in an active window, so the test waits for activation before it
    // sends any key.
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The page's contentItem is read by name and cast to a plain item, which is enough for mapping
    // positions; contentY is later read by name as well.
    auto *flickable = qobject_cast<QQuickItem *>(page->property("contentItem").value<QObject *>());
    ASSERT_TRUE(flickable);
    QQuickItem *addSmoker = fixture.item(u"addSmoker"_s);
    ASSERT_TRUE(addSmoker);
    // Below the fold as the page opens.
    ASSERT_GT(addSmoker->mapToItem(flickable, QPointF(0, 0)).y(), flickable->height());

    bool reached = false;
    // The limit of 80 ends the loop if the focus goes round without ever reaching the button.
    for (int press = 0; press < 80 && !reached; ++press) {
        QTest::keyClick(&window, Qt::Key_Tab);
        fixture.settle();
        QQuickItem *focused = window.activeFocusItem();
        ASSERT_TRUE(focused);
        // Mapped to the flickable itself, not to its moving content, so 0 to height() is the part
        // in view. With a height of 780, a control from 700 to 740 is in sight and one from 770 to
        // 810 is not. The half pixel allows for rounding.
        const QRectF shown = focused->mapRectToItem(flickable, QRectF(0, 0, focused->width(), focused->height()));
        EXPECT_GE(shown.top(), -0.5) << focused->objectName().toStdString() << " at Tab " << press + 1;
        EXPECT_LE(shown.bottom(), flickable->height() + 0.5) << focused->objectName().toStdString() << " at Tab " << press + 1;
        // Set after the two position checks, so the button itself is checked as well before the
        // loop ends.
        reached = focused == addSmoker;
    }
    EXPECT_TRUE(reached) << "Tab never reached Add smoker";
    // The button began below the fold, so bringing it into view must have moved the content.
    EXPECT_GT(flickable->property("contentY").toReal(), 0);
}

TEST_F(Dashboard, ASmokerCardOpensTheSmokeRecordingOnItElseTheSettingsDevicesEveryTime)
{
    const QString backyard = fixture.harness.addSmoker(u"Backyard"_s, false).id;
    const QString patio = fixture.harness.addSmoker(u"Patio"_s, false).id;
    const QString cookID = fixture.harness.cinderly.area<devservices::CooksArea>()
                               .startCook(fixture.harness.accountID, backyard, u"Brisket"_s)
                               ->cook.id;
    const QString smokeID = addSmoke(u"Brisket night"_s, Stage::active, -2);
    // The device has to be on the stored smoke before the page loads, because it is what ties the
    // smoke to the smoker's card: it names the smoker and its cook and is in the recording state.
    auto &stored = *fixture.harness.cinderly.area<devservices::SmokesArea>().find(fixture.harness.accountID, smokeID);
    models::SmokeDevice device;
    device.id = u"dev-1"_s;
    device.kind = models::DeviceKind::smoker;
    device.name = u"Backyard"_s;
    device.kindLabel = u"Smoker"_s;
    device.smokerId = backyard;
    device.cookId = cookID;
    device.state = models::DeviceState::recording;
    stored.smoke.devices.push_back(device);
    ASSERT_TRUE(loadDashboard());
    AppModel &model = fixture.model();

    fixture.view.click(*fixture.item(u"smokerCard-"_s + backyard));
    EXPECT_EQ(model.selectedSmokeID(), std::optional<QString>(smokeID));
    EXPECT_NE(model.selectedTab(), AppModel::AppTab::settings);

    // A smoker no smoke records on: its settings. Clicked again after the user went elsewhere,
    // it routes again.
    for (int click = 0; click < 2; ++click) {
        // Both values are reset before each click. Otherwise the second round would pass on what
        // the first one left, and a card that routes just once would go unnoticed.
        model.setSelectedTab(AppModel::AppTab::dashboard);
        model.setShowsDevices(false);
        fixture.view.click(*fixture.item(u"smokerCard-"_s + patio));
        EXPECT_EQ(model.selectedTab(), AppModel::AppTab::settings) << click;
        EXPECT_TRUE(model.showsDevices()) << click;
    }
}

TEST_F(Dashboard, ALiveReadingChangesOnlyItsSmokerCardsGrillText)
{
    // The true gives this smoker a running cook, whose id is read below through activeCookId.
    // Patio has none, and its card says that it isn't recording.
    const QString backyard = fixture.harness.addSmoker(u"Backyard"_s, true).id;
    const QString patio = fixture.harness.addSmoker(u"Patio"_s, false).id;
    ASSERT_TRUE(loadDashboard());
    QQuickItem *backyardCard = fixture.item(u"smokerCard-"_s + backyard);
    QQuickItem *patioCard = fixture.item(u"smokerCard-"_s + patio);
    ASSERT_TRUE(backyardCard && patioCard);
    const QString cookID = *fixture.harness.cinderly.area<devservices::SmokersArea>()
                                .find(fixture.harness.accountID, backyard)->smoker.activeCookId;
    // The feed's state is empty until there is a connection, so the first wait makes sure of a
    // value before the second one dereferences it.
    ASSERT_TRUE(waitUntil([&] { return fixture.model().liveService()->feedConnection(backyard).has_value(); }));
    ASSERT_TRUE(waitUntil([&] { return fixture.model().liveService()->feedConnection(backyard)->is<cinderly::live::LiveConnectionState::Connected>(); }));

    models::RealtimeReading reading;
    reading.cookId = cookID;
    reading.reading.receivedAt = models::Timestamp{cinderly::millisecondsSince1970(fixture.harness.wallNow) + 1000};
    reading.reading.unit = models::TemperatureUnit::fahrenheit;
    reading.reading.grill = 231;
    const auto publish = [&] { fixture.harness.cinderly.area<devservices::LiveSocketArea>().publishReading(backyard, reading); };
    publish();
    // Each poll that doesn't find the text yet publishes the same reading again, so one sent too
    // early is made up for, and the repeats can't change the result.
    EXPECT_TRUE(waitUntil([&] {
        if (grillOf(backyardCard) != u"231°")
            publish(); // the feed may still be opening
        return grillOf(backyardCard) == u"231°";
    })) << grillOf(backyardCard).toStdString();
    // The reading was published for Backyard alone, so Patio must show no grill text at all.
    EXPECT_EQ(grillOf(patioCard), QString());
    EXPECT_EQ(itemsNamed(patioCard, u"notRecording"_s).size(), 1);
    EXPECT_EQ(itemsNamed(backyardCard, u"notRecording"_s).size(), 0);
}

TEST_F(Dashboard, ASmokerCardShowsItsModelNameAndNoEmptyLineWithoutOne)
{
    const QString plain = fixture.harness.addSmoker(u"Backyard"_s, false).id;
    // Edited in place before the page loads, so the first listing already carries the model name.
    auto &named = fixture.harness.addSmoker(u"Patio"_s, false);
    named.profile.displayName = u"Pro Series 1150"_s;
    const QString withModel = named.id;
    ASSERT_TRUE(loadDashboard());
    struct Row
    {
        QString id;
        QStringList models;
    };
    // The smoker without a model name expects no visible line, not a blank one: an empty text item
    // would give a list with one empty string, which differs from an empty list.
    const Row rows[] = {{plain, {}}, {withModel, {u"Pro Series 1150"_s}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.id.toStdString());
        QQuickItem *card = fixture.item(u"smokerCard-"_s + row.id);
        ASSERT_TRUE(card);
        QStringList shown;
        for (QQuickItem *line : itemsNamed(card, u"smokerModel"_s))
            shown.append(line->property("text").toString());
        EXPECT_EQ(shown, row.models);
    }
}

TEST_F(Dashboard, TextsFromTheServiceAreShownAsTyped)
{
    // Read as rich text, this would become an image element and its characters would not appear;
    // shown as plain text, it stays readable as it was typed.
    const QString markup = u"<img src='file:///etc/hostname'>"_s;
    fixture.harness.addSmoker(markup, false);
    addSmoke(markup, Stage::done, -30);
    ASSERT_TRUE(loadDashboard());
    QList<QQuickItem *> pending{fixture.view.root()};
    int found = 0;
    while (!pending.isEmpty()) {
        // Unlike itemsNamed(), this walk also goes below hidden items and tests visibility only on
        // a match.
        QQuickItem *item = pending.takeFirst();
        if (item->property("text").toString() == markup && item->isVisible()) {
            ++found;
            EXPECT_EQ(item->property("textFormat").toInt(), 0) << item->objectName().toStdString(); // Text.PlainText
        }
        pending.append(item->childItems());
    }
    // Two stands for the smoker's name and the smoke's title. Without this check the test would
    // pass on a page that shows neither.
    EXPECT_GE(found, 2);
}

// A key is the alarm flag followed by the start. The flag decides first, so {true, 300} goes
// before {false, 100}; the start counts only between equal flags.
TEST(ActiveSmokeOrder, AnAlarmLeadsThenTheEarlierStart)
{
    using Key = cinderly::ActiveSmokeOrder::Key;
    struct Row
    {
        const char *name;
        Key a;
        Key b;
        bool aFirst;
    };
    // The last row matters for sorting: a strict order must answer false for equal keys, or
    // std::sort has undefined behaviour.
    const Row rows[] = {
        {"alarm beats an earlier start", {true, 300}, {false, 100}, true},
        {"no alarm loses to one", {false, 100}, {true, 300}, false},
        {"both alarms: earlier start", {true, 100}, {true, 300}, true},
        {"neither: earlier start", {false, 300}, {false, 100}, false},
        {"equal keys: neither first", {false, 100}, {false, 100}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(cinderly::ActiveSmokeOrder::before(row.a, row.b), row.aFirst);
    }
}

TEST(ActiveSmokeOrder, TheStoresSmokeWithAnAlarmOnARecordingSmokerLeadsTheOthersByStart)
{
    // Three running smokes; only the one that started last records on a smoker with an alarm.
    ViewFixture fixture;
    ASSERT_TRUE(fixture.harness.startAndLoad());
    cinderly::FleetStore &store = *fixture.model().store();
    cinderly::FleetStore::SmokeMap smokes;
    // Adds one running smoke to the map, with a single started phase and a device recording on the
    // given smoker. That device is the link through which an alert on the smoker reaches the
    // smoke.
    const auto running = [&](const QString &id, int minutes, const QString &smokerID) {
        cinderly::Smoke smoke;
        smoke.id = id;
        smoke.title = id;
        smoke.isLoaded = true;
        cinderly::SmokePhase phase;
        phase.id = id + u"-phase"_s;
        phase.plannedDuration = 3600;
        phase.startedAt = fixture.harness.wallNow + std::chrono::minutes(minutes);
        smoke.phases.append(phase);
        cinderly::SmokeDevice device;
        device.id = id + u"-device"_s;
        device.smokerID = smokerID;
        device.state = cinderly::DeviceState::recording;
        smoke.devices.append(device);
        smokes.insert(id, smoke);
    };
    // By name "alarmed" would come first, but it starts last, so the order expected before any
    // alert can't come from the ids.
    running(u"first"_s, 10, u"smoker-a"_s);
    running(u"second"_s, 20, u"smoker-b"_s);
    running(u"alarmed"_s, 30, u"smoker-c"_s);
    store.setSmokes(smokes);
    EXPECT_EQ(cinderly::ActiveSmokeOrder::ordered(store), (QStringList{u"first"_s, u"second"_s, u"alarmed"_s}));

    cinderly::ActiveAlert alarm;
    alarm.id = u"alert-1"_s;
    alarm.smokerID = u"smoker-c"_s;
    alarm.level = cinderly::AlertLevel::timeSensitive;
    // A copy of the alarm that differs in id, smoker and level. It sits on the smoker of "second",
    // which still stays behind "first", so a passive alert doesn't move a smoke forward.
    cinderly::ActiveAlert quiet = alarm;
    quiet.id = u"alert-2"_s;
    quiet.smokerID = u"smoker-b"_s;
    quiet.level = cinderly::AlertLevel::passive;
    store.setAlerts({alarm, quiet});
    EXPECT_EQ(cinderly::ActiveSmokeOrder::ordered(store), (QStringList{u"alarmed"_s, u"first"_s, u"second"_s}));

    // The list model follows the store by moving rows.
    cinderly::ActiveSmokeOrder model;
    model.setStore(&store);
    EXPECT_EQ(model.keys(), (QStringList{u"alarmed"_s, u"first"_s, u"second"_s}));
    // Changing the alerts alone must reorder the model; nothing is called on it between the two
    // checks.
    store.setAlerts({});
    EXPECT_EQ(model.keys(), (QStringList{u"first"_s, u"second"_s, u"alarmed"_s}));
}

TEST(DashboardText, ContentFollowsTheFirstLoadAndCaptionsFollowTheRecording)
{
    // The arguments are whether the smokes have loaded, the problem if there is one, and whether
    // the session has expired. An empty QVariant means no problem, so nothing loaded and no
    // problem reads as loading.
    EXPECT_EQ(cinderly::DashboardText::contentState(false, QVariant()), u"loading"_s);
    EXPECT_EQ(cinderly::DashboardText::contentState(false, u"The service is unavailable."_s), u"failed"_s);
    // A later failure keeps what has loaded.
    EXPECT_EQ(cinderly::DashboardText::contentState(true, u"The service is unavailable."_s), u"loaded"_s);
    // An expired session loads nothing of the account, whatever the store holds.
    EXPECT_EQ(cinderly::DashboardText::contentState(true, QVariant(), true), u"expired"_s);
    // Expiry outranks the other two arguments: here nothing has loaded and there is a problem,
    // which without it would give "failed".
    EXPECT_EQ(cinderly::DashboardText::contentState(false, u"The service is unavailable."_s, true), u"expired"_s);
    // With all three counts at zero the account is new and gets the invitation; a single smoke in
    // the last count is enough to change the title.
    EXPECT_EQ(cinderly::DashboardText::nextSmokeTitle(0, 0, 0), u"Good food starts with a plan."_s);
    EXPECT_EQ(cinderly::DashboardText::nextSmokeTitle(0, 0, 1), u"What's going on next?"_s);
    // The label's capital is lowered because the count now begins the phrase.
    EXPECT_EQ(cinderly::DashboardText::quickLinkLabel(3, u"In progress"_s), u"3 in progress"_s);
    // The recording state picks the caption, so a value from an offline smoker is marked as its
    // last reading, not as a current one.
    EXPECT_EQ(cinderly::DashboardText::grillCaption(u"live"_s), u"Grill"_s);
    EXPECT_EQ(cinderly::DashboardText::grillCaption(u"offline"_s), u"last grill reading"_s);
}

} // namespace
} // namespace mainwindowtest
