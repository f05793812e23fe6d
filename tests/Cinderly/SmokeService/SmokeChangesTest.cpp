/*
 * Runs the calls that change an existing smoke against the development service: its fields,
 * phases, foods, devices, start and finish. A test puts the smoke on the service, loads it into
 * the store where the call depends on what the store knows, then compares the request received,
 * the service's stored smoke or the store's copy with what it expects. Failures queued with
 * failNext show which error reaches the caller.
 */
#include "SmokeServiceFixture.h"

#include "DevServices/Cinderly/CinderlyDevService.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
namespace models = cinderly::models;
using smoketest::SmokeServiceTest;

namespace {

class ChangesTest : public SmokeServiceTest
{
protected:
    ChangesTest() : smokeID(addServiceSmoke(u"Brisket"_s)) {}

    QString path(const QString &rest = QString()) const { return u"api/v1/smokes/"_s + smokeID + rest; }
    // Writes straight into the service's stored smoke without a request, so the store does not
    // learn of the item. The id is made from the label ("Butt" gives "food-Butt"), so labels must
    // differ within one smoke.
    QString addServiceFood(const QString &label)
    {
        devservices::SmokesArea::StoredSmoke &stored = *smokesArea().find(accountID, smokeID);
        models::SmokeFood food;
        food.id = u"food-"_s + label;
        food.smokeId = smokeID;
        food.foodType = u"pork"_s;
        food.label = label;
        stored.foods.push_back(food);
        return food.id;
    }
    std::vector<models::SmokeFood> serviceFoods() { return smokesArea().find(accountID, smokeID)->foods; }
    cinderly::FoodItem item(const QString &id, const QString &label)
    {
        cinderly::FoodItem food;
        food.id = id;
        food.foodType = u"pork"_s;
        food.label = label;
        return food;
    }

