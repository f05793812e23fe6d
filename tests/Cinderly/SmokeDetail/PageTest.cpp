/*
 * Drives the smoke page, its model, its exporter and its chart card over a fleet store that talks
 * to an in-process service. Two table tests of static functions come first; the rest share a
 * fixture. In most of these a test adds records to the service, calls loadSmokes to bring them
 * into the store, and then opens either a bare model or card, or the whole page in a view. Results
 * are read from the store, from its toast, and from the number of requests that reached the
 * service. Where only the reaction to a change matters, tests write smokes and cooks straight into
 * the store.
 */
#include "LiveServiceFixture.h"

#include "Cinderly/DesignSystem/IconCatalog.h"
#include "Cinderly/App/SaveLocation.h"
#include "Cinderly/App/WindowRegistry.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/LiveFleetService.h"
#include "Cinderly/SmokeDetail/SmokeChartCard.h"
#include "Cinderly/SmokeDetail/SmokeDetailModel.h"
#include "Cinderly/SmokeDetail/SmokeExporter.h"
#include "Cinderly/SmokeDetail/SmokePageClock.h"
#include "Cinderly/SmokeService/SmokeService.h"

#include "CinderlyMedia/PhotoCache.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SmokesArea.h"
#include "Support/LongRecording.h"
#include "TestSupport/TemporaryFolder.h"
#include "ViewTestSupport/ViewHarness.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qsignalspy.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace smokedetailtest {
namespace {

// The limits belong to the wider layout: 599 is still a phone and 600 a column, 999 a column and
// 1000 wide. Large text turns wide into column, at 1400 as at 1000, and leaves a phone a phone.
TEST(SmokeDetailLayout, SwitchesAtItsWidthsAndAtTheLargeTextSize)
{
    struct Case
    {
        double width;
        bool largeText;
        const char *layout;
    };
    for (const Case &row : {Case{390, false, "phone"}, Case{599, false, "phone"}, Case{600, false, "column"},
                            Case{999, false, "column"}, Case{1000, false, "wide"}, Case{1000, true, "column"},
                            Case{1400, true, "column"}, Case{599, true, "phone"}}) {
        SCOPED_TRACE(row.width);
        EXPECT_EQ(cinderly::SmokeDetailModel::layoutFor(row.width, row.largeText), QLatin1String(row.layout));
    }
}

// Two sheets with the same ID count as the same sheet, so the table fixes which values take part
// in an ID and which do not.
TEST(SmokeSheetIdentity, NamesEachCaseAsThePageComparesThem)
{
    struct Case
    {
        QVariantMap sheet;
        QString id;
    };
    // A target is told apart by cook and probe: smokers s1 and s2 with cook c1 and probe 2 both
    // give target-c1-2. A note goes by its own ID whatever photo it opens at, an added note
    // without a preset gets "any", and an unknown kind gives an empty string.
    const QList<Case> cases{
        {{{u"kind"_s, u"addNote"_s}}, u"note-any"_s},
        {{{u"kind"_s, u"addNote"_s}, {u"preset"_s, u"note"_s}}, u"note-note"_s},
        {{{u"kind"_s, u"addNote"_s}, {u"preset"_s, u"on-smoker"_s}}, u"note-on-smoker"_s},
        {{{u"kind"_s, u"note"_s}, {u"noteID"_s, u"n1"_s}, {u"photoID"_s, u"p1"_s}}, u"note-view-n1"_s},
        {{{u"kind"_s, u"target"_s}, {u"cookID"_s, u"c1"_s}, {u"smokerID"_s, u"s1"_s}, {u"probe"_s, 2}}, u"target-c1-2"_s},
        {{{u"kind"_s, u"target"_s}, {u"cookID"_s, u"c1"_s}, {u"smokerID"_s, u"s2"_s}, {u"probe"_s, 2}}, u"target-c1-2"_s},
        {{{u"kind"_s, u"startedEarlier"_s}, {u"phaseID"_s, u"p"_s}}, u"earlier-p"_s},
        {{{u"kind"_s, u"grillPassword"_s}, {u"smokerID"_s, u"s1"_s}}, u"grill-password-s1"_s},
        {{{u"kind"_s, u"smokeThisAgain"_s}}, u"again"_s},
        {{{u"kind"_s, u"addDevice"_s}}, u"device"_s},
        {{{u"kind"_s, u"nothing"_s}}, QString()},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.id.toStdString());
        EXPECT_EQ(cinderly::SmokeDetailModel::sheetID(row.sheet), row.id);
    }
    // A sheet without values may be given as a plain string in place of a map, and has an ID as
    // well.
    EXPECT_EQ(cinderly::SmokeDetailModel::sheetID(u"logTimes"_s), u"times"_s);
}

// The page over the store as the application wires it, on the in-process Cinderly service.
class SmokePage : public livetest::LiveServiceTest
{
protected:
    // Builds the chain from the inside out: photo cache, smoke service, the store's service over
    // both services, then the store. Each of them takes the ones before it by pointer or
    // reference, so the order can't be changed freely.
    SmokePage()
        : photos(folder.filePath(u"Photos"_s), 16 * 1024 * 1024)
    {
        cinderly::SmokeService::Environment smokeEnvironment;
        smokeEnvironment.photoCache = &photos;
        smokeEnvironment.exportFolder = folder.filePath(u"Exports"_s);
        smokes = std::make_unique<cinderly::SmokeService>(*service, smokeEnvironment);
        // The service and the smoke service know each other: the smoke service was built over the
        // service, which now gets a pointer back. The destructor clears that pointer.
        service->setSmokeService(smokes.get());
        storeService = std::make_unique<cinderly::LiveFleetService>(*service, *smokes);
        // The store asks for the time through the lambda at each use, so a test that moves wallNow
        // moves the store's time with it.
        fleet = std::make_unique<cinderly::FleetStore>(
            *storeService, cinderly::FleetStore::Environment{&clock, [this] { return wallNow; }, defaults});
        // The page gets the same two sources of time as the store, so that what it calls now
        // agrees with the times the store writes.
        cinderly::SmokePageClock::set(&clock, [this] { return wallNow; });
    }
    // Undoes the wiring before the members go. The page clock and the file chooser outlast a
    // fixture and would otherwise keep what this test put there.
    ~SmokePage() override
    {
        cinderly::SmokePageClock::set(nullptr, {});
        cinderly::SaveLocation::setChooser({});
        // The store goes before the services it was built over. The service then drops its pointer
        // to the smoke service, and only after that is the smoke service destroyed.
        fleet.reset();
        service->setSmokeService(nullptr);
        smokes.reset();
    }

