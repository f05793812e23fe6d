/*
 * Runs the store, its models and QML views against an in-process Cinderly service, so a change
 * travels the whole way from the service through LiveService, SmokeService and LiveFleetService
 * into FleetStore and on to a view. The fixture builds that chain around three smokers with
 * running recordings. Some tests load QML through the view harness and read results from
 * properties of its root, others drive the models from C++. Nearly all work is asynchronous, so
 * tests run or wait for it before they check.
 */
#include "LiveServiceFixture.h"

#include "Cinderly/Fleet/AlertRulesModel.h"
#include "Cinderly/Fleet/PitBossLinkingModel.h"
#include "Cinderly/Fleet/ServiceListModels.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/LiveFleetService.h"
#include "Cinderly/SmokeService/SmokeService.h"

#include "Cinderly/SmokeService/PitBossLinking.h"

#include "CinderlyLive/LiveConnectionState.h"
#include "CinderlyMedia/PhotoCache.h"
#include "CinderlyModels/Live/RealtimeMessage.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/LiveSocketArea.h"
#include "DevServices/Cinderly/SmokersArea.h"
#include "DevServices/Cinderly/SmokesArea.h"
#include "DevServices/Cinderly/VendorArea.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/TemporaryFolder.h"
#include "ViewTestSupport/ViewHarness.h"

#include <QtQuick/qquickitem.h>

using namespace Qt::StringLiterals;

namespace fleettest {
namespace {

namespace models = cinderly::models;

// Views' QML over the store as the application wires it: the live service and its smoke service
// on the in-process Cinderly service, followed live over its sockets.
class QmlOverService : public livetest::LiveServiceTest
{
protected:
    QmlOverService()
        : photos(folder.filePath(u"Photos"_s), 16 * 1024 * 1024)
    {
        // smokerIDs and cookIDs are filled in step, so the same index means one smoker and its
        // running recording. The recording's id is dereferenced unchecked, so each smoker added
        // here needs an active one.
        for (const QString &name : {u"Left"_s, u"Middle"_s, u"Right"_s}) {
            const QString smokerID = addSmoker(name, true).id;
            smokerIDs.append(smokerID);
            cookIDs.append(*cinderlyService.area<devservices::SmokersArea>().find(accountID, smokerID)->smoker.activeCookId);
        }
        cinderly::LiveService::Environment followed = environment();
        // Without live feeds, the reading published on a socket would not stream into the store.
        followed.liveFeeds = true;
        service = std::make_unique<cinderly::LiveService>(account, makeClient(), followed);
        cinderly::SmokeService::Environment smokeEnvironment;
        smokeEnvironment.photoCache = &photos;
        smokeEnvironment.exportFolder = folder.filePath(u"Exports"_s);
        smokes = std::make_unique<cinderly::SmokeService>(*service, smokeEnvironment);
        // The two services need each other: the smoke service is built on the live one, which
        // learns of it only here. The destructor undoes this link first.
        service->setSmokeService(smokes.get());
        storeService = std::make_unique<cinderly::LiveFleetService>(*service, *smokes);
        fleet = std::make_unique<cinderly::FleetStore>(
            *storeService, cinderly::FleetStore::Environment{&clock, [this] { return wallNow; }, defaults});
    }
    ~QmlOverService() override
    {
        // The view goes first because its QML holds the store, and the store goes before the
        // services under it. The live service then has to forget the smoke service before that one
        // is destroyed, or it would keep a pointer to a dead object.
        view.reset();
        fleet.reset();
        service->setSmokeService(nullptr);
        smokes.reset();
    }

    // Hands over the store as an initial property, so the root of the QML must declare a property
    // named store. A failed load is reported with the QML errors, but the test goes on, because a
    // fatal assertion can't be used in a function that returns a value; callers assert on the root
    // themselves.
    QQuickItem *load(const QString &qml)
    {
        QQuickItem *root = view->load(qml, {{u"store"_s, QVariant::fromValue(fleet.get())}});
        EXPECT_TRUE(root) << view->lastErrors().toStdString();
        return root;
    }

    devservices::LiveSocketArea &socket() { return cinderlyService.area<devservices::LiveSocketArea>(); }
    devservices::SmokesArea &smokeArea() { return cinderlyService.area<devservices::SmokesArea>(); }

