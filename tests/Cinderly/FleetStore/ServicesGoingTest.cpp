// A sign-in change replaces the store and its services while views and the store still await their
// operations: whoever awaits ends with a cancellation at once, and nothing resumes into an object
// that is gone once the held answer would have come.

#include "StoreOverServices.h"

#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SmokesArea.h"

#include "Platform/Tasks/TaskErrors.h"

#include <functional>
#include <ostream>
#include <string>

namespace fleettest {
namespace {

using namespace std::chrono_literals;
using cinderly::CommandKind;

// Sets up a smoker, a cook and a smoke on the development service and keeps their ids, from which
// the tests build the routes they hold. The ids and the three re-exported members are public
// because the table's lambdas reach them from outside the class.
class ServicesGoing : public StoreOverServices
{
public:
    // For the rows of the table.
    using StoreOverServices::fleet;
    using StoreOverServices::service;
    using StoreOverServices::smokes;

protected:
    ServicesGoing()
    {
        smokerID = addSmoker(QStringLiteral("Left"), false).id;
        cookID = cinderlyService.area<devservices::CooksArea>().startCook(accountID, smokerID)->cook.id;
        smokeID = cinderlyService.area<devservices::SmokesArea>().addSmoke(accountID, QStringLiteral("Brisket")).smoke.id;
        // The records were made directly on the service side, so the live service and the store
        // have to fetch them before a test can act on them.
        run(service->refresh(true));
        run(fleet->reloadSmokes());
    }

