/*
 * Runs the store's smoke actions against a fake service and checks what the user is left with: the
 * toast, its undo, the spoken announcement and the list of recordings started here. The fixture
 * puts one smoke in the store, and service.duringCall plays the part of the server by changing the
 * store while an action is under way. An action is handed to start(), which gives back a handle
 * whose result() is read afterwards. Because the hook, the failure and the delay stay set on the
 * service until changed, the order of the steps within a test matters.
 */
#include "Records.h"
#include "StoreFixture.h"

#include "Platform/UserDefaults.h"

#include <chrono>

namespace fleettest {
namespace {

using namespace std::chrono_literals;
using cinderly::FleetStore;
using cinderly::PhaseKind;
using cinderly::ServiceError;
using cinderly::Smoke;
using cinderly::SmokePhase;
using cinderly::UndoAction;

// A smoke planned in New York with a preheat, a smoke and a custom phase.
class SmokeActions : public StoreFixture
{
protected:
    // The store gets its own smoke from this member, and the tests leave the member as it is, so
    // smoke.phases can later stand for the phases as they were before an action.
    SmokeActions()
    {
        smoke.id = QStringLiteral("sm1");
        smoke.timeZoneID = QStringLiteral("America/New_York");
        smoke.isLoaded = true;
        for (const auto &[id, kind, name] : {std::tuple{"p1", PhaseKind::preheat, "Preheat"},
                                             std::tuple{"p2", PhaseKind::smoke, "Smoke"},
                                             std::tuple{"p3", PhaseKind::custom, "Spritz"}}) {
            SmokePhase phase;
            phase.id = QString::fromLatin1(id);
            phase.kind = kind;
            phase.name = QString::fromLatin1(name);
            phase.plannedDuration = 3600;
            smoke.phases.append(phase);
        }
        store->apply(smoke);
    }

    // A key that was never written reads as an empty list, so a test can't tell "nothing
    // remembered" from "an empty list stored".
    QStringList startedHere() const
    {
        return defaults->stringListValue(QStringLiteral("Cinderly.recordingsStartedHere")).value_or(QStringList());
    }