    // Adds the smoke to the service and not to the store. The reference lets a test fill in foods,
    // devices or notes, which reach the store with the next loadSmokes. The two rights are the
    // ones the service itself goes by when it refuses a change.
    devservices::SmokesArea::StoredSmoke &addSmoke(const QString &title, bool canDelete = true, bool canEdit = true)
    {
        auto &stored = cinderlyService.area<devservices::SmokesArea>().addSmoke(accountID, title);
        stored.smoke.canDelete = canDelete;
        stored.smoke.canEdit = canEdit;
        return stored;
    }
    // The smoker "Backyard" as the smoke's device "device-1", in that state.
    static void addDevice(devservices::SmokesArea::StoredSmoke &stored, cinderly::models::DeviceState state)
    {
        cinderly::models::SmokeDevice device;
        device.id = u"device-1"_s;
        device.kind = cinderly::models::DeviceKind::smoker;
        device.name = u"Backyard"_s;
        device.kindLabel = u"Smoker"_s;
        device.state = state;
        stored.smoke.devices.push_back(device);
    }
    // The food's ID is fixed, so this is meant for one call per smoke.
    static void addFood(devservices::SmokesArea::StoredSmoke &stored)
    {
        cinderly::models::SmokeFood food;
        food.id = u"food-1"_s;
        food.smokeId = stored.smoke.id;
        food.foodType = u"pork_ribs"_s;
        stored.foods.push_back(food);
    }
    // The list, then each smoke's detail, which carries its rights.
    void loadSmokes()
    {
        // The list has to come first, because the loop takes its IDs from the store.
        run(fleet->reloadSmokes());
        // The keys are a list of their own, so a load may change the store's smokes while the loop
        // is running.
        for (const QString &id : fleet->smokes().keys())
            run(smokes->loadSmoke(id));
        settle();
    }
    // Empty when there is no toast, which lets a test check that nothing was said.
    QString lastToast() const { return fleet->toast() ? fleet->toast()->text : QString(); }
    // The page's model over the fleet, on the smoke `id`.
    void openSmoke(cinderly::SmokeDetailModel &page, const QString &id)
    {
        page.setStore(fleet.get());
        page.setSmokeID(id);
    }
    // The page in `view` on the smoke `id`; null when it could not be made (the view has the errors).
    QQuickItem *loadPage(viewtest::ViewHarness &view, const QString &id)
    {
        return view.load(u"SmokeDetailPage { anchors.fill: parent; smokeID: \"%1\" }"_s.arg(id),
                         {{u"store"_s, QVariant::fromValue(fleet.get())}});
    }

    // The folder stands first because the cache's path lies in it: members are made in this order
    // and go in the reverse one, so the folder is removed after the cache that uses it.
    testsupport::TemporaryFolder folder;
    cinderly::media::PhotoCache photos;
    std::unique_ptr<cinderly::SmokeService> smokes;
    std::unique_ptr<cinderly::LiveFleetService> storeService;
    std::unique_ptr<cinderly::FleetStore> fleet;
};

TEST_F(SmokePage, AnIdTheStoreLacksIsUnavailableAndLoadsNothing)
{
    loadSmokes();
    // Counted before the page exists and compared at the end, so the requests of loadSmokes have
    // no part in the result.
    const std::size_t before = requestCount("GET", u"api/v1/smokes/nope"_s);
    cinderly::SmokeDetailModel page;
    openSmoke(page, u"nope"_s);
    page.setActive(true);
    // A request would need the event loop to get out. Without this wait the count below would be
    // unchanged in either case.
    settle();
    EXPECT_FALSE(page.found());
    EXPECT_EQ(requestCount("GET", u"api/v1/smokes/nope"_s), before);
}

TEST_F(SmokePage, ADoneSmokeLoadsOnceAndADeletedOneStopsTheLoads)
{
    const QString id = addSmoke(u"Ribs"_s).smoke.id;
    loadSmokes();
    const QString path = u"api/v1/smokes/"_s + id;
    cinderly::SmokeDetailModel page;
    openSmoke(page, id);
    page.setActive(true);
    // The page's request has not reached the service at this point, so the count is still the old
    // one and the wait below looks for exactly one more.
    const std::size_t loaded = requestCount("GET", path);
    ASSERT_TRUE(waitFor([&] { return requestCount("GET", path) == loaded + 1; }));
    EXPECT_TRUE(page.found());
    // A planned smoke is not reloaded by the clock; its page redraws without asking.
    advance(601s);
    EXPECT_EQ(requestCount("GET", path), loaded + 1);
    // The clock did reach the page: its moment is the new one although no request went out.
    EXPECT_EQ(page.now(), double(cinderly::millisecondsSince1970(wallNow)));

    // Deleted elsewhere once the page's load has answered.
    run(smokes->loadSmoke(id));
    fleet->removeSmoke(id);
    // Checked at once and again after settling, so that an answer still on its way can't bring the
    // smoke back unnoticed.
    EXPECT_FALSE(page.found());
    settle();
    EXPECT_FALSE(fleet->smoke(id).has_value());
    EXPECT_FALSE(page.found());
}