    // The next call of this route is answered only after the test has ended, or fails then.
    void holdAnswer(const QByteArray &method, const QString &path, std::optional<int> failing = std::nullopt)
    {
        // Applies to the next matching call only, so it must be set before the operation starts.
        // Without `failing` the status stays empty and only the delay applies.
        devservices::CinderlyDevService::Failure held;
        held.status = failing;
        held.delay = 60s;
        cinderlyService.failNext(method, path, held);
    }

public:
    QString smokerID;
    QString cookID;
    QString smokeID;
};

// Turns the state of a task into a word, so that a failed expectation prints what happened
// instead. An unfinished task is reported without asking for its result.
template <typename T>
std::string outcomeOf(const platform::TaskHandle<T> &handle)
{
    if (!handle.isFinished())
        return "still waiting";
    try {
        handle.result();
        // Handlers are tried in order, so the cancellation must be caught before the general
        // `std::exception`, which could otherwise take it and report its message.
        return "done";
    } catch (const platform::CancellationError &) {
        return "cancelled";
    } catch (const std::exception &error) {
        return error.what();
    }
}

// Only how the wait ends matters here, not what it answers.
template <typename T>
platform::Task<void> awaited(platform::Task<T> task)
{
    // Drops the value but lets an exception or a cancellation through, so that operations with
    // different results all fit the `TaskHandle<void>` of the table.
    co_await task;
}

// One operation and the request it leads to. `path` and `start` are functions because the table is
// built before any fixture exists, and the ids are known only once the fixture has made its
// records.
struct GoingCase
{
    const char *name;
    QByteArray method;
    // The route of the held answer, from the smoker, cook and smoke ids.
    std::function<QString(const ServicesGoing &)> path;
    std::function<platform::TaskHandle<void>(ServicesGoing &)> start;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
// bytes of the struct.
void PrintTo(const GoingCase &row, std::ostream *out)
{
    *out << row.name;
}

class GoingWhileAwaited : public ServicesGoing, public ::testing::WithParamInterface<GoingCase>
{
};

// Some rows await a service directly, others go through the store, which itself awaits the
// service. Each route must match the call its row starts, or the test would wait for a request
// that never comes.
const GoingCase goingCases[] = {
    {"aCallerOfTheLiveServicesStop", "POST", [](const auto &test) { return QStringLiteral("api/v1/cooks/%1/stop").arg(test.cookID); },
     [](auto &test) { return platform::launchDetached(test.service->stopCook(test.cookID)); }},
    {"theStoresStopRecording", "POST", [](const auto &test) { return QStringLiteral("api/v1/cooks/%1/stop").arg(test.cookID); },
     [](auto &test) { return platform::launchDetached(test.fleet->stopRecording(test.cookID)); }},
    {"aCallerOfTheSmokeServicesFinish", "POST", [](const auto &test) { return QStringLiteral("api/v1/smokes/%1/finish").arg(test.smokeID); },
     [](auto &test) { return platform::launchDetached(test.smokes->finishSmoke(test.smokeID, std::nullopt)); }},
    {"theStoresFinishSmoke", "POST", [](const auto &test) { return QStringLiteral("api/v1/smokes/%1/finish").arg(test.smokeID); },
     [](auto &test) { return platform::launchDetached(awaited(test.fleet->finishSmoke(test.smokeID))); }},
    {"theStoresCommand", "POST", [](const auto &test) { return QStringLiteral("api/v1/smokers/%1/commands").arg(test.smokerID); },
     [](auto &test) { return platform::launchDetached(test.fleet->sendCommand(test.smokerID, CommandKind::light, std::nullopt, 1)); }},
    {"theStoresSmokeDeletion", "DELETE", [](const auto &test) { return QStringLiteral("api/v1/smokes/%1").arg(test.smokeID); },
     [](auto &test) {
         return platform::launchDetached([&test]() -> platform::Task<void> { co_await test.fleet->deleteSmoke(test.smokeID); });
     }},
};

TEST_P(GoingWhileAwaited, EndsTheWaitWithACancellationAtOnce)
{
    const GoingCase &row = GetParam();
    const QString path = row.path(*this);
    holdAnswer(row.method, path);
    const auto handle = row.start(*this);
    // The services may go only once the request has arrived; dropped earlier, they would cut off a
    // call that was never sent.
    ASSERT_TRUE(waitFor([&] { return requestCount(row.method, path) == 1; }));

    dropServices();
    // Delivers the cancellation without moving the clock, so the answer held for 60 s can't be
    // what ended the wait.
    platform::runPendingTasks();

    EXPECT_EQ(outcomeOf(handle), "cancelled");
    // A cancellation is silent.
    EXPECT_FALSE(fleet->toast()) << fleet->toast()->text.toStdString();
}

// The row names become test names, so they must be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(ServicesGoing, GoingWhileAwaited, ::testing::ValuesIn(goingCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ServicesGoing, TheDebouncedSetpointBeingSentEndsSilentlyWhenTheServicesGo)
{
    const QString path = QStringLiteral("api/v1/smokers/%1/commands").arg(smokerID);
    holdAnswer("POST", path);
    fleet->setSetpoint(250, smokerID, true);
    // The setpoint is not sent at once; moving the clock on by 700 ms gets past the debounce.
    advance(700ms);
    ASSERT_TRUE(waitFor([&] { return requestCount("POST", path) == 1; }));
    const QString key = cinderly::FleetStore::commandKey(smokerID, CommandKind::setpoint, std::nullopt);
    // The command must be pending before the services go, or its absence afterwards would prove
    // nothing.
    ASSERT_TRUE(fleet->commands().contains(key));

    dropServices();
    platform::runPendingTasks();

    // Its send ended: the key shows the grill's own report again, and no failure is shown.
    EXPECT_FALSE(fleet->commands().contains(key));
    EXPECT_FALSE(fleet->toast());
}

TEST_F(ServicesGoing, AStopWhoseStoreGoesEndsThereAndTheLiveServiceStaysWhole)
{
    const QString path = QStringLiteral("api/v1/cooks/%1/stop").arg(cookID);
    // The held answer is also a failure, and this first call uses it up. The second stop below
    // therefore gets a normal answer.
    holdAnswer("POST", path, 500);
    const auto handle = platform::launchDetached(fleet->stopRecording(cookID));
    ASSERT_TRUE(waitFor([&] { return requestCount("POST", path) == 1; }));

    // Only the store goes; the live service stays and must still be able to stop the same cook.
    fleet.reset();
    platform::runPendingTasks();

    EXPECT_EQ(outcomeOf(handle), "cancelled");
    run(service->stopCook(cookID));
    EXPECT_EQ(service->cooks().value(cookID).state, cinderly::CookState::stopped);
}

// A sign-in change drops the store, then its services, while a view still waits on the store.
TEST_F(ServicesGoing, AViewWaitingOnTheStoreEndsWhenTheStoreAndItsServicesGoTogether)
{
    const QString path = QStringLiteral("api/v1/smokes/%1/finish").arg(smokeID);
    holdAnswer("POST", path);
    // The owner stays alive to the end of the test, so the cancellation can't come from the view
    // itself going away.
    testsupport::TaskOwner view;
    const auto handle = platform::launch(&view, fleet->finishSmoke(smokeID));
    ASSERT_TRUE(waitFor([&] { return requestCount("POST", path) == 1; }));

    fleet.reset();
    dropServices();
    platform::runPendingTasks();

    EXPECT_EQ(outcomeOf(handle), "cancelled");
}

TEST_F(ServicesGoing, ANoteDeletionFinishedBeforeTheStoreGoesReachesTheService)
{
    run(smokes->addNote(smokeID, cinderly::NewNote{QStringLiteral("Spritzed"), std::nullopt, wallNow, {}}));
    ASSERT_TRUE(fleet->smoke(smokeID));
    ASSERT_EQ(fleet->smoke(smokeID)->smokeNotes.size(), 1);
    const cinderly::SmokeNote note = fleet->smoke(smokeID)->smokeNotes.front();
    fleet->deleteNote(smokeID, note);

    // The deletion has to complete while the store and its services still exist, so this wait
    // comes before both are dropped.
    EXPECT_EQ(run(fleet->finishPendingDeletions()), QStringList());
    fleet.reset();
    dropServices();

    // Counted after everything is gone: exactly one request means that the deletion was neither
    // lost nor sent again as the store went.
    EXPECT_EQ(requestCount("DELETE", QStringLiteral("api/v1/smokes/%1/entries/%2").arg(smokeID, note.id)), 1u);
}

} // namespace
} // namespace fleettest