    // True once every smoker's feed is connected and its recording is in the store. Both are
    // needed before a reading is published: without the connection it would not stream in, and
    // without the recording it would have no row to change.
    bool followsEverySmoker()
    {
        for (qsizetype index = 0; index < smokerIDs.size(); ++index) {
            const auto connection = service->feedConnection(smokerIDs[index]);
            if (!connection || !connection->is<cinderly::live::LiveConnectionState::Connected>()
                || !fleet->cooks().contains(cookIDs[index]))
                return false;
        }
        return true;
    }

    // A finished smoke on the service that started at the hour given, after 2025-06-15 00:00 UTC.
    QString addFinishedSmoke(const QString &title, int hour)
    {
        auto &stored = smokeArea().addSmoke(accountID, title);
        // The cast makes the product 64 bits wide. Hour 1196, the latest used below, is
        // 4,305,600,000 ms, while a 32-bit int ends at 2,147,483,647, which hour 597 already
        // passes.
        const models::Timestamp start{1'749'945'600'000 + std::int64_t(hour) * 3'600'000};
        stored.phases.front().startedAt = start;
        stored.finishedAt = start.advanced(std::chrono::hours(4));
        return stored.smoke.id;
    }

    static QStringList ids(const QList<cinderly::Smoke> &smokes)
    {
        QStringList list;
        for (const cinderly::Smoke &smoke : smokes)
            list.append(smoke.id);
        return list;
    }

    // Declared before photos, whose initializer asks it for a path.
    testsupport::TemporaryFolder folder;
    cinderly::media::PhotoCache photos;
    std::unique_ptr<cinderly::SmokeService> smokes;
    std::unique_ptr<cinderly::LiveFleetService> storeService;
    std::unique_ptr<cinderly::FleetStore> fleet;
    std::unique_ptr<viewtest::ViewHarness> view =
        std::make_unique<viewtest::ViewHarness>(QStringList{u"Cinderly.Fleet"_s}, QSize(480, 480));
    QStringList smokerIDs;
    QStringList cookIDs;
};

TEST_F(QmlOverService, ACardUpdatesOnAStreamedReadingWhileTheOtherRowsStayAsTheyAre)
{
    QQuickItem *root = load(uR"qml(Column {
        id: page
        property FleetStore store
        // dataChanged signals by the smoker of the row.
        property var changes: ({})
        SmokerListModel {
            id: smokers
            store: page.store
            onDataChanged: (top, bottom) => {
                for (let row = top.row; row <= bottom.row; ++row) {
                    const key = smokers.keyAt(row)
                    page.changes[key] = (page.changes[key] || 0) + 1
                }
            }
        }
        Repeater {
            model: smokers
            delegate: Text {
                required property string smokerID
                required property string name
                required property var grillText
                objectName: "card-" + smokerID
                text: name + " " + (grillText === undefined ? "(no reading)" : grillText)
            }
        }
    })qml"_s);
    ASSERT_TRUE(root);
    // The QML is already bound to the store, so the smokers arrive in a list that is being shown.
    run(service->refresh(true));
    ASSERT_TRUE(waitFor([&] { return followsEverySmoker(); }));
    settle();
    // Loading has signalled changes for every row. Clearing the counts after things settle leaves
    // just those caused by the reading below.
    root->setProperty("changes", QVariantMap());

    models::RealtimeReading reading;
    reading.cookId = cookIDs[1];
    reading.reading.receivedAt = models::Timestamp{1'750'000'100'000};
    reading.reading.unit = models::TemperatureUnit::fahrenheit;
    reading.reading.grill = 231;
    socket().publishReading(smokerIDs[1], reading);
    // Taken before the new reading shows and polled afterwards, so the same delegate has to live
    // on and change its text. A rebuilt row would not do.
    QQuickItem &card = view->get(u"card-"_s + smokerIDs[1]);
    ASSERT_TRUE(waitFor([&] { return card.property("text") == u"Middle 231°"_s; })) << card.property("text").toString().toStdString();

