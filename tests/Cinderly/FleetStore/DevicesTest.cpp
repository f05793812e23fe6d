/*
 * Changes, stops, removes and adds a device of one smoke, and checks the toast and the list of
 * recordings started here that is kept in the user defaults. The fake service answers no device
 * itself: answerWith makes it write the new state into the store during the call, so the store can
 * judge the outcome from its own data once the call returns. Most failures become a toast, while
 * adding a device throws to the caller instead.
 */
#include "Records.h"
#include "StoreFixture.h"

#include "Platform/UserDefaults.h"

namespace fleettest {
namespace {

using cinderly::DeviceState;
using cinderly::ServiceError;
using cinderly::Smoke;
using cinderly::SmokeDevice;

// A smoke with a grill named Left, not yet recording.
class SmokeDevices : public StoreFixture
{
protected:
    SmokeDevices()
    {
        left.id = QStringLiteral("d1");
        left.kind = QStringLiteral("smoker");
        left.name = QStringLiteral("Left");
        left.smokerID = QStringLiteral("s1");
        left.state = DeviceState::scheduled;
        smoke.id = QStringLiteral("sm1");
        smoke.devices = {left};
        // The store has to know the smoke and its device before a test changes them.
        store->apply(smoke);
    }

    // The service answers the change with the device in this state.
    void answerWith(DeviceState state)
    {
        // Runs inside the service call, after this function has returned, so the state is captured
        // by value. The smoke is read through this at that moment, and devices[0] relies on the
        // one device the constructor put there.
        service.duringCall = [this, state] {
            Smoke answered = smoke;
            answered.devices[0].state = state;
            store->apply(answered);
            if (state == DeviceState::recording)
                store->apply(cook(QStringLiteral("c1"), QStringLiteral("s1"), cinderly::CookState::waiting, noon()));
        };
    }

    QStringList startedHere() const
    {
        // A missing key and an empty list look the same to the tests.
        return defaults->stringListValue(QStringLiteral("Cinderly.recordingsStartedHere")).value_or(QStringList());
    }

    SmokeDevice left;
    Smoke smoke;
};

// Each case sends the same change and varies only the answered state and the device's kind. Only
// an answer of recording gives the good wording and remembers cook c1; scheduled and failed share
// one text.
TEST_F(SmokeDevices, AChangeSaysWhetherTheDeviceRecordsNow)
{
    struct Case
    {
        const char *name;
        DeviceState answered;
        QString kind;
        QString text;
        QString symbol;
        QStringList remembered;
    };
    const std::vector<Case> cases = {
        {"recording", DeviceState::recording, QStringLiteral("smoker"), QStringLiteral("Left is recording."),
         QStringLiteral("flame"), {QStringLiteral("c1")}},
        {"failed", DeviceState::failed, QStringLiteral("smoker"), QStringLiteral("Left still can't start."),
         QStringLiteral("flame"), {}},
        {"another kind", DeviceState::scheduled, QStringLiteral("thermometer"), QStringLiteral("Left still can't start."),
         QStringLiteral("sensor"), {}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // Cook c1 and its remembered id from the recording case would otherwise still be there for
        // the cases after it.
        store->setCooks({});
        EXPECT_TRUE(defaults->remove(QStringLiteral("Cinderly.recordingsStartedHere")));
        answerWith(each.answered);
        SmokeDevice changed = left;
        // The answered device keeps the kind smoker, so the sensor symbol in the last case shows
        // that the toast follows the device passed in.
        changed.kind = each.kind;
        changed.startPhaseID = QStringLiteral("p2");
        start(store->updateSmokeDevice(QStringLiteral("sm1"), changed));
        ASSERT_TRUE(store->toast());
        EXPECT_EQ(store->toast()->text, each.text);
        EXPECT_EQ(store->toast()->symbol, each.symbol);
        EXPECT_FALSE(store->toast()->undo);
        EXPECT_EQ(startedHere(), each.remembered);
    }
    // Shows that the changed device itself reaches the service, with its new start phase.
    EXPECT_EQ(service.changedDevices.back().startPhaseID, QStringLiteral("p2"));
}

TEST_F(SmokeDevices, ARefusedChangeIsOneFailureToastAndRemembersNothing)
{
    // The fake throws before it runs duringCall, so this recording state never reaches the store
    // and no cook id can be remembered.
    answerWith(DeviceState::recording);
    service.failure = ServiceError::notConnected();
    start(store->updateSmokeDevice(QStringLiteral("sm1"), left));
    EXPECT_EQ(store->toast()->text,
              QStringLiteral("The device wasn't changed. ") + ServiceError::notConnected().errorDescription());
    EXPECT_TRUE(startedHere().isEmpty());
}

TEST_F(SmokeDevices, StoppingIsWordedByTheStateTheViewShowed)
{
    SmokeDevice recording = left;
    recording.state = DeviceState::recording;
    // The store still holds the device as scheduled, so the wording here can only come from the
    // state of the device passed in. The next call passes left, which is scheduled, and gets the
    // other text.
    start(store->stopSmokeDevice(QStringLiteral("sm1"), recording));
    EXPECT_EQ(store->toast()->text, QStringLiteral("Left stopped recording. Its data stays with this smoke."));
    EXPECT_EQ(store->toast()->symbol, QStringLiteral("stop.circle"));
    start(store->stopSmokeDevice(QStringLiteral("sm1"), left));
    EXPECT_EQ(store->toast()->text, QStringLiteral("Left won't record for this smoke."));

    service.failure = ServiceError::message(QStringLiteral("No."));
    start(store->stopSmokeDevice(QStringLiteral("sm1"), left));
    EXPECT_EQ(store->toast()->text, QStringLiteral("Left didn't stop. No."));
}

TEST_F(SmokeDevices, RemovingAnswersWhetherItWorkedAndAddingPassesFailuresOn)
{
    // A removal that works answers true without a toast; a refused one answers false and shows the
    // reason.
    auto removed = start(store->removeSmokeDevice(QStringLiteral("sm1"), left, true));
    EXPECT_TRUE(removed.result());
    EXPECT_FALSE(store->toast());
    EXPECT_EQ(service.calls.last(), QStringLiteral("removeSmokeDevice sm1 d1 true"));

    service.failure = ServiceError::message(QStringLiteral("No."));
    auto refused = start(store->removeSmokeDevice(QStringLiteral("sm1"), left, false));
    EXPECT_FALSE(refused.result());
    EXPECT_EQ(store->toast()->text, QStringLiteral("Left wasn't removed. No."));

    // Clears the toast of the refused removal, so that the check below proves the failed addition
    // shows none.
    store->setToast(std::nullopt);
    auto added = start(store->addSmokeDevice(QStringLiteral("sm1"), QStringLiteral("s2"), std::nullopt, std::nullopt));
    // The error is kept in the task and thrown when its result is read.
    EXPECT_THROW(added.result(), ServiceError);
    EXPECT_FALSE(store->toast());

    // With the failure still set, the fake would throw before duringCall could store the
    // recording.
    service.failure.reset();
    answerWith(DeviceState::recording);
    start(store->addSmokeDevice(QStringLiteral("sm1"), QStringLiteral("s2"), std::nullopt, std::nullopt));
    EXPECT_EQ(startedHere(), QStringList{QStringLiteral("c1")});
}

} // namespace
} // namespace fleettest