    Smoke smoke;
};

TEST_F(SmokeActions, StartingAPhaseSaysWhenInTheSmokesZoneAndOffersTheOldPhases)
{
    // The answer changes the smoke's phases; the undo keeps those from before.
    service.duringCall = [this] {
        // Changes a copy: the undo expected below is compared with smoke.phases, which must still
        // hold phase p2 without a start.
        Smoke changed = smoke;
        changed.phases[1].startedAt = noon();
        store->apply(changed);
        // This cook appears during the call, which is what makes it count as started here.
        store->apply(cook(QStringLiteral("c1"), QStringLiteral("s1"), cinderly::CookState::waiting, noon()));
    };
    start(store->startPhase(QStringLiteral("sm1"), QStringLiteral("p2")));

    ASSERT_TRUE(store->toast());
    // Noon in UTC is seven in the morning in New York.
    EXPECT_TRUE(store->toast()->text.startsWith(u"Started Smoke at 07:00")) << store->toast()->text.toStdString();
    EXPECT_EQ(store->toast()->symbol, QStringLiteral("smoke"));
    EXPECT_EQ(store->toast()->undo, (UndoAction{UndoAction::RestorePhases{QStringLiteral("sm1"), smoke.phases}}));
    // The spoken text leaves out the time that the toast shows.
    EXPECT_EQ(announcer.spoken, QStringList{QStringLiteral("Started Smoke")});
    EXPECT_EQ(startedHere(), QStringList{QStringLiteral("c1")});
}

TEST_F(SmokeActions, APhaseStartedAtAGivenTimeShowsThatTimeAndItsKindsSymbol)
{
    // The given time is 16:00 UTC, five hours ahead of New York here, so the toast must say 11:00.
    start(store->startPhase(QStringLiteral("sm1"), QStringLiteral("p1"), at(16)));
    EXPECT_TRUE(store->toast()->text.startsWith(u"Started Preheat at 11:00")) << store->toast()->text.toStdString();
    EXPECT_EQ(store->toast()->symbol, QStringLiteral("flame"));
    // The symbol follows the phase's kind and not its name: preheat gives flame, custom gives
    // circle.dotted, and the smoke phase in the test above gives smoke.
    start(store->startPhase(QStringLiteral("sm1"), QStringLiteral("p3")));
    EXPECT_EQ(store->toast()->symbol, QStringLiteral("circle.dotted"));
}

TEST_F(SmokeActions, AFailedStartIsOneToastWithoutUndoAnnouncementOrMemory)
{
    // A live cook is set up for the call as in the successful start, so the empty list at the end
    // shows that a failed start doesn't remember it.
    service.duringCall = [this] { store->apply(cook(QStringLiteral("c1"), QStringLiteral("s1"), cinderly::CookState::live, noon())); };
    service.failure = ServiceError::message(QStringLiteral("You're offline. Nothing was sent."));
    start(store->startPhase(QStringLiteral("sm1"), QStringLiteral("p2")));
    // The toast joins the phase's name, the fixed words and the service's own message into one
    // text.
    EXPECT_EQ(store->toast()->text, QStringLiteral("Smoke didn't start. You're offline. Nothing was sent."));
    EXPECT_FALSE(store->toast()->undo);
    EXPECT_TRUE(announcer.spoken.isEmpty());
    EXPECT_TRUE(startedHere().isEmpty());
}

TEST_F(SmokeActions, MissingSmokesAndPhasesCallNothing)
{
    // Covers an unknown phase in a known smoke, an unknown smoke with a known phase ID, and
    // finishing an unknown smoke. All three end before the service is reached and leave no toast.
    start(store->startPhase(QStringLiteral("sm1"), QStringLiteral("missing")));
    start(store->startPhase(QStringLiteral("missing"), QStringLiteral("p1")));
    start(store->finishSmoke(QStringLiteral("missing")));
    EXPECT_TRUE(service.calls.isEmpty());
    EXPECT_FALSE(store->toast());
}

TEST_F(SmokeActions, FinishingOffersToReopen)
{
    // 18:00 UTC is 13:00 in New York. The undo carries only the smoke's ID, unlike a phase start,
    // whose undo needs the old phases.
    start(store->finishSmoke(QStringLiteral("sm1"), at(18)));
    ASSERT_TRUE(store->toast());
    EXPECT_TRUE(store->toast()->text.startsWith(u"Finished at 13:00")) << store->toast()->text.toStdString();
    EXPECT_EQ(store->toast()->undo, (UndoAction{UndoAction::ReopenSmoke{QStringLiteral("sm1")}}));
}

TEST_F(SmokeActions, FailuresOfTheOtherActionsAreTheirSentenceAndTheResult)
{
    // One row for each action that reports failure through its result: an empty optional means
    // success, a string is the sentence also shown to the user.
    struct Case
    {
        const char *name;
        std::function<platform::Task<std::optional<QString>>()> action;
        QString sentence;
    };
    const std::vector<Case> cases = {
        {"delete", [this] { return store->deleteSmoke(QStringLiteral("sm1")); }, QStringLiteral("Nothing was deleted.")},
        {"phases", [this] { return store->replacePhases(QStringLiteral("sm1"), {}); }, QStringLiteral("The phases weren't saved.")},
        {"food", [this] { return store->saveFood(QStringLiteral("sm1"), {}); }, QStringLiteral("The food wasn't saved.")},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // Set again in every round, because the foreign failure below needs it cleared. The
        // service's message follows the action's sentence after a space, as in "Nothing was
        // deleted. No."
        service.failure = ServiceError::message(QStringLiteral("No."));
        auto failed = start(each.action());
        EXPECT_EQ(failed.result(), each.sentence + QStringLiteral(" No."));
        EXPECT_EQ(store->toast()->text, each.sentence + QStringLiteral(" No."));

        // An error that is not the service's: the sentence alone.
        service.failure.reset();
        service.foreignFailure = true;
        auto foreign = start(each.action());
        EXPECT_EQ(foreign.result(), each.sentence);
        service.foreignFailure = false;

        // The failures above left a toast behind. Without clearing it, the check that success
        // shows none would fail on the old one.
        store->setToast(std::nullopt);
        auto succeeded = start(each.action());
        EXPECT_FALSE(succeeded.result());
        EXPECT_FALSE(store->toast());
    }
}

TEST_F(SmokeActions, TheCoverPhotoChangesOnlyTheCover)
{
    start(store->setCoverPhoto(QStringLiteral("sm1"), QStringLiteral("ph1")));
    // Compares the whole set of changes, so a call that also sent a title or another field would
    // fail the test.
    cinderly::SmokeChanges cover;
    cover.coverPhotoID = std::optional<QString>(QStringLiteral("ph1"));
    ASSERT_EQ(service.smokeChanges.size(), 1u);
    EXPECT_EQ(service.smokeChanges[0], cover);
    EXPECT_EQ(store->toast()->text, QStringLiteral("Cover photo set"));
    EXPECT_EQ(store->toast()->symbol, QStringLiteral("photo"));
}

TEST_F(SmokeActions, CreatingRemembersRecordingsItStartedAndPassesFailuresOn)
{
    // This cook is live too, but it was in the store before the call, so it must not be
    // remembered.
    store->apply(cook(QStringLiteral("before"), QStringLiteral("s1"), cinderly::CookState::live, noon()));
    service.duringCall = [this] {
        // Added as b, then a, and expected back as a, b, so the new IDs are stored in sorted
        // order. Waiting and live cooks count as started; the stopped one is left out.
        store->apply(cook(QStringLiteral("b"), QStringLiteral("s2"), cinderly::CookState::waiting, noon()));
        store->apply(cook(QStringLiteral("a"), QStringLiteral("s3"), cinderly::CookState::live, noon()));
        store->apply(cook(QStringLiteral("stopped"), QStringLiteral("s4"), cinderly::CookState::stopped, noon()));
    };
    auto created = start(store->createSmoke(cinderly::SmokeDraft{}));
    EXPECT_EQ(created.result(), QStringLiteral("new-smoke"));
    EXPECT_EQ(startedHere(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    // Removes a and b, which the first creation stored; otherwise the last check would find them
    // after the refusal.
    EXPECT_TRUE(defaults->remove(QStringLiteral("Cinderly.recordingsStartedHere")));
    service.failure = ServiceError::smokerLimit();
    auto refused = start(store->createSmoke(cinderly::SmokeDraft{}));
    // Unlike deleting or saving, creating passes the error on through result() and shows no toast,
    // so the caller has to handle it.
    EXPECT_THROW(refused.result(), ServiceError);
    EXPECT_FALSE(store->toast());
    EXPECT_TRUE(startedHere().isEmpty());
}

TEST_F(SmokeActions, TheRememberedRecordingsKeepTheNewestFifty)
{
    // The list runs from oldest to newest. 49 old entries and 2 new ones make 51, one over the
    // limit of 50, so old0 is dropped from the front and old1 becomes the first.
    QStringList earlier;
    for (int index = 0; index < 49; ++index)
        earlier.append(QStringLiteral("old%1").arg(index));
    EXPECT_TRUE(defaults->setStringList(QStringLiteral("Cinderly.recordingsStartedHere"), earlier));
    service.duringCall = [this] {
        store->apply(cook(QStringLiteral("new1"), QStringLiteral("s1"), cinderly::CookState::live, noon()));
        store->apply(cook(QStringLiteral("new2"), QStringLiteral("s2"), cinderly::CookState::live, noon()));
    };
    start(store->createSmoke(cinderly::SmokeDraft{}));
    const QStringList kept = startedHere();
    ASSERT_EQ(kept.size(), 50);
    EXPECT_EQ(kept.first(), QStringLiteral("old1"));
    EXPECT_EQ(kept.last(), QStringLiteral("new2"));
}

TEST_F(SmokeActions, ExportsNeverThrowAndSayWhatFailed)
{
    service.failure = ServiceError::message(QStringLiteral("The export timed out."));
    // A failed JSON export yields an empty result and a fixed sentence; the service's message is
    // not shown. The ZIP export below does show it.
    auto json = start(store->exportSmoke(QStringLiteral("sm1")));
    EXPECT_FALSE(json.result());
    EXPECT_EQ(store->toast()->text, QStringLiteral("The export didn't finish. Nothing was downloaded. Try again."));

    // Holds the call open for a second so the progress toast can be seen before the failure
    // replaces it. The failure set above still applies to this call.
    service.delay = 1s;
    auto zip = start(store->exportSmokeZip(QStringLiteral("sm1")));
    EXPECT_EQ(store->toast()->text, QStringLiteral("Preparing the ZIP with photos\u2026"));
    EXPECT_EQ(store->toast()->symbol, QStringLiteral("doc.zipper"));
    advance(1s);
    EXPECT_FALSE(zip.result());
    EXPECT_EQ(store->toast()->text, QStringLiteral("The export timed out."));

    service.failure.reset();
    // The delay is still in force, so the clock has to move on before the result can be read.
    auto file = start(store->exportSmoke(QStringLiteral("sm1")));
    advance(1s);
    EXPECT_EQ(file.result(), QStringLiteral("/exports/sm1.json"));
}

} // namespace
} // namespace fleettest