    const QVariantMap changes = root->property("changes").toMap();
    // One reading may reach the row in more than one signal, so at least one is asked of the
    // middle row, but exactly none of its neighbours.
    EXPECT_GE(changes.value(smokerIDs[1]).toInt(), 1);
    EXPECT_EQ(changes.value(smokerIDs[0]).toInt(), 0);
    EXPECT_EQ(changes.value(smokerIDs[2]).toInt(), 0);
}

TEST_F(QmlOverService, AnActionFromQmlAnswersWithItsResultAndItsFailureSentence)
{
    QQuickItem *root = load(uR"qml(Item {
        id: page
        property FleetStore store
        property string createdID
        property string created
        property string deleted
        property string failure: "(none)"
        FleetActions { id: actions; store: page.store }
        function create() {
            const result = actions.createSmoke({ title: "Brisket", when: "planAhead", anchor: "start",
                                                 anchorAt: 1750000000000, timeZoneID: "UTC",
                                                 phases: [{ kind: "smoke", plannedDuration: 7200 }] })
            result.settled.connect(() => { page.created = result.outcome; page.createdID = result.newID })
        }
        function remove(id) {
            const result = actions.deleteSmoke(id)
            result.settled.connect(() => { page.deleted = result.outcome; page.failure = result.failure })
        }
    })qml"_s);
    ASSERT_TRUE(root);

    // The QML connects to the result after the action has returned, so the action must not settle
    // within the call.
    QMetaObject::invokeMethod(root, "create");
    // One handler sets both created and createdID, so once the first has a text the id is there
    // too.
    ASSERT_TRUE(waitFor([&] { return !root->property("created").toString().isEmpty(); }));
    EXPECT_EQ(root->property("created"), u"succeeded"_s);
    const QString id = root->property("createdID").toString();
    const auto *stored = smokeArea().find(accountID, id);
    ASSERT_TRUE(stored) << id.toStdString();
    EXPECT_EQ(stored->smoke.title, u"Brisket"_s);
    ASSERT_EQ(stored->phases.size(), 1u);
    // QML gives the planned duration in seconds and the service keeps milliseconds: 7200 becomes
    // 7,200,000.
    EXPECT_EQ(stored->phases.front().plannedMs, 7'200'000);
    EXPECT_TRUE(fleet->smoke(id));

    // No smoke has this id, so the deletion fails and the failure path runs.
    QMetaObject::invokeMethod(root, "remove", Q_ARG(QVariant, u"smoke-gone"_s));
    ASSERT_TRUE(waitFor([&] { return !root->property("deleted").toString().isEmpty(); }));
    EXPECT_EQ(root->property("deleted"), u"failed"_s);
    const QString failure = root->property("failure").toString();
    EXPECT_TRUE(failure.startsWith(u"Nothing was deleted. "_s)) << failure.toStdString();
    // The sentence has to go on after its fixed opening and give a reason.
    EXPECT_GT(failure.size(), QStringLiteral("Nothing was deleted. ").size());
    // The same sentence is the toast.
    ASSERT_TRUE(fleet->toast());
    EXPECT_EQ(fleet->toast()->text, failure);
}

TEST_F(QmlOverService, QmlCannotWriteWhatTheStoreOwns)
{
    QQuickItem *root = load(uR"qml(Item {
        id: page
        property FleetStore store
        function tryWrite() {
            try { page.store.hasLoaded = false } catch (error) { return "refused" }
            return "written"
        }
    })qml"_s);
    ASSERT_TRUE(root);
    run(service->refresh(true));
    // hasLoaded must be true beforehand; otherwise writing false would change nothing, and the
    // last check would pass even if the write went through.
    ASSERT_TRUE(fleet->hasLoaded());
    QVariant answer;
    QMetaObject::invokeMethod(root, "tryWrite", Q_RETURN_ARG(QVariant, answer));
    // QML throws when a read-only property is assigned, and the function turns that into this
    // answer.
    EXPECT_EQ(answer, u"refused"_s);
    EXPECT_TRUE(fleet->hasLoaded());
}

