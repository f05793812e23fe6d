/*
 * Runs the store over the live service and its smoke service, with the in-process Cinderly service
 * answering, and checks both ends: the requests that arrived and what the store shows afterwards.
 * A test puts records straight into the in-process service's areas, runs a call of the store or
 * the live service to its end, then reads back. The replay test adds the pending action queue,
 * which it fills and empties twice to show that a repeated request makes no second record.
 */
#include "StoreOverServices.h"

#include "Cinderly/Domain/PendingActionQueue.h"

#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SmokesArea.h"

#include "TestSupport/EnvironmentVariable.h"

#include <QtCore/qfile.h>

namespace fleettest {
namespace {

TEST_F(StoreOverServices, ADeviceChangeSendsBothPhasesNullWhereAbsentAndShowsTheAnsweredSmoke)
{
    // The smoke is put straight into the service and the test asks for no list load, so the store
    // must take it from the answer to adding the device.
    const QString smokeID = cinderlyService.area<devservices::SmokesArea>().addSmoke(accountID, QStringLiteral("Brisket")).smoke.id;
    const auto &grill = addSmoker(QStringLiteral("Left"), false);
    run(fleet->addSmokeDevice(smokeID, grill.id, std::nullopt, std::nullopt));
    ASSERT_TRUE(fleet->smoke(smokeID));
    ASSERT_EQ(fleet->smoke(smokeID)->devices.size(), 1);

    // A copy to edit: the store's own record is untouched until the update is answered.
    cinderly::SmokeDevice device = fleet->smoke(smokeID)->devices.first();
    device.startPhaseID.reset();
    device.stopPhaseID.reset();
    run(fleet->updateSmokeDevice(smokeID, device));
    const auto patches = cinderlyService.received("PATCH", QStringLiteral("api/v1/smokes/%1/devices/%2").arg(smokeID, device.id));
    ASSERT_EQ(patches.size(), 1u);
    // The bytes are compared whole, so both keys must be there with null. A body that left out an
    // absent phase would fail.
    EXPECT_EQ(patches.back().body, QByteArray(R"({"startPhaseId":null,"stopPhaseId":null})"));
    ASSERT_TRUE(fleet->toast());
    EXPECT_TRUE(fleet->toast()->text.startsWith(device.name)) << fleet->toast()->text.toStdString();
    // The triangle is the symbol of failure toasts, so a text that starts with the device's name
    // counts only without it.
    EXPECT_NE(fleet->toast()->symbol, QStringLiteral("exclamationmark.triangle"));
}

TEST_F(StoreOverServices, SmokesReloadIntoTheStore)
{
    cinderlyService.area<devservices::SmokesArea>().addSmoke(accountID, QStringLiteral("Ribs"));
    run(fleet->reloadSmokes());
    EXPECT_TRUE(fleet->smokesLoaded());
    ASSERT_EQ(fleet->smokes().size(), 1);
    EXPECT_EQ(fleet->smokes().begin()->title, QStringLiteral("Ribs"));
}

TEST_F(StoreOverServices, AFirstSmokeListThatFailsIsALoadProblemUntilALoadSucceeds)
{
    // One list request is made to fail, so the start below meets the 503 and the later refresh
    // gets a real answer.
    cinderlyService.failNext("GET", QStringLiteral("api/v1/smokes"), {.status = 503, .code = QStringLiteral("unavailable")});
    run(service->start());
    EXPECT_FALSE(fleet->smokesLoaded());
    ASSERT_TRUE(fleet->loadProblem());
    EXPECT_EQ(*fleet->loadProblem(), cinderly::ServiceError::serverError().errorDescription());

    run(service->refresh(true));
    EXPECT_TRUE(fleet->smokesLoaded());
    EXPECT_FALSE(fleet->loadProblem());
}

// A quick note the widget queued is one request however often it is replayed: an application that
// ended after the service had it, and before the note left the queue, sends the same key and body
// again, and the service answers with the note it made. So for a mark on a cook no smoke records.
TEST_F(StoreOverServices, AQueuedNoteReplayedAgainIsTheSameRequestAndMakesOneNote)
{
    // Held in a named object for the whole test, because each append, replay and read of the queue
    // comes later.
    const testsupport::EnvironmentVariable container("CINDERLY_SHARED_CONTAINER", QFile::encodeName(folder.filePath(QStringLiteral("group"))));
    auto &cooks = cinderlyService.area<devservices::CooksArea>();
    const cinderly::models::Smoker noted = addSmoker(QStringLiteral("Backyard"), true);
    const cinderly::models::Smoker marked = addSmoker(QStringLiteral("Patio"), true);
    const cinderly::models::Cook notedCook = cooks.find(accountID, *noted.activeCookId)->cook;
    auto &smoke = cinderlyService.area<devservices::SmokesArea>().addSmoke(accountID, QStringLiteral("Pork butt"));
    cinderly::models::SmokeDevice device;
    device.id = QStringLiteral("device-1");
    device.kind = cinderly::models::DeviceKind::smoker;
    device.smokerId = noted.id;
    device.cookId = notedCook.id;
    device.state = cinderly::models::DeviceState::recording;
    // The device goes into the service's own record, through the reference, and before the start
    // that loads it. It ties the first cook to the smoke, so that mark becomes a smoke entry; the
    // second cook has no smoke and its mark goes to the cook.
    smoke.smoke.devices.push_back(device);
    const QString smokeID = smoke.smoke.id;
    run(service->start());
    ASSERT_TRUE(fleet->smokeForCook(notedCook.id));

    const cinderly::Date at = notedCook.startedAt.date();
    // The ids are made once, outside the replay loop, because each becomes its request's
    // idempotency key. Fresh ids per round would make the second round new requests.
    const std::vector<cinderly::PendingAction> actions{
        {QUuid::createUuid(), at, cinderly::PendingAction::Mark{noted.id, cinderly::MarkPreset::spritzed, std::nullopt}},
        {QUuid::createUuid(), at, cinderly::PendingAction::Mark{marked.id, cinderly::MarkPreset::wrapped, std::nullopt}},
    };
    for (int replay = 0; replay < 2; ++replay) {
        // Appending the same actions again stands for a queue that was sent but not yet emptied.
        for (const cinderly::PendingAction &action : actions)
            ASSERT_TRUE(cinderly::appendPendingAction(action));
        run(fleet->replayPendingActions());
        EXPECT_TRUE(cinderly::readPendingActions().isEmpty());
    }

    const QString notePath = QStringLiteral("api/v1/smokes/%1/entries").arg(smokeID);
    const QString markedCook = *marked.activeCookId;
    const QString markPath = QStringLiteral("api/v1/cooks/%1/marks").arg(markedCook);
    const std::pair<QString, QUuid> sent[] = {{notePath, actions[0].id}, {markPath, actions[1].id}};
    for (const auto &[path, id] : sent) {
        SCOPED_TRACE(path.toStdString());
        const std::vector<devservices::DevRequest> posts = cinderlyService.received("POST", path);
        ASSERT_EQ(posts.size(), 2u);
        // The key is the action's id without braces and in upper case; Qt writes it in lower case,
        // hence the conversion.
        EXPECT_EQ(posts[0].header("Idempotency-Key"), id.toString(QUuid::WithoutBraces).toUpper().toLatin1());
        EXPECT_EQ(posts[1].header("Idempotency-Key"), posts[0].header("Idempotency-Key"));
        EXPECT_EQ(posts[1].body, posts[0].body);
    }
    // Two posts arrived for each action, yet one entry and one mark exist.
    EXPECT_EQ(cinderlyService.area<devservices::SmokesArea>().find(accountID, smokeID)->entries.size(), 1u);
    EXPECT_EQ(cooks.find(accountID, markedCook)->marks.size(), 1u);
    EXPECT_FALSE(fleet->toast());
}

} // namespace
} // namespace fleettest