TEST_F(SmokePage, DeletingAsksTheServiceOnceAndHonoursItsRefusal)
{
    const QString allowed = addSmoke(u"Mine"_s).smoke.id;
    const QString refused = addSmoke(u"Shared"_s, false).smoke.id;
    loadSmokes();

    cinderly::SmokeDetailModel shared;
    openSmoke(shared, refused);
    // No right to delete: no Delete in the menu, and the service refuses a deletion anyway.
    const QVariantList menu = shared.moreMenu();
    // Looks for the entry by its ID, so the wording of the menu does not matter here.
    EXPECT_TRUE(std::none_of(menu.cbegin(), menu.cend(), [](const QVariant &item) { return item.toMap().value(u"id"_s).toString() == u"delete"; }));
    QSignalSpy sharedDeleted(&shared, &cinderly::SmokeDetailModel::deleted);
    // Called on the model directly, past the menu that no longer offers it, to reach the service's
    // own refusal.
    shared.deleteSmoke();
    // A refusal sends no deleted signal, so the end of the attempt is seen by the flag falling
    // back.
    ASSERT_TRUE(waitFor([&] { return !shared.deleting(); }));
    EXPECT_EQ(sharedDeleted.count(), 0);
    EXPECT_TRUE(fleet->smoke(refused));
    EXPECT_TRUE(lastToast().startsWith(u"Nothing was deleted."_s)) << lastToast().toStdString();

    cinderly::SmokeDetailModel mine;
    openSmoke(mine, allowed);
    EXPECT_EQ(mine.deleteTitle(), u"Delete Mine?"_s);
    // Every item of the toolbar and the More menu draws a symbol the icon font has.
    for (const QVariantList &items : {mine.toolbar(), mine.moreMenu()}) {
        for (const QVariant &item : items) {
            const QString symbol = item.toMap().value(u"symbol"_s).toString();
            // A divider is an item of the list too but draws nothing, so it is left out of the
            // check.
            if (item.toMap().value(u"id"_s).toString() != u"divider") {
                EXPECT_TRUE(cinderly::IconCatalog::contains(symbol)) << symbol.toStdString();
            }
        }
    }
    EXPECT_EQ(mine.deleteMessage(), u"Its notes and photos are deleted. It can't be undone."_s);
    QSignalSpy deleted(&mine, &cinderly::SmokeDetailModel::deleted);
    // The second call comes while the first is still under way. It must not send a request of its
    // own, which the count of one DELETE below confirms.
    mine.deleteSmoke();
    mine.deleteSmoke();
    ASSERT_TRUE(waitFor([&] { return deleted.count() == 1; }));
    EXPECT_EQ(requestCount("DELETE", u"api/v1/smokes/"_s + allowed), 1u);
    EXPECT_FALSE(fleet->smoke(allowed));
    EXPECT_FALSE(mine.found());
}

TEST_F(SmokePage, ANoteDeletionIsRefusedWithoutTheRightToEdit)
{
    const QString id = addSmoke(u"Shared"_s, false, false).smoke.id;
    loadSmokes();
    cinderly::SmokeNote note;
    // The ID is made up; no note is added to the smoke in this test.
    note.id = u"entry-x"_s;
    // The page offers no Delete; the service refuses one all the same.
    EXPECT_NE(failureText([&] { run(storeService->deleteNote(id, note.id)); }), u"(no failure)"_s);
}