TEST_F(QmlOverService, TheLibraryHoldsEveryPastSmokeInOrderAndInsertsANewOneAtItsRow)
{
    QStringList oldest;
    for (int hour = 0; hour < 599; ++hour) {
        const QString id = addFinishedSmoke(u"Smoke %1"_s.arg(hour), hour * 2);
        // Hours 0 to 98 are the 99 oldest. They are set apart because 599 less 99 leaves the 500
        // that a reload brings.
        if (hour < 99)
            oldest.append(id);
    }
    QQuickItem *root = load(uR"qml(Item {
        id: page
        property FleetStore store
        property var inserted: []
        property int resets: 0
        SmokeListModel {
            id: library
            objectName: "library"
            store: page.store
            which: "past"
            onRowsInserted: (parent, first, last) => page.inserted.push(first + "-" + last)
            onModelReset: page.resets += 1
        }
        ListView { width: 400; height: 400; model: library; delegate: Text { required property string title; text: title } }
    })qml"_s);
    ASSERT_TRUE(root);
    // Binding the store was the one reset; from here on rows come and go one run at a time.
    root->setProperty("resets", 0);

    // A full reload brings the newest 500; the oldest come one by one, as opened smokes do.
    run(fleet->reloadSmokes());
    // Each of these is older than all the smokes loaded before, so the list has to grow at its
    // end, one smoke after another.
    for (const QString &id : std::as_const(oldest))
        run(smokes->loadSmoke(id));
    auto *library = root->findChild<QObject *>(u"library"_s);
    ASSERT_TRUE(library);
    ASSERT_EQ(fleet->pastSmokes().size(), 599);
    EXPECT_EQ(library->property("count").toInt(), 599);
    QStringList shown;
    // The model is known here only as a QObject, so its keys are read through the meta-object, as
    // QML would do it.
    for (int row = 0; row < 599; ++row) {
        QString key;
        QMetaObject::invokeMethod(library, "keyAt", Q_RETURN_ARG(QString, key), Q_ARG(int, row));
        shown.append(key);
    }
    EXPECT_EQ(shown, ids(fleet->pastSmokes()));
    // Neither the reload of 500 nor the 99 single loads may fall back to a reset, which would cost
    // a view its scroll position.
    EXPECT_EQ(root->property("resets").toInt(), 0);

    root->setProperty("inserted", QVariantList());
    // Between the smokes of hours 601 and 603.
    const QString added = addFinishedSmoke(u"Pork butt"_s, 602);
    run(smokes->loadSmoke(added));
    // The row is looked up rather than written as a number. Starts are two hours apart, so Smoke
    // 301 starts at hour 602 as well; 297 smokes start later, and the ids decide whether the new
    // one gets row 297 or 298.
    const int row = int(ids(fleet->pastSmokes()).indexOf(added));
    // Rules out -1, for a smoke that isn't in the store, and the first row, which would not show
    // an insert inside the list.
    ASSERT_GT(row, 0);
    EXPECT_EQ(root->property("inserted").toList(), QVariantList{u"%1-%1"_s.arg(row)});
    EXPECT_EQ(library->property("count").toInt(), 600);
}

// Waits for a result of a model's action to settle.
bool settled(cinderly::ActionResult *result)
{
    // A null result counts as not settled, so an action that returned none fails the test instead
    // of crashing it. Settled says nothing of success; callers check the outcome themselves.
    return result && testsupport::waitUntil([&] { return !result->running(); });
}

TEST_F(QmlOverService, TheLinkingFlowListsTheAccountsGrillsAndAddsTheChosenOnes)
{
    run(service->refresh(true));
    cinderly::PitBossLinkingModel pitBoss;
    pitBoss.setStore(fleet.get());
    pitBoss.linking()->setEmail(u"pit@example.com"_s);
    pitBoss.linking()->setPassword(u"wrong"_s);
    // The caller owns the result of an action, here and below, so it is held in a unique_ptr.
    std::unique_ptr<cinderly::ActionResult> refused(pitBoss.link());
    ASSERT_TRUE(settled(refused.get()));
    EXPECT_EQ(refused->outcome(), u"failed"_s);
    // The form and the result must give the same sentence, whichever of them a view shows.
    EXPECT_EQ(refused->failure(), pitBoss.linking()->problemText());
    EXPECT_FALSE(refused->failure().isEmpty());
    // A refused password is not kept, so it has to be entered again before the next try.
    EXPECT_TRUE(pitBoss.linking()->password().isEmpty());

    pitBoss.linking()->setPassword(devservices::VendorArea::acceptedPassword);
    std::unique_ptr<cinderly::ActionResult> linked(pitBoss.link());
    ASSERT_TRUE(settled(linked.get()));
    ASSERT_TRUE(linked->succeeded()) << linked->failure().toStdString();
    ASSERT_GT(pitBoss.count(), 0);
    // The test picks no grills itself: it counts those that linking has already marked as chosen,
    // and add() must bring in exactly that many.
    int chosen = 0;
    for (int row = 0; row < pitBoss.count(); ++row)
        chosen += pitBoss.valueAt(row, u"chosen"_s).toBool() ? 1 : 0;
    ASSERT_GT(chosen, 0);

    // The account already has the three smokers of the fixture, so the growth is checked, not the
    // size.
    const qsizetype smokersBefore = fleet->smokers().size();
    std::unique_ptr<cinderly::ActionResult> added(pitBoss.add());
    ASSERT_TRUE(settled(added.get()));
    ASSERT_TRUE(added->succeeded()) << added->failure().toStdString();
    EXPECT_EQ(added->value().toInt(), chosen);
    EXPECT_EQ(fleet->smokers().size(), smokersBefore + chosen);
}