    QString smokeID;
};

TEST_F(ChangesTest, ClearingOnlyTheRatingSendsNullAndNothingElse)
{
    cinderly::SmokeChanges changes;
    // The field is set to an empty value, which asks for the rating to be cleared, and the body
    // then carries null. Fields left untouched stay out of the body altogether.
    changes.rating = std::optional<std::int64_t>();
    run(smokes->updateSmoke(smokeID, changes));
    EXPECT_EQ(cinderlyService.received("PATCH", path()).back().body, QByteArray(R"({"rating":null})"));
    EXPECT_TRUE(smokeStore.smokes.value(smokeID).isLoaded);
}

TEST_F(ChangesTest, NewPhasesGoWithoutIdsKnownOnesKeepTheirs)
{
    const cinderly::Smoke loaded = loadIntoStore(smokeID);
    QList<cinderly::SmokePhase> phases = loaded.phases;
    cinderly::SmokePhase added = cinderly::SmokePhase::newPhase(cinderly::PhaseKind::rest);
    // Thirty seconds is expected as 60'000 ms below: this duration, shorter than a minute, goes
    // out as a full minute.
    added.plannedDuration = 30;
    phases.append(added);
    run(smokes->replacePhases(smokeID, phases));
    const auto sent = lastBody<models::ReplaceSmokePhasesRequest>("PUT", path(u"/phases"_s));
    ASSERT_EQ(sent.phases.size(), 2u);
    EXPECT_EQ(sent.phases[0].id, loaded.phases[0].id);
    EXPECT_FALSE(sent.phases[1].id);
    EXPECT_EQ(sent.phases[1].plannedMs, 60'000);
    // Not started goes out as an explicit null, so the field is present but null, while the
    // missing id is left out.
    EXPECT_TRUE(sent.phases[1].startedAt && sent.phases[1].startedAt->isNull());
    EXPECT_EQ(smokeStore.smokes.value(smokeID).phases.size(), 2);
}

TEST_F(ChangesTest, FoodsOfASmokeTheStoreLacksAreNeverCreatedTwice)
{
    const QString kept = addServiceFood(u"Butt"_s);
    const QString other = addServiceFood(u"Ribs"_s);
    // The store holds the smoke from the list only, without its foods.
    run(smokes->listSmokes(true));
    ASSERT_FALSE(smokeStore.smokes.value(smokeID).isLoaded);
    // The first item carries a service id and is renamed in place; "local-1" is unknown to the
    // service and is created. Ribs is not in the list, yet stays, which makes 2 + 1 = 3 items.
    run(smokes->saveFoods(smokeID, {item(kept, u"Butt, trimmed"_s), item(u"local-1"_s, u"Shoulder"_s)}));
    const std::vector<models::SmokeFood> foods = serviceFoods();
    ASSERT_EQ(foods.size(), 3u);
    EXPECT_EQ(foods[0].label, u"Butt, trimmed"_s);
    // A list not made from the service's items deletes none of them.
    EXPECT_EQ(foods[1].id, other);
    EXPECT_EQ(foods[2].label, u"Shoulder"_s);
    EXPECT_EQ(smokeStore.smokes.value(smokeID).foods.size(), 3);
}

TEST_F(ChangesTest, AnEmptyFoodListDeletesEveryItemOfALoadedSmoke)
{
    addServiceFood(u"Butt"_s);
    addServiceFood(u"Ribs"_s);
    // Only once the store knows both items does leaving them out of the list delete them; after a
    // mere listing they would stay, as in the test above.
    loadIntoStore(smokeID);
    run(smokes->saveFoods(smokeID, {}));
    EXPECT_TRUE(serviceFoods().empty());
    EXPECT_TRUE(smokeStore.smokes.value(smokeID).foods.isEmpty());
}

TEST_F(ChangesTest, AFailedFoodStopsTheRestShowsWhatWasSavedAndThrowsItsOwnError)
{
    const QString first = addServiceFood(u"A"_s);
    const QString second = addServiceFood(u"B"_s);
    const QString third = addServiceFood(u"C"_s);
    loadIntoStore(smokeID);
    // A is saved first, B is refused, and C, which the list leaves out, would be deleted after
    // them. The run stops at B, so C stays and no DELETE is sent.
    cinderlyService.failNext("PATCH", path(u"/foods/"_s + second), {.status = 422, .code = u"validation_failed"_s});
    // The reload after the failure fails too; the update's error is the one thrown.
    cinderlyService.failNext("GET", path(), {.status = 500});
    const QString text = failureText([&] {
        run(smokes->saveFoods(smokeID, {item(first, u"A2"_s), item(second, u"B2"_s)}));
    });
    // The failed reload would give the server error's text. An empty text would pass this check
    // too, so the next one rules it out.
    EXPECT_NE(text, cinderly::ServiceError::serverError().errorDescription());
    EXPECT_FALSE(text.isEmpty());
    const std::vector<models::SmokeFood> foods = serviceFoods();
    EXPECT_EQ(foods[0].label, u"A2"_s);
    EXPECT_EQ(foods[1].label, u"B"_s);
    EXPECT_EQ(foods[2].id, third);
    EXPECT_TRUE(cinderlyService.received("DELETE", path(u"/foods/"_s + third)).empty());
}

TEST_F(ChangesTest, PhaseStartedThenSmokeFinished)
{
    const cinderly::Smoke loaded = loadIntoStore(smokeID);
    run(smokes->startPhase(smokeID, loaded.phases[0].id, std::nullopt));
    EXPECT_TRUE(smokeStore.smokes.value(smokeID).phases[0].startedAt);
    run(smokes->finishSmoke(smokeID, wallNow));
    EXPECT_TRUE(smokeStore.smokes.value(smokeID).finishedAt);
}

TEST_F(ChangesTest, DevicesAddedStoppedAndRemoved)
{
    run(smokes->addSmokeDevice(smokeID, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_EQ(cinderlyService.received("POST", path(u"/devices"_s)).back().body, QByteArray(R"({"kind":"smoker"})"));

    const models::Smoker &smoker = addSmoker(u"Pit"_s, false);
    run(smokes->addSmokeDevice(smokeID, smoker.id, std::nullopt, std::nullopt));
    const QString deviceID = smokeStore.smokes.value(smokeID).devices.constLast().id;
    run(smokes->stopSmokeDevice(smokeID, deviceID));

    struct Row { const char *name; bool deleteData; QString query; };
    // Two devices were added above and each row removes the last one, so there must not be more
    // rows than devices: constLast() needs a non-empty list. Keeping the data sends no query at
    // all, not deleteData=false.
    for (const Row &row : {Row{"keep data", false, QString()}, Row{"delete data", true, u"deleteData=true"_s}}) {
        SCOPED_TRACE(row.name);
        const QString id = smokeStore.smokes.value(smokeID).devices.constLast().id;
        run(smokes->removeSmokeDevice(smokeID, id, row.deleteData));
        EXPECT_EQ(cinderlyService.received("DELETE", path(u"/devices/"_s + id)).back().query.toString(), row.query);
    }
    EXPECT_TRUE(smokeStore.smokes.value(smokeID).devices.isEmpty());
}

TEST_F(ChangesTest, ARemovedDeviceWhoseReloadFailsThrowsTheReloadsError)
{
    run(smokes->addSmokeDevice(smokeID, std::nullopt, std::nullopt, std::nullopt));
    const QString id = smokeStore.smokes.value(smokeID).devices.constLast().id;
    cinderlyService.failNext("GET", path(), {.status = 404, .code = u"not_found"_s});
    EXPECT_EQ(failureText([&] { run(smokes->removeSmokeDevice(smokeID, id, false)); }),
              cinderly::ServiceError::notFound().errorDescription());
    // The removal itself went through, but the failed reload leaves the store as it was, still
    // showing the device.
    EXPECT_EQ(smokeStore.smokes.value(smokeID).devices.size(), 1);
}

} // namespace
