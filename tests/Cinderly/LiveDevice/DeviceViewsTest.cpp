/*
 * Drives the device page and its sheets as QML over a real store and live service that talk to an
 * in-process double, so a click can be followed to the request it sends and a simulated reading to
 * the text it changes. The fixture's constructor puts a simulator, its cook and a smoke into the
 * double. A test may then adjust that data, calls `start()` to load it and follow the feed, and
 * loads its view afterwards. The store's own waits run on the test clock and pass through
 * `advance()`, while replies, feed messages and bindings arrive in their own time and are polled
 * with `waitFor()`. The last test needs none of this and feeds labels to a single view.
 */
#include "LiveServiceFixture.h"
#include "Support/ClientFixtures.h"
#include "Support/LongRecording.h"

#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/LiveFleetService.h"
#include "Cinderly/LiveDevice/LiveTexts.h"
#include "Cinderly/SmokeService/SmokeService.h"

#include "CinderlyAPI/Core/AuthProviders.h"
#include "CinderlyAPI/Core/URLError.h"
#include "CinderlyAPI/Core/URLSessionTransport.h"
#include "CinderlyLive/LiveConnectionState.h"
#include "CinderlyMedia/PhotoCache.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SimulatorsArea.h"
#include "DevServices/Cinderly/SmokersArea.h"
#include "DevServices/Cinderly/SmokesArea.h"
#include "TestSupport/TemporaryFolder.h"
#include "ViewTestSupport/ViewHarness.h"

#include <QtCore/qpointer.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlerror.h>
#include <QtQuick/qquickitem.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace livedevicetest {
namespace {

namespace models = cinderly::models;

// A transport to the double that can be cut off, as a machine without a network is.
class SwitchableTransport final : public cinderly::api::HTTPTransport
{
public:
    // Looks at the flag once, when the request is made. This is no coroutine itself, so the error
    // is thrown out of the call and not when the task is awaited, and a request refused here never
    // reaches the service's list of received ones.
    platform::Task<cinderly::api::HTTPResponse> data(cinderly::api::HTTPRequest request) override
    {
        if (offline)
            throw cinderly::api::URLError(cinderly::api::URLError::notConnectedToInternet);
        return m_online.data(std::move(request));
    }

    bool offline = false;

private:
    cinderly::api::URLSessionTransport m_online;
};

// The device page over the store as the application wires it: the live service and its smoke
// service on the in-process Cinderly service, a simulated smoker with four food probes recording
// for a smoke, followed live over its socket. The simulator takes a reading when a test steps it.
class DeviceViews : public livetest::LiveServiceTest
{
protected:
    // Puts the data into the double first and then builds the client side on it. Nothing is loaded
    // yet: that is left to `start()`, so a test can still change the double's cook, smoke or
    // simulator and have the change arrive with the first load.
    DeviceViews()
        : photos(folder.filePath(u"Photos"_s), 16 * 1024 * 1024)
    {
        // The tests rely on these numbers: the first reading has the setpoint 225, and the page
        // has a card for each of the four probes.
        models::SmokerSimulation parameters(false, 220, 120, 225, 4, 1);
        // The simulator names a food channel for each of its probes.
        smokerID = cinderlyService.area<devservices::SimulatorsArea>().addSimulator(accountID, u"Backyard"_s, parameters);
        // The cook comes before the smoke, because the smoke's device below carries the cook's id
        // as well as the smoker's.
        cookID = cinderlyService.area<devservices::CooksArea>().startCook(accountID, smokerID, u"Brisket"_s)->cook.id;

        auto &smoke = cinderlyService.area<devservices::SmokesArea>().addSmoke(accountID, u"Brisket night"_s);
        models::SmokeDevice device;
        device.id = u"dev-1"_s;
        device.kind = models::DeviceKind::smoker;
        device.name = u"Backyard"_s;
        device.kindLabel = u"Smoker"_s;
        device.smokerId = smokerID;
        device.cookId = cookID;
        device.state = models::DeviceState::recording;
        smoke.smoke.devices.push_back(device);
        smokeID = smoke.smoke.id;

        cinderly::LiveService::Environment followed = environment();
        // Added to the environment the base fixture gives: `start()` waits for a connected feed,
        // which it would otherwise wait for in vain.
        followed.liveFeeds = true;
        // The client shares `transport` with the fixture, so a test that sets its `offline` flag
        // later cuts off the client that is already in use.
        const cinderly::api::CinderlyClient client(apitest::testConfiguration(cinderlyService.baseURL()),
                                                   std::make_shared<cinderly::api::TokenAuthProvider>(account->stored->token),
                                                   transport, {});
        service = std::make_unique<cinderly::LiveService>(account, client, followed);
        cinderly::SmokeService::Environment smokeEnvironment;
        smokeEnvironment.photoCache = &photos;
        smokeEnvironment.exportFolder = folder.filePath(u"Exports"_s);
        smokes = std::make_unique<cinderly::SmokeService>(*service, smokeEnvironment);
        // The two services refer to each other: the smoke service is built on the live service,
        // which is then told of it. The destructor has to undo this link.
        service->setSmokeService(smokes.get());
        storeService = std::make_unique<cinderly::LiveFleetService>(*service, *smokes);
        fleet = std::make_unique<cinderly::FleetStore>(
            *storeService, cinderly::FleetStore::Environment{&clock, [this] { return wallNow; }, defaults});
    }
    ~DeviceViews() override
    {
        // The view goes first, as its items show the store, and then the store, which works
        // through the services. The live service belongs to the base class and outlives this part,
        // so it must let go of the smoke service before that is destroyed, or it would keep a
        // dangling pointer.
        view.reset();
        fleet.reset();
        service->setSmokeService(nullptr);
        smokes.reset();
    }