TEST_F(QmlOverService, TheAlertRulesOfASmokerShowAChangeAtOnceAndSaveIt)
{
    run(service->refresh(true));
    cinderly::AlertRulesModel rules;
    rules.setUnit(u"C"_s);
    rules.setSmokerID(smokerIDs[0]);
    rules.setStore(fleet.get());
    // Setting the store starts the loading, and the rules arrive later, so rows can't be read
    // before this.
    ASSERT_TRUE(waitFor([&] { return rules.loaded(); }));
    EXPECT_TRUE(rules.problem().isEmpty()) << rules.problem().toStdString();
    const int row = rules.indexOf(u"grill-out-of-range"_s);
    ASSERT_GE(row, 0);
    EXPECT_EQ(rules.valueAt(row, u"threshold"_s), u"outOfRange"_s);
    // The current value must be among the choices, or a picker would have nothing to select. This
    // is checked in °C, the unit set above.
    EXPECT_TRUE(rules.valueAt(row, u"degreeChoices"_s).toList().contains(rules.valueAt(row, u"degrees"_s)));
    EXPECT_TRUE(rules.valueAt(row, u"durationChoices"_s).toList().contains(rules.valueAt(row, u"durationMinutes"_s)));

    const bool enabled = rules.valueAt(row, u"enabled"_s).toBool();
    rules.setEnabled(u"grill-out-of-range"_s, !enabled);
    // Nothing is awaited in between, so the row must show the new value before the service has
    // answered.
    EXPECT_EQ(rules.valueAt(row, u"enabled"_s).toBool(), !enabled);
    // The braces in the route stand for the ids of the smoker and the rule.
    ASSERT_TRUE(waitFor([&] { return !cinderlyService.received("PUT", u"api/v1/smokers/{}/alert-rules/{}"_s).empty(); }));
    rules.setDegrees(u"grill-out-of-range"_s, 14);
    // Only the value shown at once is checked for this second change, not its saving.
    EXPECT_EQ(rules.valueAt(row, u"degrees"_s).toInt(), 14);
}

TEST_F(QmlOverService, ANewExportJoinsTheListOfExports)
{
    cinderly::AccountExportListModel exports;
    exports.setStore(fleet.get());
    // The list is loaded first, so the count taken below already includes exports the account may
    // have.
    std::unique_ptr<cinderly::ActionResult> loaded(exports.reload());
    ASSERT_TRUE(settled(loaded.get()));
    EXPECT_TRUE(exports.loaded());
    const int before = exports.count();

    std::unique_ptr<cinderly::ActionResult> created(exports.create(u"json"_s));
    ASSERT_TRUE(settled(created.get()));
    ASSERT_TRUE(created->succeeded()) << created->failure().toStdString();
    EXPECT_EQ(exports.count(), before + 1);
    // The result names the new export, so the test finds its row without relying on the order of
    // the list.
    const int row = exports.indexOf(created->newID());
    ASSERT_GE(row, 0);
    EXPECT_EQ(exports.valueAt(row, u"format"_s), u"json"_s);
    EXPECT_EQ(exports.valueAt(row, u"scope"_s), u"all"_s);

    // An unknown format still gives a result that settles, with the failure sentence in it, so a
    // view handles it like any other failure.
    std::unique_ptr<cinderly::ActionResult> unknown(exports.create(u"pdf"_s));
    ASSERT_TRUE(settled(unknown.get()));
    EXPECT_EQ(unknown->failure(), u"The value of format can't be used."_s);
}

} // namespace
} // namespace fleettest