// The export goes where the chooser says: saved, replacing a file, or failing into a toast.
TEST_F(SmokePage, AnExportIsSavedWholeOrNotAtAll)
{
    const QString id = addSmoke(u"Pork butt"_s).smoke.id;
    loadSmokes();
    QString answer;
    int asked = 0;
    QString suggested;
    // Stands in for the file dialog. The answer is captured by reference and read when the chooser
    // is called, so each row of the table can set its own; an empty answer is a cancel.
    cinderly::SaveLocation::setChooser([&](const QString &, const QString &name, const QStringList &, auto chosen) {
        ++asked;
        suggested = name;
        chosen(answer);
    });
    // The exporter needs three things before it can run: the store, the smoke's ID and the place
    // that asks where to save.
    cinderly::SaveLocation location;
    cinderly::SmokeExporter exporter;
    exporter.setStore(fleet.get());
    exporter.setSmokeID(id);
    exporter.setSaveLocation(&location);
    QSignalSpy saved(&exporter, &cinderly::SmokeExporter::saved);

    struct Case
    {
        const char *name;
        QString target;
        bool existing;
        bool saves;
    };
    // The folder in this path is not created, so writing there has to fail.
    const QString blocked = folder.filePath(u"missing-folder/export.json"_s);
    for (const Case &row : {Case{"a new file", folder.filePath(u"export.json"_s), false, true},
                            Case{"an existing file is replaced", folder.filePath(u"old.json"_s), true, true},
                            Case{"a folder that is not there", blocked, false, false},
                            Case{"a cancel", QString(), false, false}}) {
        SCOPED_TRACE(row.name);
        if (row.existing) {
            // The old content starts with an "o", so the check for a leading brace further down
            // can't pass on a file that was left as it was.
            QFile old(row.target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old content that is longer than nothing");
        }
        answer = row.target;
        // Clears the toast of the row before. Otherwise the failure in the third row would still
        // be showing in the fourth, which expects silence.
        fleet->dismissToast();
        const int before = asked;
        const qsizetype savedBefore = saved.count();
        // Asked for twice in a row. The chooser count may rise by one only, so the second call is
        // dropped while the first is being prepared or offered.
        exporter.exportJSON();
        exporter.exportJSON();
        // Waits for the whole course: the chooser was asked once, nothing is on offer and nothing
        // is being prepared. The answer alone would be too early, since the file is written after
        // it.
        ASSERT_TRUE(waitFor([&] { return asked == before + 1 && !exporter.offering() && !exporter.preparingJSON(); }));
        EXPECT_TRUE(suggested.startsWith(u"Cinderly-"_s) && suggested.endsWith(u".json"_s)) << suggested.toStdString();
        EXPECT_EQ(saved.count() > savedBefore, row.saves);
        if (row.saves) {
            QFile file(row.target);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // The export is one JSON object, so its first character is a brace.
            EXPECT_TRUE(file.readAll().startsWith('{'));
        } else if (!row.target.isEmpty()) {
            // A failed save tells the user and leaves no file at the target, not even a part of
            // one.
            EXPECT_TRUE(lastToast().startsWith(u"The export wasn't saved."_s)) << lastToast().toStdString();
            EXPECT_FALSE(QFile::exists(row.target));
        } else {
            // A cancel is the user's own choice and is not reported.
            EXPECT_TRUE(lastToast().isEmpty()) << lastToast().toStdString();
        }
        // The temporary export goes once the choice is made.
        EXPECT_TRUE(QDir(folder.filePath(u"Exports"_s)).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(SmokePage, ASecondZipExportWaitsForTheFirst)
{
    const QString id = addSmoke(u"Pork butt"_s).smoke.id;
    loadSmokes();
    // Answers with a cancel at once. Where the file would go is of no interest here, only how many
    // exports the service is asked for.
    cinderly::SaveLocation::setChooser([](const QString &, const QString &, const QStringList &, auto chosen) { chosen(QString()); });
    cinderly::SaveLocation location;
    cinderly::SmokeExporter exporter;
    exporter.setStore(fleet.get());
    exporter.setSmokeID(id);
    exporter.setSaveLocation(&location);
    const std::size_t before = requestCount("POST", u"api/v1/exports"_s);
    exporter.exportZip();
    exporter.exportZip();
    // True straight after the call, before the service has answered. This is the state that makes
    // the second call wait.
    EXPECT_TRUE(exporter.preparingZip());
    // The service's export job finishes on its own clock.
    ASSERT_TRUE(waitFor([&] {
        // Each look at the condition moves both the service's clock and the client's by five
        // seconds, so the job gets its time without the test waiting that long.
        serviceClock.advance(5s);
        clock.advance(5s);
        return !exporter.preparingZip();
    }));
    EXPECT_EQ(requestCount("POST", u"api/v1/exports"_s), before + 1);
}

// A long timeline makes the rows the page shows, and others as the page scrolls to them.
TEST_F(SmokePage, TheTimelineMakesOnlyTheRowsInView)
{
    auto &stored = addSmoke(u"Many notes"_s);
    for (int index = 0; index < 200; ++index) {
        cinderly::models::SmokeEntry entry;
        entry.id = u"entry-"_s + QString::number(index);
        entry.smokeId = stored.smoke.id;
        entry.text = u"Note "_s + QString::number(index);
        // Entry 0 is 300 minutes old and entry 199 is 101, so a higher number is a newer note. The
        // timeline starts with the newest, which is why row 199 is expected before scrolling and
        // row 0 after it.
        entry.at = cinderly::models::Timestamp::now().advanced(-std::chrono::minutes(300 - index));
        stored.entries.push_back(entry);
    }
    const QString id = stored.smoke.id;
    loadSmokes();
    // Makes sure that all 200 notes are in the store. With fewer, a small number of rows would
    // prove nothing.
    ASSERT_EQ(fleet->smoke(id)->smokeNotes.size(), 200);

    // The phone layout, and the wide one, where the timeline stands in the side column.
    for (const QSize size : {QSize(500, 800), QSize(1180, 1000)}) {
        SCOPED_TRACE(size.width());
        viewtest::ViewHarness view({u"Cinderly.SmokeDetail"_s}, size);
        QQuickItem *page = loadPage(view, id);
        ASSERT_TRUE(page) << view.lastErrors().toStdString();
        view.settle();
        // Delegates hang in the item tree, not below the page as objects.
        const std::function<int(QQuickItem *)> count = [&](QQuickItem *item) {
            // An item scrolled out of sight still counts as visible in Qt Quick, so this counts
            // the rows that were made and not those on screen. That is the number the test is
            // about.
            int made = item->objectName().startsWith(u"timelineRow-"_s) && item->isVisible() ? 1 : 0;
            for (QQuickItem *child : item->childItems())
                made += count(child);
            return made;
        };
        const auto rows = [&] { return count(page); };
        EXPECT_GT(rows(), 0);
        // Well under the 200 notes: a timeline that made its rows all at once would fail here.
        EXPECT_LT(rows(), 40);
        EXPECT_TRUE(view.find(u"timelineRow-note-entry-199"_s));
        EXPECT_FALSE(view.find(u"timelineRow-note-entry-0"_s));

        QQuickItem &scroll = view.get(u"smokeScroll"_s);
        // The largest scroll position is the content's height less the height of the view: content
        // of 10000 in a view of 800 ends at 9200.
        scroll.setProperty("contentY", scroll.property("contentHeight").toDouble() - scroll.height());
        view.settle();
        // Still few after the jump to the end, so the rows at the top were given up and not merely
        // joined by new ones.
        EXPECT_LT(rows(), 40);
        EXPECT_TRUE(view.find(u"timelineRow-note-entry-0"_s));
    }
}

// The primary action starts the plan's first phase through the store, whose toast offers the undo.
TEST_F(SmokePage, ThePrimaryActionStartsAPhaseAndItsUndoTakesItBack)
{
    const QString id = addSmoke(u"Ribs"_s).smoke.id;
    loadSmokes();
    cinderly::SmokeDetailModel page;
    openSmoke(page, id);
    // The title names the phase that would start, here the smoke's first.
    EXPECT_EQ(page.primaryAction().value(u"title"_s).toString(), u"Start Smoke"_s);
    page.runPrimaryAction();
    // Waits for the toast with its undo as well as for the status, because the next lines read the
    // undo out of it.
    ASSERT_TRUE(waitFor([&] { return page.status() == u"active" && fleet->toast() && fleet->toast()->undo; }));
    EXPECT_TRUE(fleet->toast()->text.startsWith(u"Started Smoke"_s));
    // With no further phase to go to, the same action now ends the smoke.
    EXPECT_EQ(page.primaryAction().value(u"title"_s).toString(), u"Done · Finish"_s);

    run(fleet->undo(*fleet->toast()->undo));
    ASSERT_TRUE(waitFor([&] { return page.status() == u"planned"; }));

    page.runPrimaryAction();
    ASSERT_TRUE(waitFor([&] { return page.status() == u"active" && lastToast().startsWith(u"Started"_s); }));
    // Copied out of the toast, since finishing puts another toast in its place and the older undo
    // is still needed below.
    const cinderly::UndoAction startUndo = *fleet->toast()->undo;
    page.finishNow();
    ASSERT_TRUE(waitFor([&] { return page.status() == u"done" && lastToast().startsWith(u"Finished"_s); }));
    // A finished smoke has no primary action.
    EXPECT_TRUE(page.primaryAction().isEmpty());
    const cinderly::UndoAction finishUndo = *fleet->toast()->undo;

    // The start's undo, pressed late, leaves a finished smoke as it is and says so.
    EXPECT_TRUE(run(fleet->undo(startUndo)));
    EXPECT_TRUE(lastToast().startsWith(u"The phase start wasn't undone."_s));
    // Looks at the service's own record, so that a store which merely shows the old state would
    // not pass.
    EXPECT_TRUE(cinderlyService.area<devservices::SmokesArea>().find(accountID, id)->phases.front().startedAt);

    // The finish's undo reopens the smoke, on the service as in the store.
    run(fleet->undo(finishUndo));
    ASSERT_TRUE(waitFor([&] { return page.status() == u"active"; }));
    EXPECT_FALSE(fleet->smoke(id)->finishedAt);
    EXPECT_FALSE(cinderlyService.area<devservices::SmokesArea>().find(accountID, id)->finishedAt);
    EXPECT_EQ(page.primaryAction().value(u"title"_s).toString(), u"Done · Finish"_s);
}

// The page re-evaluates all it shows at each pageChanged, and the store announces every reading of
// every smoker: only a change of what the page reads may reach it, and only one it shows is told.
TEST_F(SmokePage, TellsOfAChangeOnlyWhenWhatItShowsChanged)
{
    const QString id = addSmoke(u"Ribs"_s).smoke.id;
    loadSmokes();
    cinderly::SmokeDetailModel page;
    openSmoke(page, id);
    QSignalSpy changed(&page, &cinderly::SmokeDetailModel::pageChanged);
    QSignalSpy moved(&page, &cinderly::SmokeDetailModel::nowChanged);
    // One second on, the page would have a new moment to announce if it took one. Without this
    // step the check that nothing moved could pass by accident.
    wallNow += 1s;

    // A live cook of a smoker that this smoke does not use, so nothing the page reads has changed.
    cinderly::Cook elsewhere;
    elsewhere.id = u"cook-elsewhere"_s;
    elsewhere.smokerID = u"smoker-elsewhere"_s;
    elsewhere.state = cinderly::CookState::live;
    cinderly::Reading reading;
    reading.time = wallNow;
    reading.probes = {150.0};
    elsewhere.readings.append(reading);
    // A changed copy of the whole map is set back, which makes the store announce its cooks as it
    // does when a reading comes in.
    cinderly::FleetStore::CookMap cooks = fleet->cooks();
    cooks.insert(elsewhere.id, elsewhere);
    fleet->setCooks(cooks);
    EXPECT_EQ(changed.count(), 0);
    // The page's moment moves the chart and the timeline: only what the page reads moves it.
    EXPECT_EQ(moved.count(), 0);

    cinderly::FleetStore::SmokeMap renamed = fleet->smokes();
    renamed[id].title = u"Spare ribs"_s;
    fleet->setSmokes(renamed);
    // Exactly one: the title is something the page shows, and a single change must not be
    // announced twice.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(page.smoke().value(u"title"_s).toString(), u"Spare ribs"_s);
}

// A new revision of the chart's source throws its cached layers away and resets its legend and
// table; the chart card rebuilds at every change of any smoke or cook.
TEST_F(SmokePage, TheChartTellsOfAChangeOnlyWhenWhatItShowsChanged)
{
    const QString id = addSmoke(u"Ribs"_s).smoke.id;
    loadSmokes();
    cinderly::SmokeChartCard chart;
    chart.setStore(fleet.get());
    chart.setSmokeID(id);
    // A bare card has no page to give it the time, so the test sets it, in milliseconds since
    // 1970.
    chart.setNow(double(cinderly::millisecondsSince1970(wallNow)));
    // The starting point for the comparison below. Setting the card up may itself have raised the
    // revision.
    const int revision = chart.source()->revision();
    QSignalSpy sourceChanged(chart.source(), &cinderly::SmokeChartSource::changed);
    QSignalSpy cardChanged(&chart, &cinderly::SmokeChartCard::modelChanged);

    cinderly::Cook elsewhere;
    elsewhere.id = u"cook-elsewhere"_s;
    elsewhere.smokerID = u"smoker-elsewhere"_s;
    cinderly::FleetStore::CookMap cooks = fleet->cooks();
    cooks.insert(elsewhere.id, elsewhere);
    fleet->setCooks(cooks);
    EXPECT_EQ(sourceChanged.count(), 0);
    EXPECT_EQ(cardChanged.count(), 0);
    // The revision is checked beside the signals, because it could go up without a signal being
    // sent.
    EXPECT_EQ(chart.source()->revision(), revision);

    cinderly::FleetStore::SmokeMap renamed = fleet->smokes();
    renamed[id].title = u"Spare ribs"_s;
    fleet->setSmokes(renamed);
    EXPECT_EQ(sourceChanged.count(), 1);
    EXPECT_EQ(chart.source()->title(), u"Spare ribs"_s);
}

// Three days of readings with four probes, a reading a second, would pass what the client takes in
// one answer if sent whole; asked for as many points as the chart takes, they reach the page.
TEST_F(SmokePage, AThreeDayRecordingWithFourProbesOpensOnTheSmokePage)
{
    // The smoker comes with an active cook, whose recording the next lines replace.
    const cinderly::models::Smoker &smoker = addSmoker(u"Backyard"_s, true);
    auto &cooks = cinderlyService.area<devservices::CooksArea>();
    devservices::CooksArea::StoredCook &recorded = *cooks.find(accountID, *smoker.activeCookId);
    // The start moves back by the length of the recording, so that its 72 hours end about now and
    // not in the future.
    recorded.cook.startedAt = cinderly::models::Timestamp::now().advanced(-72h);
    recorded.readings = apitest::longRecording(recorded.cook.startedAt, 72, 4);
    const QString cookID = recorded.cook.id;
    // Stopped after the readings are in place, which makes it a finished recording like the
    // device's state below says.
    cooks.stopCook(accountID, cookID);
    auto &stored = addSmoke(u"Three-day brisket"_s);
    addDevice(stored, cinderly::models::DeviceState::stopped);
    // The device's helper leaves these two out. Without the cook's ID the smoke would have no
    // recording to draw.
    stored.smoke.devices.back().smokerId = smoker.id;
    stored.smoke.devices.back().cookId = cookID;
    const QString id = stored.smoke.id;
    loadSmokes();
    // At one reading a second, 72 hours are 259,200 readings. Between 401 and 501 arrive, so
    // roughly one in 500 or more, about one for every nine minutes.
    ASSERT_TRUE(waitFor([&] { return fleet->cooks().value(cookID).readings.size() > 400; }))
        << fleet->cooks().value(cookID).readings.size();
    EXPECT_LE(fleet->cooks().value(cookID).readings.size(), 501);

    cinderly::SmokeChartCard chart;
    chart.setStore(fleet.get());
    chart.setSmokeID(id);
    chart.setNow(double(cinderly::millisecondsSince1970(wallNow)));
    // Checked on a bare card first, so that a fault in the data can be told from one in the page's
    // layout.
    EXPECT_EQ(chart.shows(), u"chart"_s);
    EXPECT_GT(chart.source()->model().hero.size(), 100);
    viewtest::ViewHarness view({u"Cinderly.SmokeDetail"_s}, QSize(1100, 800));
    ASSERT_TRUE(loadPage(view, id)) << view.lastErrors().toStdString();
    view.settle();
    QQuickItem *drawn = view.find(u"smokeChart"_s);
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn->isVisible());
    EXPECT_GT(drawn->height(), 0);
}

// The chart follows the cooks it draws, among them the one its ghost comes from.
TEST_F(SmokePage, ACopysChartDrawsItsSourcesCookOnceItArrives)
{
    cinderly::SmokeDevice device;
    device.id = u"device-1"_s;
    device.kind = u"smoker"_s;
    device.name = u"Backyard"_s;
    device.smokerID = u"smoker-1"_s;
    // Names a cook the store does not have yet. This is the gap the test starts from.
    device.cookID = u"cook-source"_s;
    device.state = cinderly::DeviceState::stopped;
    cinderly::Smoke source;
    source.id = u"source"_s;
    source.title = u"Last brisket"_s;
    source.anchorAt = wallNow - 72h;
    source.finishedAt = wallNow - 60h;
    source.devices = {device};
    cinderly::Smoke copy;
    copy.id = u"copy"_s;
    copy.title = u"Brisket again"_s;
    copy.anchorAt = wallNow + 2h;
    // The ghost is reached in steps: the copy names its source smoke, the source's device names
    // its cook, and the cook has the readings.
    copy.sourceSmokeID = source.id;
    fleet->setSmokes({{source.id, source}, {copy.id, copy}});
    cinderly::SmokeChartCard chart;
    chart.setStore(fleet.get());
    chart.setSmokeID(copy.id);
    chart.setNow(double(cinderly::millisecondsSince1970(wallNow)));
    // Nothing to draw so far, which shows that a ghost found later comes from the cook that is set
    // below.
    ASSERT_TRUE(chart.source()->model().ghost.isEmpty());

    cinderly::Cook cook;
    cook.id = u"cook-source"_s;
    cook.smokerID = u"smoker-1"_s;
    cook.state = cinderly::CookState::stopped;
    cook.startedAt = source.anchorAt;
    // Twelve readings from minute 0 to 110, rising from 40 to 150.
    for (int minute = 0; minute < 120; minute += 10) {
        cinderly::Reading reading;
        reading.time = cook.startedAt + std::chrono::minutes(minute);
        reading.probes = {40.0 + minute};
        cook.readings.append(reading);
    }
    cinderly::FleetStore::CookMap cooks = fleet->cooks();
    cooks.insert(cook.id, cook);
    // The card is not touched here. It has to notice by itself that a cook it was missing has come
    // in.
    fleet->setCooks(cooks);
    // Two points are the least that make a line.
    EXPECT_GE(chart.source()->model().ghost.size(), 2);
}

TEST_F(SmokePage, AMarkupTitleIsShownAsTyped)
{
    // A title that Qt would take for rich text if the format were left to detection.
    const QString title = u"<img src='file:///etc/hostname'>"_s;
    const QString id = addSmoke(title).smoke.id;
    loadSmokes();
    viewtest::ViewHarness view({u"Cinderly.SmokeDetail"_s}, QSize(1100, 800));
    QQuickItem *page = loadPage(view, id);
    ASSERT_TRUE(page) << view.lastErrors().toStdString();
    view.settle();
    QQuickItem &shown = view.get(u"smokeTitle"_s);
    EXPECT_EQ(shown.property("text").toString(), title);
    // The text property gives back the same string whatever the format is, so it is this check
    // that shows the tag is drawn as letters.
    EXPECT_EQ(shown.property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_TRUE(view.find(u"layout-wide"_s));
}

TEST_F(SmokePage, OpenInNewWindowOpensTheSmokesOwnWindowOnce)
{
    auto &stored = addSmoke(u"Brisket"_s);
    addFood(stored);
    const QString id = stored.smoke.id;
    loadSmokes();
    viewtest::ViewHarness view({u"Cinderly.SmokeDetail"_s}, QSize(1100, 800));
    // Made on the same engine as the page and before it, so that it is there when the page asks
    // for a window.
    cinderly::WindowRegistry windows(view.engine());
    QQuickItem *page = loadPage(view, id);
    ASSERT_TRUE(page) << view.lastErrors().toStdString();
    // The page hands out its model as a plain object, which is cast back to read the menu the user
    // would see.
    const QVariantList menu = qobject_cast<cinderly::SmokeDetailModel *>(page->property("model").value<QObject *>())->moreMenu();
    EXPECT_TRUE(std::any_of(menu.cbegin(), menu.cend(), [](const QVariant &item) { return item.toMap().value(u"id"_s) == u"openInNewWindow"_s; }));

    QMetaObject::invokeMethod(page, "choose", Q_ARG(QVariant, u"openInNewWindow"_s));
    // Windows are found by their kind and the smoke's ID. That pair is also what lets the second
    // request find the first window.
    QQuickWindow *opened = windows.window(u"smoke"_s, id);
    ASSERT_TRUE(opened);
    QMetaObject::invokeMethod(page, "choose", Q_ARG(QVariant, u"openInNewWindow"_s));
    const QList<QQuickWindow *> open = windows.windows();
    // Counts the windows as well as comparing the pointer: a second window could have been opened
    // while the first is still the one registered.
    EXPECT_EQ(std::count_if(open.cbegin(), open.cend(), [](const QQuickWindow *window) { return window->objectName() == u"smoke"_s; }), 1);
    EXPECT_EQ(windows.window(u"smoke"_s, id), opened);
}

// The card of earlier smokes hands its cooks to the comparison, which the page pushes on its own
// stack; the comparison's Back returns to the page.
TEST_F(SmokePage, TheComparisonOpensOverThePageAndGoesBack)
{
    auto &stored = addSmoke(u"Brisket"_s);
    // The card of earlier smokes is made only for a smoke with a food, and the comparison is
    // opened from that card.
    addFood(stored);
    const QString id = stored.smoke.id;
    loadSmokes();
    viewtest::ViewHarness view({u"Cinderly.SmokeDetail"_s}, QSize(1100, 800));
    QQuickItem *page = loadPage(view, id);
    ASSERT_TRUE(page) << view.lastErrors().toStdString();
    view.settle();
    QQuickItem &stack = view.get(u"smokeStack"_s);
    QQuickItem &card = view.get(u"previousSmokesCard"_s);
    // The two IDs belong to no cook here. They show that the card's list reaches the comparison
    // unchanged and in order.
    QMetaObject::invokeMethod(&card, "compareRequested", Q_ARG(QVariant, QVariant(QStringList{u"c1"_s, u"c2"_s})));
    view.settle();
    // The page itself and the comparison on top of it.
    EXPECT_EQ(stack.property("depth").toInt(), 2);
    QQuickItem &compare = view.get(u"compareView"_s);
    EXPECT_EQ(compare.property("cookIDs").toStringList(), (QStringList{u"c1"_s, u"c2"_s}));
    // The comparison does not leave by itself. It asks, and the page takes it off the stack.
    QMetaObject::invokeMethod(&compare, "closeRequested");
    view.settle();
    EXPECT_EQ(stack.property("depth").toInt(), 1);
}

// A planned copy shows the note of the smoke it came from, and its phases as lanes while nothing
// is recorded; the phone layout shows when the first phase starts.
TEST_F(SmokePage, APlannedCopyShowsItsSourcesNoteAndItsLanes)
{
    auto &source = addSmoke(u"Last time"_s);
    // The note is set on the source alone, so the text found on the copy's page can have come only
    // through the link between them.
    source.smoke.notes = u"Wrap at 165."_s;
    const QString sourceID = source.smoke.id;
    auto &copy = addSmoke(u"This time"_s);
    copy.smoke.sourceSmokeId = sourceID;
    const QString id = copy.smoke.id;
    loadSmokes();
    viewtest::ViewHarness view({u"Cinderly.SmokeDetail"_s}, QSize(500, 1600));
    QQuickItem *page = loadPage(view, id);
    ASSERT_TRUE(page) << view.lastErrors().toStdString();
    view.settle();
    // The page puts curly quotation marks around the note; they are not part of what is stored.
    EXPECT_EQ(view.get(u"lastTimeNoteText"_s).property("text").toString(), u"\u201CWrap at 165.\u201D"_s);
    EXPECT_TRUE(view.get(u"lanesCard"_s).isVisible());
    // Both items exist on the page and one of them is hidden, so visibility is checked and not
    // presence.
    EXPECT_FALSE(view.get(u"smokeChart"_s).isVisible());
    EXPECT_FALSE(view.get(u"factsStartTime"_s).property("text").toString().isEmpty());
}


// The room above a section of the page: from the bottom of the nearest shown item before it in its
// column (an item that shows nothing stands there with no height).
double spaceAbove(viewtest::ViewHarness &view, const QString &name)
{
    // With the item before it at 100 and 40 high, a section at 168 has 28 above it.
    QQuickItem &item = view.get(name);
    EXPECT_TRUE(item.isVisible()) << name.toStdString();
    const QList<QQuickItem *> siblings = item.parentItem()->childItems();
    // Goes backwards from the item's own place among its siblings and passes over hidden ones,
    // whose position says nothing about the room on screen.
    for (qsizetype i = siblings.indexOf(&item) - 1; i >= 0; --i) {
        if (siblings.at(i)->isVisible())
            return item.y() - (siblings.at(i)->y() + siblings.at(i)->height());
    }
    // The first shown item of a column has its distance from the column's top as its room.
    return item.y();
}

// Each layout spaces its sections as its table does: a phone's sections 28 apart, the wider
// layouts' 26, a chart and the note under it closer.
TEST_F(SmokePage, EachLayoutLeavesItsOwnRoomAboveEachSection)
{
    auto &source = addSmoke(u"Last time"_s);
    source.smoke.notes = u"Wrap at 165."_s;
    const QString sourceID = source.smoke.id;
    auto &copy = addSmoke(u"This time"_s);
    copy.smoke.sourceSmokeId = sourceID;
    // Gives the page a device, for its section of devices.
    addDevice(copy, cinderly::models::DeviceState::scheduled);
    const QString openID = copy.smoke.id;

    // A finished smoke that rested, whose page shows its facts of the finished smoke.
    auto &done = addSmoke(u"Done"_s);
    const auto now = cinderly::models::Timestamp::now();
    cinderly::models::SmokePhase smoking;
    smoking.id = u"p1"_s;
    smoking.kind = cinderly::models::PhaseKind::smoke;
    smoking.name = u"Smoke"_s;
    // In milliseconds: four hours. Started five hours ago and followed by the rest one hour ago,
    // the phase ran for exactly its planned time.
    smoking.plannedMs = 4 * 3'600'000;
    smoking.startedAt = now.advanced(-std::chrono::hours(5));
    // Starts as a copy of the first phase, so whatever is not set again below is the same in both.
    cinderly::models::SmokePhase rest = smoking;
    rest.id = u"p2"_s;
    rest.position = 1;
    rest.kind = cinderly::models::PhaseKind::rest;
    rest.name = u"Rest"_s;
    rest.plannedMs = 3'600'000;
    rest.startedAt = now.advanced(-std::chrono::hours(1));
    done.phases = {smoking, rest};
    // Finished at the moment taken above, which gives the rest its full planned hour as well.
    done.finishedAt = now;
    const QString doneID = done.smoke.id;
    loadSmokes();

    // Points to one of the two smoke IDs above, which stay in place while the table is used.
    struct Case
    {
        int width;
        const QString *smoke;
        const char *section;
        double space;
    };
    // The same section at several widths shows the difference: the devices have 28 above them at
    // 500 and 26 at 800 and 1180, while the note under the chart stays at 12 throughout.
    const Case cases[] = {
        {500, &doneID, "pageDoneFacts", 16},
        {500, &openID, "pageChart", 18},
        {500, &openID, "pageLastTimeNote", 12},
        {500, &openID, "pageDevices", 28},
        {500, &openID, "pageAbout", 28},
        {800, &openID, "pageChart", 22},
        {800, &openID, "pageLastTimeNote", 12},
        {800, &openID, "pageDevices", 26},
        {800, &openID, "pageLowerRow", 26},
        {800, &openID, "pageAbout", 26},
        {1180, &openID, "pageChart", 20},
        {1180, &openID, "pageLastTimeNote", 12},
        {1180, &openID, "pageDevices", 26},
        {1180, &openID, "pageAbout", 26},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(std::to_string(row.width) + " " + row.section);
        // A new view for each row, so the page is laid out at its width from the start and not
        // resized into it.
        viewtest::ViewHarness view({u"Cinderly.SmokeDetail"_s}, QSize(row.width, 1600));
        QQuickItem *page = loadPage(view, *row.smoke);
        ASSERT_TRUE(page) << view.lastErrors().toStdString();
        view.settle();
        // Compared without the half pixel of tolerance that other layout tests allow, since these
        // distances are set and not the result of measuring text.
        EXPECT_DOUBLE_EQ(spaceAbove(view, QString::fromLatin1(row.section)), row.space);
    }
}

TEST_F(SmokePage, ADeviceChipOpensTheDevicesPageOverTheSameStore)
{
    auto &stored = addSmoke(u"Ribs"_s);
    addDevice(stored, cinderly::models::DeviceState::scheduled);
    const QString id = stored.smoke.id;
    loadSmokes();
    viewtest::ViewHarness view({u"Cinderly.SmokeDetail"_s}, QSize(1100, 800));
    QQuickItem *page = loadPage(view, id);
    ASSERT_TRUE(page) << view.lastErrors().toStdString();
    view.click(view.get(u"deviceChip-device-1"_s));
    QQuickItem *devicePage = nullptr;
    // Searched for again at each look, because the device's page is made after the click and takes
    // a moment to arrive.
    ASSERT_TRUE(waitFor([&] { return (devicePage = qobject_cast<QQuickItem *>(view.findObject(u"deviceLiveView"_s))) != nullptr; }));
    // The same object and not merely an equal one: a page over a second store would miss the
    // changes made in this one.
    EXPECT_EQ(devicePage->property("store").value<cinderly::FleetStore *>(), fleet.get());
    EXPECT_EQ(devicePage->property("smokeID").toString(), id);
    EXPECT_TRUE(devicePage->property("found").toBool());
}

// The card of earlier smokes of the same food is made only while the smoke is open and has a food.
TEST_F(SmokePage, TheEarlierSmokesCardIsMadeOnlyForAnOpenSmokeWithAFood)
{
    struct Case
    {
        const char *title;
        bool food;
        bool finished;
        bool made;
    };
    // The first row has both conditions, and each of the others lacks one of them: the second is
    // finished, the third has no food.
    for (const Case &row : {Case{"Planned ribs", true, false, true}, Case{"Finished ribs", true, true, false},
                            Case{"Nothing on it", false, false, false}}) {
        SCOPED_TRACE(row.title);
        auto &stored = addSmoke(QString::fromLatin1(row.title));
        if (row.food)
            addFood(stored);
        if (row.finished)
            stored.finishedAt = cinderly::models::Timestamp::now();
        // Each row adds a smoke of its own, so the service holds those of the rows before as well
        // and the page is opened by ID.
        const QString id = stored.smoke.id;
        loadSmokes();
        viewtest::ViewHarness view({u"Cinderly.SmokeDetail"_s}, QSize(1100, 1600));
        QQuickItem *page = loadPage(view, id);
        ASSERT_TRUE(page) << view.lastErrors().toStdString();
        view.settle();
        // Looks for the item itself, so a card that was made and then hidden would fail the last
        // two rows.
        EXPECT_EQ(view.find(u"previousSmokesCard"_s) != nullptr, row.made);
    }
}

// A device that did not start is retried or given up from its card; each sends the service one
// request for that device and the store's toast tells the outcome.
TEST_F(SmokePage, ADeviceThatDidNotStartIsRetriedOrStoppedFromItsCard)
{
    // The button pressed, the request it must lead to with %1 for the smoke's ID, and the toast
    // that reports the outcome.
    struct Case
    {
        QString button;
        QByteArray method;
        QString path;
        QString toast;
    };
    // Trying again changes the device itself, while giving it up is a request to its stop address.
    // In the first row the device fails again, and the toast says so.
    const QList<Case> cases{
        {u"deviceRetry"_s, "PATCH", u"api/v1/smokes/%1/devices/device-1"_s, u"Backyard still can't start."_s},
        {u"deviceDontUse"_s, "POST", u"api/v1/smokes/%1/devices/device-1/stop"_s, u"Backyard won't record for this smoke."_s},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.button.toStdString());
        // A new smoke for each row has its own ID in the path, so the count starts at none and one
        // press must make it exactly one.
        auto &stored = addSmoke(u"Ribs"_s);
        addDevice(stored, cinderly::models::DeviceState::failed);
        const QString id = stored.smoke.id;
        const QString path = row.path.arg(id);
        loadSmokes();
        viewtest::ViewHarness view({u"Cinderly.SmokeDetail"_s}, QSize(1100, 1600));
        QQuickItem *page = loadPage(view, id);
        ASSERT_TRUE(page) << view.lastErrors().toStdString();
        view.settle();
        view.click(view.get(row.button));
        // The toast comes after the answer, so once it shows, the request has been counted.
        ASSERT_TRUE(waitFor([&] { return lastToast() == row.toast; })) << lastToast().toStdString();
        EXPECT_EQ(requestCount(row.method, path), 1u);
    }
}

// Without the right to edit, the card offers neither, and the page sends nothing if asked.
TEST_F(SmokePage, ADeviceOfASmokeTheUserMayNotEditIsNeitherRetriedNorStopped)
{
    auto &stored = addSmoke(u"Shared"_s, false, false);
    addDevice(stored, cinderly::models::DeviceState::failed);
    const QString id = stored.smoke.id;
    loadSmokes();
    cinderly::SmokeDetailModel page;
    openSmoke(page, id);
    // A missing card would give an empty map here, not an error.
    const QVariantMap card = page.devices().value(u"cards"_s).toList().value(0).toMap();
    // Has to be checked before the right to retry: an empty map would also say false there, and
    // the test would pass without a card.
    EXPECT_EQ(card.value(u"id"_s).toString(), u"device-1"_s);
    EXPECT_FALSE(card.value(u"canRetry"_s).toBool());
    // Calls the model directly, as if a button had been pressed that the card does not show.
    page.retryDevice(u"device-1"_s);
    page.stopDevice(u"device-1"_s);
    // Gives a request the time to go out, so that the two counts of zero mean something.
    settle();
    EXPECT_EQ(requestCount("PATCH", u"api/v1/smokes/%1/devices/device-1"_s.arg(id)), 0u);
    EXPECT_EQ(requestCount("POST", u"api/v1/smokes/%1/devices/device-1/stop"_s.arg(id)), 0u);
}

} // namespace
} // namespace smokedetailtest