    // Loads the fleet and the smoke, follows the smoker and takes its first reading.
    void start()
    {
        run(service->refresh(true));
        run(fleet->reloadSmokes());
        // A step of the simulator shows up in the store through the feed, so the first reading
        // waits until the smoker is connected and the store has both the cook and the smoke.
        ASSERT_TRUE(waitFor([&] {
            const auto connection = service->feedConnection(smokerID);
            return connection && connection->is<cinderly::live::LiveConnectionState::Connected>()
                && fleet->cooks().contains(cookID) && fleet->smoke(smokeID);
        }));
        takeReading();
    }

    // One reading of the simulator, once the store has it.
    void takeReading()
    {
        // The count is taken before the step, since the reading may arrive at any moment after it.
        // Growth is the sign to wait for; a fixed total would depend on how many readings the test
        // began with.
        const qsizetype before = fleet->cooks().value(cookID).readings.size();
        ASSERT_TRUE(simulators().step(smokerID));
        ASSERT_TRUE(waitFor([&] { return fleet->cooks().value(cookID).readings.size() > before; }));
        // Lets the views take up the new reading, so that a caller can read their texts next.
        view->settle();
    }

    QQuickItem *loadPage()
    {
        // The page takes its ids as text in the QML source and the store as a property value. A
        // failure is recorded here with the engine's errors but does not end the test, as an
        // ASSERT cannot be used in a function that returns a value; callers therefore assert the
        // result.
        QQuickItem *root = view->load(u"DeviceLiveView { width: 640; height: 1600; smokeID: \"%1\"; deviceID: \"dev-1\" }"_s.arg(smokeID),
                                      {{u"store"_s, QVariant::fromValue(fleet.get())}});
        EXPECT_TRUE(root) << view->lastErrors().toStdString();
        return root;
    }

    // Also inside popups, whose items the window's overlay shows.
    QQuickItem &part(const QString &objectName) const
    {
        // Looks first among the children of the loaded root, then among the objects the harness
        // can find by name, and at last leaves the name to `get`. The first match wins, so an item
        // of the page is preferred to one of the same name in a popup.
        QQuickItem *found = view->root()->findChild<QQuickItem *>(objectName);
        if (!found)
            found = qobject_cast<QQuickItem *>(view->findObject(objectName));
        if (!found)
            found = &view->get(objectName);
        return *found;
    }
    QString text(const QString &objectName) const { return part(objectName).property("text").toString(); }
    // Empty when the line does not exist, has no text item or is hidden, so callers can compare at
    // once and poll it while the line is still coming up.
    QString commandLine() const
    {
        QQuickItem *line = view->find(u"setpointCommandLine"_s);
        QQuickItem *shown = line ? line->findChild<QQuickItem *>(u"statusText"_s) : nullptr;
        return shown && line->isVisible() ? shown->property("text").toString() : QString();
    }
    const cinderly::Reading &latest() const { return *fleet->cooks().value(cookID).latestReading(); }

    devservices::SimulatorsArea &simulators() { return cinderlyService.area<devservices::SimulatorsArea>(); }

    std::shared_ptr<SwitchableTransport> transport = std::make_shared<SwitchableTransport>();
    // The folder stands before the photo cache because the cache's path is taken from it in the
    // initializer list, and members are built in the order of their declaration.
    testsupport::TemporaryFolder folder;
    cinderly::media::PhotoCache photos;
    std::unique_ptr<cinderly::SmokeService> smokes;
    std::unique_ptr<cinderly::LiveFleetService> storeService;
    std::unique_ptr<cinderly::FleetStore> fleet;
    std::unique_ptr<viewtest::ViewHarness> view =
        std::make_unique<viewtest::ViewHarness>(QStringList{u"Cinderly.LiveDevice"_s, u"QtQuick.Controls"_s}, QSize(640, 1600));
    QString smokerID;
    QString cookID;
    QString smokeID;
};

TEST_F(DeviceViews, AStreamedReadingChangesTheProbeCardAndTheLiveChart)
{
    start();
    ASSERT_TRUE(loadPage());
    EXPECT_EQ(text(u"deviceName"_s), u"Backyard"_s);
    QQuickItem &card = view->get(u"probeCard0"_s);
    QQuickItem &chart = view->get(u"liveChart"_s);
    const QString shownBefore = card.findChild<QQuickItem *>(u"probeValue"_s)->property("text").toString();
    EXPECT_EQ(shownBefore, cinderly::degreesText(latest().probes.value(0), cinderly::TemperatureUnit::fahrenheit));
    // Rendering a frame makes the chart paint, so the count read next is a true starting point.
    view->grab();
    const int paintsBefore = chart.property("paintCount").toInt();

    // The probe warms by a few degrees before the next reading, as a hot spot of the meat would.
    const_cast<devservices::SimulatorsArea::Simulation *>(simulators().find(smokerID))->probes.front() += 3;
    takeReading();
    const QString expected = cinderly::degreesText(latest().probes.value(0), cinderly::TemperatureUnit::fahrenheit);
    // Guards the wait below: were the two texts equal after rounding, it would succeed on the old
    // value and prove nothing.
    ASSERT_NE(expected, shownBefore);
    // Looked up in the same card as before the reading: the card must take the new value and not
    // be replaced by another.
    QQuickItem *value = card.findChild<QQuickItem *>(u"probeValue"_s);
    ASSERT_TRUE(waitFor([&] { return value->property("text").toString() == expected; }))
        << value->property("text").toString().toStdString();
    EXPECT_TRUE(chart.property("accessibleValue").toString().contains(u"Probe 1 "_s + cinderly::spokenTemperature(latest().probes.value(0), cinderly::TemperatureUnit::fahrenheit)))
        << chart.property("accessibleValue").toString().toStdString();
    // The chart paints when a frame is rendered, so a second frame is needed before the count can
    // have grown.
    view->grab();
    EXPECT_GT(chart.property("paintCount").toInt(), paintsBefore);
    EXPECT_EQ(text(u"grillText"_s), cinderly::degreesText(latest().grill, cinderly::TemperatureUnit::fahrenheit));
}

// Three days of readings with four probes, a reading a second, would pass what the client takes in
// one answer if sent whole; asked for as many points as the chart takes, they reach the page.
TEST_F(DeviceViews, AThreeDayRecordingWithFourProbesOpensOnTheLivePage)
{
    // The recording is put in place before `start()`, so it comes with the first load and not
    // reading by reading over the feed.
    devservices::CooksArea::StoredCook &stored = *cinderlyService.area<devservices::CooksArea>().find(accountID, cookID);
    stored.cook.startedAt = models::Timestamp::now().advanced(-72h);
    stored.readings = apitest::longRecording(stored.cook.startedAt, 72, 4);
    start();
    // `start()` waits for the cook but not for its full recording, so the length is polled here.
    ASSERT_TRUE(waitFor([&] { return fleet->cooks().value(cookID).readings.size() > 400; }))
        << fleet->cooks().value(cookID).readings.size();
    const cinderly::Cook cook = fleet->cooks().value(cookID);
    // 72 hours at a reading a second are 259,200 readings. More than 400 and at most 502 in the
    // store show that the answer was thinned, and the check below shows that the thinning kept the
    // very first reading.
    EXPECT_LE(cook.readings.size(), 502);
    EXPECT_EQ(cinderly::millisecondsSince1970(cook.readings.front().time), stored.cook.startedAt.milliseconds);
    ASSERT_TRUE(loadPage());
    QQuickItem &chart = view->get(u"liveChart"_s);
    view->grab();
    EXPECT_GT(chart.property("paintCount").toInt(), 0);
    // The newest values have to survive the thinning too, for all four probes.
    for (int probe = 0; probe < 4; ++probe) {
        QQuickItem *value = part(u"probeCard%1"_s.arg(probe)).findChild<QQuickItem *>(u"probeValue"_s);
        ASSERT_TRUE(value) << probe;
        EXPECT_EQ(value->property("text").toString(), cinderly::degreesText(latest().probes.value(probe), cinderly::TemperatureUnit::fahrenheit));
    }
}

// A simulated grill whose channels leave the target to Cinderly reports none of its own, whatever
// target it once held: the target set in Cinderly is the one the page shows and the one that
// raises the alert. Two foods of the cook named alike are told apart by their probes.
TEST_F(DeviceViews, ATargetSetInCinderlyIsTheOneShownAndTheOneThatAlerts)
{
    auto &cooks = cinderlyService.area<devservices::CooksArea>();
    // Both foods get the same label, so the alert's title can tell them apart by the probe alone.
    // Both also start with the target 203, well above any temperature used here.
    for (const QString &channel : {u"food-1"_s, u"food-2"_s}) {
        models::FoodItemInput food;
        food.foodType = u"pork-shoulder"_s;
        food.label = u"Pork butt"_s;
        food.probeChannel = channel;
        food.target = models::ProbeTarget{203, models::TemperatureUnit::fahrenheit};
        cooks.addFoodItem(*cooks.find(accountID, cookID), food);
    }
    auto *simulation = const_cast<devservices::SimulatorsArea::Simulation *>(simulators().find(smokerID));
    // The target the grill itself once held. It must show up neither in the reading nor on the
    // page.
    simulation->probeTargets[u"food-1"_s] = 203;
    simulation->probes[0] = 100;
    start();
    ASSERT_TRUE(loadPage());
    // An empty result means that the target was accepted. Index 0 is the first probe, whose
    // channel is "food-1".
    ASSERT_EQ(run(fleet->setProbeTarget(cookID, 0, 115)), std::nullopt);
    // The readings that follow are to be measured against 115, so the test goes on only once the
    // service's own food item holds it.
    ASSERT_TRUE(waitFor([&] {
        const devservices::CooksArea::StoredCook &stored = *cooks.find(accountID, cookID);
        return std::any_of(stored.foodItems.cbegin(), stored.foodItems.cend(), [](const models::FoodItem &item) {
            return item.probeChannel == u"food-1" && item.target && item.target->temperature == 115;
        });
    }));
    // Picks the alerts of one kind, so that an alert about something else can neither satisfy nor
    // spoil the checks.
    const auto reachedAlerts = [&] {
        QList<cinderly::ActiveAlert> reached;
        for (const cinderly::ActiveAlert &alert : fleet->alerts()) {
            if (alert.kind == u"probe-target-reached")
                reached.append(alert);
        }
        return reached;
    };

    // Five degrees short of 115: the chip shows the new target while no alert is raised.
    simulation->probes[0] = 110;
    takeReading();
    EXPECT_EQ(cooks.find(accountID, cookID)->readings.back().probes.at(0).target, std::nullopt) << "the grill reports no target of its own";
    QQuickItem *chip = part(u"probeCard0"_s).findChild<QQuickItem *>(u"targetChipText"_s);
    ASSERT_TRUE(chip);
    EXPECT_TRUE(waitFor([&] { view->settle(); return chip->property("text").toString() == u"Target 115°"_s; }))
        << chip->property("text").toString().toStdString();
    EXPECT_TRUE(reachedAlerts().isEmpty());

    // One degree past 115 and far below 203, so the alert can only come from the target that was
    // set in Cinderly.
    simulation->probes[0] = 116;
    takeReading();
    ASSERT_TRUE(waitFor([&] { return !reachedAlerts().isEmpty(); }));
    EXPECT_TRUE(reachedAlerts().first().title.startsWith(u"Pork butt (probe 1) reached 115"_s))
        << reachedAlerts().first().title.toStdString();
    EXPECT_EQ(chip->property("text").toString(), u"Target 115°"_s);
}

TEST_F(DeviceViews, ASetpointStepShowsItsSendingThenTheGrillsConfirmation)
{
    start();
    ASSERT_TRUE(loadPage());
    QQuickItem &capsule = view->get(u"setpointCapsule"_s);
    QQuickItem *shown = capsule.findChild<QQuickItem *>(u"setpointText"_s);
    EXPECT_EQ(shown->property("text"), u"225°"_s);

    view->click(view->get(u"setpointPlus"_s));
    // The capsule moves by 5 degrees, from 225 to 230, at once and before anything is sent; the
    // line beneath says that the value is still to go out.
    EXPECT_EQ(shown->property("text"), u"230°"_s);
    EXPECT_EQ(commandLine(), u"Will send 230°\u2026"_s);

    // The store gathers quick steps for 0.7 seconds, then sends.
    advance(700ms);
    // Exactly one request: the step was gathered and sent once.
    ASSERT_TRUE(waitFor([&] { return cinderlyService.received("POST", u"api/v1/smokers/%1/commands"_s.arg(smokerID)).size() == 1; }));
    view->settle();
    // Three letters are enough for both "Sending" and "Sent", whichever the line has reached by
    // the time it is read.
    EXPECT_TRUE(commandLine().startsWith(u"Sen"_s)) << commandLine().toStdString();

    // The simulated grill applies the command at its second reading after it; the live service
    // checks the command every 3 seconds.
    takeReading();
    takeReading();
    // The clock moves inside the polled condition, so each pass gives the service another chance
    // to check the command. Moving it once before the wait could miss a confirmation that is not
    // there yet.
    ASSERT_TRUE(waitFor([&] {
        advance(3s);
        view->settle();
        return commandLine().startsWith(u"Confirmed 230°"_s);
    })) << commandLine().toStdString();
    EXPECT_EQ(shown->property("text"), u"230°"_s);
}

TEST_F(DeviceViews, ARefusedSetpointShowsWhyAndTheOldValueAgain)
{
    start();
    ASSERT_TRUE(loadPage());
    // Set up before the click, so that the command which the click leads to is the one that fails.
    // The path is a pattern with `{}` in the smoker's place, unlike the full path that `received`
    // is asked for.
    cinderlyService.failNext("POST", u"api/v1/smokers/{}/commands"_s, {.status = 422, .code = u"validation_failed"_s});
    view->click(view->get(u"setpointPlus"_s));
    advance(700ms);
    ASSERT_TRUE(waitFor([&] {
        view->settle();
        return commandLine().startsWith(u"Not sent: "_s);
    })) << commandLine().toStdString();
    // The 230 shown while the command was pending is withdrawn, and the capsule returns to what
    // the grill reports.
    EXPECT_EQ(view->get(u"setpointCapsule"_s).findChild<QQuickItem *>(u"setpointText"_s)->property("text"), u"225°"_s);
    QQuickItem *line = view->find(u"setpointCommandLine"_s);
    ASSERT_TRUE(line->findChild<QQuickItem *>(u"alarmCapsule"_s));
    EXPECT_TRUE(line->findChild<QQuickItem *>(u"alarmCapsule"_s)->isVisible());
}

TEST_F(DeviceViews, TheSetpointSheetAsksFirstOnlyForMoreThanOneHundredDegrees)
{
    start();
    // The limits tested below are counted from this value: 326 is 101 degrees away and asks first,
    // 325 is exactly 100 away and does not.
    ASSERT_EQ(latest().setpoint, 225);
    ASSERT_TRUE(loadPage());
    view->click(view->get(u"setpointValue"_s));
    QObject *sheetObject = nullptr;
    ASSERT_TRUE(waitFor([&] {
        view->settle();
        // The click makes the sheet appear a little later, so it is looked up again on each pass.
        sheetObject = view->root()->findChild<QObject *>(u"setpointSheet"_s);
        return sheetObject != nullptr;
    }));
    EXPECT_EQ(sheetObject->property("value").toDouble(), 225);

    // The store keeps commands by smoker, kind and probe; a setpoint has no probe, hence the empty
    // last part.
    const auto sent = [&] { return fleet->commands().value(cinderly::FleetStore::commandKey(smokerID, cinderly::CommandKind::setpoint, std::nullopt)); };
    QObject *confirmation = view->root()->findChild<QObject *>(u"setpointConfirmation"_s);
    ASSERT_TRUE(confirmation);

    sheetObject->setProperty("value", 326.0);
    QMetaObject::invokeMethod(sheetObject, "requestSend");
    view->settle();
    EXPECT_TRUE(confirmation->property("visible").toBool());
    EXPECT_EQ(confirmation->property("title"), u"Set Backyard to 326°F?"_s);
    // While the question stands, nothing has been handed to the store, not even as a pending
    // command.
    EXPECT_TRUE(fleet->commands().isEmpty());
    QMetaObject::invokeMethod(confirmation, "reject");
    ASSERT_TRUE(waitFor([&] { view->settle(); return !confirmation->property("visible").toBool(); }));
    // Declining the question returns to the sheet, so the value can be corrected without opening
    // it again.
    EXPECT_TRUE(sheetObject->property("visible").toBool());

    sheetObject->setProperty("value", 325.0);
    QMetaObject::invokeMethod(sheetObject, "requestSend");
    view->settle();
    EXPECT_FALSE(confirmation->property("visible").toBool());
    EXPECT_EQ(sent().value, 325);
    // Undebounced: it goes out without the gathering wait.
    ASSERT_TRUE(waitFor([&] { return cinderlyService.received("POST", u"api/v1/smokers/%1/commands"_s.arg(smokerID)).size() == 1; }));
}

TEST_F(DeviceViews, TheProbeTargetSheetRefusesWhatTheChannelDoesNotAllow)
{
    start();
    struct Case
    {
        const char *name;
        QString unit;
        int typed;
        bool valid;
        QString warning;
    };
    // The two ranges are the same one in two units: 32 °F is 0 °C and 572 °F is 300 °C. The rows
    // take the last value allowed and the first one refused, and the warning states the range in
    // the unit of the sheet.
    const Case cases[] = {
        {"Fahrenheit top", u"F"_s, 572, true, QString()},
        {"Fahrenheit past the top", u"F"_s, 573, false, u"Enter a whole number from 32 to 572."_s},
        {"Celsius top", u"C"_s, 300, true, QString()},
        {"Celsius past the top", u"C"_s, 301, false, u"Enter a whole number from 0 to 300."_s},
        {"Celsius bottom", u"C"_s, 0, true, QString()},
        {"Celsius below the bottom", u"C"_s, -1, false, u"Enter a whole number from 0 to 300."_s},
    };
    for (const Case &c : cases) {
        // The unit is part of the QML source, so each case loads a new root; the alias makes the
        // sheet inside it reachable from here.
        QQuickItem *root = view->load(
            u"Item { width: 640; height: 600; property alias sheet: sheet; ProbeTargetSheet { id: sheet; smokerID: \"%1\"; cookID: \"%2\"; probe: 0; unit: \"%3\" } }"_s
                .arg(smokerID, cookID, c.unit),
            {});
        ASSERT_TRUE(root) << view->lastErrors().toStdString();
        QObject *sheet = root->property("sheet").value<QObject *>();
        // The store has to be there before the sheet opens, since it is where the sheet finds the
        // smoker and the cook.
        sheet->setProperty("store", QVariant::fromValue(fleet.get()));
        QMetaObject::invokeMethod(sheet, "open");
        view->settle();
        sheet->setProperty("value", c.typed);
        view->settle();
        EXPECT_EQ(sheet->property("valid").toBool(), c.valid) << c.name;
        EXPECT_EQ(part(u"sheetConfirm"_s).isEnabled(), c.valid) << c.name;
        EXPECT_EQ(text(u"targetWarning"_s), c.warning) << c.name;
    }
}

TEST_F(DeviceViews, StopAndTurnOffAskFirstAndOnlyAConfirmedStopReachesTheService)
{
    start();
    QQuickItem *page = loadPage();
    ASSERT_TRUE(page);
    // Counts the stop requests the service has received for this device, so the test can tell an
    // opened question from an answered one.
    const auto stops = [&] {
        return cinderlyService.received("POST", u"api/v1/smokes/%1/devices/dev-1/stop"_s.arg(smokeID)).size();
    };
    QObject *powerOff = page->findChild<QObject *>(u"powerOffConfirmation"_s);
    ASSERT_TRUE(powerOff);
    // Calls the page's own function for a menu choice. Untyped parameters of a QML function are
    // QVariants, so both arguments must be passed as such, the unused second one too.
    QMetaObject::invokeMethod(page, "act", Q_ARG(QVariant, u"powerOff"_s), Q_ARG(QVariant, QVariant()));
    view->settle();
    EXPECT_TRUE(powerOff->property("visible").toBool());
    EXPECT_EQ(powerOff->property("title"), u"Turn off Backyard?"_s);
    QMetaObject::invokeMethod(powerOff, "reject");
    ASSERT_TRUE(waitFor([&] { view->settle(); return !powerOff->property("visible").toBool(); }));
    // Declining must leave no trace, not even a command waiting to be sent.
    EXPECT_TRUE(fleet->commands().isEmpty());

    QObject *stop = page->findChild<QObject *>(u"stopConfirmation"_s);
    ASSERT_TRUE(stop);
    view->click(view->get(u"stopButton"_s));
    view->settle();
    EXPECT_TRUE(stop->property("visible").toBool());
    EXPECT_EQ(stop->property("title"), u"Stop recording with Backyard?"_s);
    // The button alone opens the question and sends nothing; the request follows from the click on
    // "confirmStop".
    EXPECT_EQ(stops(), 0u);
    view->click(part(u"confirmStop"_s));
    ASSERT_TRUE(waitFor([&] { return stops() == 1; }));
    EXPECT_TRUE(waitFor([&] { view->settle(); return !stop->property("visible").toBool(); }));
}

// The grill-password sheet is the smoker's settings page opened on its password field. Each way a
// check can end has its sentence; only an accepted password empties and closes the field, and the
// sheet stays open until "Done".
TEST_F(DeviceViews, TheGrillPasswordSheetTellsHowEachCheckEnded)
{
    // Added before `start()`, so that the refresh there brings this second smoker into the store.
    const QString patioID = addSmoker(u"Patio"_s, false).id;
    start();
    // The sheet's store is written as `root.store`: inside the sheet a bare `store` would mean the
    // sheet's own property and bind it to itself.
    QQuickItem *root = view->load(
        u"Item { id: root; width: 640; height: 900; property var store; property alias sheet: sheet\n"
        "GrillPasswordSheet { id: sheet; store: root.store; smokerID: \"%1\" } }"_s.arg(patioID),
        {{u"store"_s, QVariant::fromValue(fleet.get())}});
    ASSERT_TRUE(root) << view->lastErrors().toStdString();
    QObject *sheet = root->property("sheet").value<QObject *>();
    QMetaObject::invokeMethod(sheet, "open");
    QQuickItem *field = nullptr;
    ASSERT_TRUE(waitFor([&] {
        view->settle();
        field = root->findChild<QQuickItem *>(u"passwordField"_s);
        return field && field->isVisible();
    })) << view->lastErrors().toStdString();
    EXPECT_EQ(sheet->property("title"), u"Patio"_s);
    EXPECT_FALSE(part(u"verifyAndSave"_s).isEnabled());
    EXPECT_FALSE(part(u"recordingFor"_s).isVisible());

    // The pattern is for arranging failures and the full path for counting what was sent.
    const QString path = u"api/v1/smokers/{}/grill-password"_s;
    const QString sentTo = u"api/v1/smokers/%1/grill-password"_s.arg(patioID);
    using Failure = devservices::CinderlyDevService::Failure;
    struct Case
    {
        const char *name;
        // Without a failure and not offline, the check reaches the service and is accepted.
        std::optional<Failure> failure;
        bool offline;
        QString message;
    };
    // The wait of the rate limit's sentence follows the clock; its minutes are the settings' to test.
    const QString rateLimited = u"Cinderly checked this grill's password 10 times this hour. Try again in "_s;
    // The rows share one open sheet, so their order counts: the accepted password comes last
    // because it empties and closes the field that the other rows type into. No two rows expect
    // the same message, so the wait cannot be met by the sentence left from the row before.
    const Case cases[] = {
        {"the service's own sentence", Failure{.status = 422, .code = u"validation_failed"_s}, false,
         u"Failed on request. Nothing was saved."_s},
        {"offline", std::nullopt, true, u"You're offline. Nothing was saved."_s},
        {"too many checks", Failure{.status = 429, .code = u"rate_limited"_s}, false, rateLimited},
        {"any other failure", Failure{.status = 500, .code = u"internal"_s}, false,
         u"Cinderly couldn't check the password with the grill. Nothing was saved. Try again."_s},
        {"accepted", std::nullopt, false, u"The grill accepted the password."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.failure)
            cinderlyService.failNext("PUT", path, *c.failure);
        // Written for each row, so the row after the offline one has its connection back.
        transport->offline = c.offline;
        // Blanks are a password too, sent as typed.
        field->setProperty("text", u" 12 34 "_s);
        view->settle();
        const std::size_t before = cinderlyService.received("PUT", sentTo).size();
        view->click(part(u"verifyAndSave"_s));
        QString shown;
        ASSERT_TRUE(waitFor([&] {
            view->settle();
            QQuickItem *message = root->findChild<QQuickItem *>(u"smokerMessage"_s);
            shown = message && message->isVisible() ? message->property("text").toString() : QString();
            // The sentence about the rate limit has a changing middle, the minutes to wait, so its
            // start and its end are compared; the other messages are compared whole.
            return c.message == rateLimited ? shown.startsWith(rateLimited) && shown.endsWith(u". Nothing was saved."_s)
                                            : shown == c.message;
        })) << shown.toStdString();
        const bool accepted = !c.failure && !c.offline;
        EXPECT_EQ(field->isVisible(), !accepted);
        // After a failure the typed text stays, blanks included, so that it can be tried again.
        EXPECT_EQ(field->property("text").toString(), accepted ? QString() : u" 12 34 "_s);
        const auto sent = cinderlyService.received("PUT", sentTo);
        // A refused check was still received by the service and counts as one; offline, the
        // request ends in the transport and the count stays.
        ASSERT_EQ(sent.size(), before + (c.offline ? 0 : 1));
        if (!c.offline) {
            EXPECT_TRUE(sent.back().body.contains(R"(" 12 34 ")")) << sent.back().body.toStdString();
        }
    }
    EXPECT_TRUE(sheet->property("visible").toBool());
    view->click(part(u"sheetConfirm"_s));
    EXPECT_TRUE(waitFor([&] { view->settle(); return !sheet->property("visible").toBool(); }));
}

// The menu's "Simulator Controls" opens the simulated smoker's editor for the page's smoker.
TEST_F(DeviceViews, SimulatorControlsOpenTheSimulatorForThePagesSmoker)
{
    start();
    QQuickItem *page = loadPage();
    ASSERT_TRUE(page);
    view->click(view->get(u"deviceMenuButton"_s));
    QQuickItem *item = nullptr;
    ASSERT_TRUE(waitFor([&] {
        view->settle();
        item = qobject_cast<QQuickItem *>(view->findObject(u"menu-simulator"_s));
        // A hidden item counts as not found, so the click below waits until the menu really shows
        // it.
        item = item && item->isVisible() ? item : nullptr;
        return item != nullptr;
    }));
    view->click(*item);
    QObject *editor = nullptr;
    ASSERT_TRUE(waitFor([&] {
        view->settle();
        editor = page->findChild<QObject *>(u"simulatorSheet"_s);
        return editor != nullptr;
    })) << view->lastErrors().toStdString();
    EXPECT_EQ(editor->property("smokerID").toString(), smokerID);
    QObject *frame = page->findChild<QObject *>(u"simulatorFrame"_s);
    ASSERT_TRUE(frame);
    // The editor exists before its frame has finished opening, and "Done" is to be clicked only
    // after that.
    EXPECT_TRUE(waitFor([&] { view->settle(); return frame->property("opened").toBool(); }));

    view->click(part(u"simulatorDone"_s));
    // Closing takes the editor out of the page's object tree, so its absence is the sign and not a
    // hidden state.
    EXPECT_TRUE(waitFor([&] { view->settle(); return page->findChild<QObject *>(u"simulatorSheet"_s) == nullptr; }));
}

// The auto-stop sheet dims an hour count whose moment has passed and takes no click on it. A
// cook's own hours that the list lacks check no row, and the footer and "Done" keep them until a
// row is chosen.
TEST_F(DeviceViews, TheAutoStopSheetKeepsHoursOutsideItsListAndDimsThosePast)
{
    // The sheet is drawn at the time of day.
    cinderlyService.area<devservices::CooksArea>().find(accountID, cookID)->cook.startedAt =
        models::Timestamp::now().advanced(-std::chrono::hours(5));
    start();
    // Six hours are not in the sheet's list, and with a start five hours ago their moment is still
    // an hour ahead.
    ASSERT_TRUE(run(fleet->setAutoStopHours(cookID, 6)));
    ASSERT_EQ(fleet->cooks().value(cookID).autoStopHours, 6);
    QQuickItem *page = loadPage();
    ASSERT_TRUE(page);
    const cinderly::Date startedAt = fleet->cooks().value(cookID).startedAt;
    // Worked out from the store's start time with the same clock formatting as the application, so
    // the test depends on neither the locale nor the hour at which it runs.
    const auto footer = [&](int hours) {
        return u"Recording stops on its own at "_s + cinderly::shortClockTime(startedAt + std::chrono::hours(hours))
            + u". The grill keeps running."_s;
    };
    const auto open = [&] {
        // Once the last one has closed.
        if (!waitFor([&] { view->settle(); return !page->findChild<QObject *>(u"autoStopSheet"_s); }))
            return false;
        QMetaObject::invokeMethod(page, "act", Q_ARG(QVariant, u"autoStop"_s), Q_ARG(QVariant, QVariant()));
        return waitFor([&] {
            view->settle();
            QObject *sheet = page->findChild<QObject *>(u"autoStopSheet"_s);
            return sheet && sheet->property("opened").toBool();
        });
    };
    // The mark exists in each row and is shown by its opacity, so that is what is read.
    const auto checked = [&] {
        QList<int> rows;
        for (const int hours : {4, 8, 12, 24, 48, 72}) {
            QQuickItem &row = part(u"autoStopRow%1"_s.arg(hours));
            if (row.findChild<QQuickItem *>(u"checkmark"_s)->opacity() > 0)
                rows.append(hours);
        }
        return rows;
    };
    // The body of each update the sheet sends.
    const std::size_t updatesBefore = cinderlyService.received("PATCH", u"api/v1/cooks/%1"_s.arg(cookID)).size();
    // Gives the newest body only when exactly `count` updates were added, else an empty one. A
    // wait on it therefore goes on while the update is missing, and an update sent twice makes it
    // fail.
    const auto sent = [&](std::size_t count) {
        const auto updates = cinderlyService.received("PATCH", u"api/v1/cooks/%1"_s.arg(cookID));
        return updates.size() == updatesBefore + count ? updates.back().body : QByteArray();
    };

    ASSERT_TRUE(open());
    for (const int hours : {4, 8, 12, 24, 48, 72}) {
        QQuickItem &row = part(u"autoStopRow%1"_s.arg(hours));
        // Five hours in, the 4-hour moment is past and the next one, at 8 hours, is still ahead.
        EXPECT_EQ(row.isEnabled(), hours != 4) << hours;
        EXPECT_EQ(row.opacity(), hours == 4 ? 0.4 : 1.0) << hours;
    }
    EXPECT_EQ(checked(), QList<int>{});
    EXPECT_EQ(text(u"autoStopFooter"_s), footer(6));
    // "Done" without a choice sends the cook's own 6 hours back unchanged, though no row stands
    // for them.
    view->click(part(u"sheetConfirm"_s));
    ASSERT_TRUE(waitFor([&] { return sent(1).contains(R"("autoStopHours":6)"); })) << sent(1).toStdString();

    ASSERT_TRUE(open());
    view->click(part(u"autoStopRow12"_s));
    // A click on the dimmed row comes after a valid choice, so a row that wrongly took it would
    // move the mark from 12 to 4.
    view->click(part(u"autoStopRow4"_s));
    EXPECT_EQ(checked(), QList<int>{12});
    EXPECT_EQ(text(u"autoStopFooter"_s), footer(12));
    view->click(part(u"sheetConfirm"_s));
    ASSERT_TRUE(waitFor([&] { return sent(2).contains(R"("autoStopHours":12)"); })) << sent(2).toStdString();
}

// In a window the page takes its width after it is made: its confirmations, which wrap their
// messages to it, lay out again without a loop.
TEST_F(DeviceViews, TheConfirmationsFollowAWidthGivenLateWithoutABindingLoop)
{
    start();
    // The source gives no width on purpose: the page is laid out before it has one.
    QQuickItem *page = view->load(u"DeviceLiveView { height: 1600; smokeID: \"%1\"; deviceID: \"dev-1\" }"_s.arg(smokeID),
                                  {{u"store"_s, QVariant::fromValue(fleet.get())}});
    ASSERT_TRUE(page) << view->lastErrors().toStdString();
    QStringList warnings;
    // QML reports a binding loop as a warning and carries on, so the engine's warnings are
    // collected. Connecting after the load leaves out what was logged while the page was made.
    QObject::connect(&view->engine(), &QQmlEngine::warnings, &view->engine(), [&](const QList<QQmlError> &logged) {
        for (const QQmlError &warning : logged)
            warnings.append(warning.toString());
    });
    // First a usual width, then a narrow one that wraps the messages to more lines, then a wide
    // one that needs fewer.
    for (const qreal width : {640.0, 360.0, 1180.0}) {
        page->setWidth(width);
        view->settle();
    }
    QObject *powerOff = page->findChild<QObject *>(u"powerOffConfirmation"_s);
    ASSERT_TRUE(powerOff);
    // An opened confirmation lays out its message for the last width, so a loop there would be
    // caught as well.
    QMetaObject::invokeMethod(powerOff, "open");
    view->settle();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

TEST_F(DeviceViews, AnotherSmokeOrDeviceLeavesOnlyTheEmptyState)
{
    start();
    // The smoke is real and the device is not, so the empty state must come from the missing
    // device and not from a smoke that is still loading.
    QQuickItem *root = view->load(u"DeviceLiveView { width: 640; height: 800; smokeID: \"%1\"; deviceID: \"no-such-device\" }"_s.arg(smokeID),
                                  {{u"store"_s, QVariant::fromValue(fleet.get())}});
    ASSERT_TRUE(root) << view->lastErrors().toStdString();
    EXPECT_TRUE(view->get(u"deviceGone"_s).isVisible());
    EXPECT_FALSE(view->get(u"deviceMenuButton"_s).isVisible());
}

// The device menu stands in the host's toolbar place while the page is on screen with its device,
// else at the end of the page's header; either way a symbol in a frame at least as wide as high,
// which opens the menu with the device's items.
TEST_F(DeviceViews, TheDeviceMenuStandsInTheHostsToolbarWhileThePageShowsItsDevice)
{
    start();
    struct Case
    {
        const char *name;
        bool host;
        const char *deviceID;
        bool pageShown;
        bool menuShown;
    };
    const Case cases[] = {
        {"without a host", false, "dev-1", true, true},
        {"in a host", true, "dev-1", true, true},
        {"in a host, the page hidden", true, "dev-1", false, false},
        {"in a host, the device gone", true, "no-such-device", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // `visible` and `toolbarPlace` are put into the source as QML words, the ids as quoted
        // text. Without a host the place is `null`, although the row is there, so the menu has to
        // stay in the page.
        QQuickItem *root = view->load(uR"(Item {
            property var fleet
            width: 640; height: 1600
            Row { id: place; objectName: "toolbarPlace"; anchors.right: parent.right }
            DeviceLiveView {
                y: 60; width: 640; height: 1500
                visible: %1
                toolbarPlace: %2
                store: fleet
                smokeID: "%3"
                deviceID: "%4"
            }
        })"_s.arg(c.pageShown ? u"true"_s : u"false"_s, c.host ? u"place"_s : u"null"_s, smokeID, QString::fromLatin1(c.deviceID)),
                                      {{u"fleet"_s, QVariant::fromValue(fleet.get())}});
        ASSERT_TRUE(root) << view->lastErrors().toStdString();
        view->settle();
        QQuickItem &button = view->get(u"deviceMenuButton"_s);
        EXPECT_EQ(button.isVisible(), c.menuShown);
        QQuickItem *holder = c.host ? &view->get(u"toolbarPlace"_s) : &view->get(u"deviceLiveView"_s);
        // Checked for hidden menus too: the button may be out of sight, but in a host it still
        // belongs to the toolbar's row and not to the page.
        EXPECT_TRUE(holder->isAncestorOf(&button));
        // A hidden button cannot be clicked, so the size and the menu are checked only where it
        // shows.
        if (!c.menuShown)
            continue;
        EXPECT_GE(button.width(), button.height());
        EXPECT_GE(button.height(), 44);
        view->click(button);
        QObject *menu = view->findObject(u"deviceMenu"_s);
        ASSERT_TRUE(menu);
        ASSERT_TRUE(waitFor([&] { return menu->property("opened").toBool(); }));
        // Under the button, ending where it ends, as the button stands at the end of its row.
        const QQuickItem *surface = menu->property("contentItem").value<QQuickItem *>()->parentItem();
        // Both edges are converted to scene coordinates, as the button and the popup have
        // different parents; half a pixel allows for rounding.
        EXPECT_NEAR(surface->mapToScene(QPointF(surface->width(), 0)).x(), button.mapToScene(QPointF(button.width(), 0)).x(), 0.5);
        // The menu may start up to one pixel above the button's lower edge but must not cover the
        // button.
        EXPECT_GE(surface->mapToScene(QPointF(0, 0)).y(), button.mapToScene(QPointF(0, button.height())).y() - 1);
        // A recording device of a smoke the user may edit.
        for (const QString &item : {u"menu-simulator"_s, u"menu-autoStop"_s, u"menu-stop"_s, u"menu-remove"_s}) {
            QQuickItem *entry = qobject_cast<QQuickItem *>(view->findObject(item));
            EXPECT_TRUE(entry && entry->isVisible()) << item.toStdString();
        }
    }
}

TEST_F(DeviceViews, TextFromTheServiceIsShownAsTyped)
{
    auto &stored = *cinderlyService.area<devservices::SmokersArea>().find(accountID, smokerID);
    Q_UNUSED(stored);
    auto *smoke = cinderlyService.area<devservices::SmokesArea>().find(accountID, smokeID);
    // Changed in the double before `start()`, so the name arrives as any text from the service
    // does.
    smoke->smoke.devices.front().name = u"<img src='file:///etc/passwd'>"_s;
    start();
    ASSERT_TRUE(loadPage());
    QQuickItem &name = view->get(u"deviceName"_s);
    EXPECT_EQ(name.property("text"), u"<img src='file:///etc/passwd'>"_s);
    // The `text` property returns the markup unchanged in any format, so the line above alone
    // would not show how it is drawn. With the default format Qt would take it for rich text and
    // try to load the image; plain text shows the characters.
    EXPECT_EQ(name.property("textFormat").toInt(), int(Qt::PlainText));
}

// The auger and the fan turn on and off every few seconds: a label follows in place, and the
// labels are made again only when their number changes.
TEST(GrillStateLineView, AReadingThatTurnsTheFanOnChangesItsLabelInPlace)
{
    // The view takes its labels as a property, so a harness without a service or a store is
    // enough.
    viewtest::ViewHarness view({u"Cinderly.LiveDevice"_s}, QSize(480, 120));
    const auto label = [](const QString &text, bool on) {
        return QVariantMap{{u"text"_s, text}, {u"symbol"_s, u"fan"_s}, {u"on"_s, on}};
    };
    QQuickItem *line = view.load(u"GrillStateLine { width: 460 }"_s);
    ASSERT_TRUE(line) << view.lastErrors().toStdString();
    line->setProperty("labels", QVariantList{label(u"Power On"_s, true), label(u"Fan Off"_s, false)});
    view.settle();
    // A QPointer becomes null when its item is destroyed, so it can tell an item that was changed
    // from one that was made again.
    QPointer<QQuickItem> fan = &view.get(u"stateLabel1"_s);
    EXPECT_EQ(fan->property("text"), u"Fan Off"_s);

    line->setProperty("labels", QVariantList{label(u"Power On"_s, true), label(u"Fan On"_s, true)});
    view.settle();
    ASSERT_TRUE(fan);
    EXPECT_EQ(fan->property("text"), u"Fan On"_s);
    // The same object under the same name: the second list has two labels like the first, so they
    // were updated in place. The third list below has one more, and there the test asks only for
    // the new label's text.
    EXPECT_EQ(&view.get(u"stateLabel1"_s), fan.data());

    line->setProperty("labels", QVariantList{label(u"Power On"_s, true), label(u"Fan On"_s, true), label(u"Light Off"_s, false)});
    view.settle();
    EXPECT_EQ(view.get(u"stateLabel2"_s).property("text"), u"Light Off"_s);
}

} // namespace
} // namespace livedevicetest
