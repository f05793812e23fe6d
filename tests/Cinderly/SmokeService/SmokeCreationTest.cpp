/*
 * Checks how smokes are created and copied, and above all how a repeated try is recognised. Most
 * tests let a first try fail through failNext or a scripted route, try again and compare the keys,
 * bodies or counts that result. An attempt that may have reached the service stays counted in
 * unansweredCreates() or unansweredCopies() until a retry succeeds. The last test swaps in a
 * signed-out service and expects no request at all.
 */
#include "SmokeServiceFixture.h"

#include "DevServices/Cinderly/CinderlyDevService.h"
#include "TesselCore/TesselLogger.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
namespace models = cinderly::models;
using smoketest::SmokeServiceTest;

namespace {

class CreationTest : public SmokeServiceTest
{
protected:
    // Fills in more than a request may carry, so the tests can see what is cut or dropped: a title
    // of 120 characters, a start and a finish whatever the value of when, and a second device
    // without a smoker. Each call also adds a smoker to the service.
    cinderly::SmokeDraft draft(cinderly::SmokeDraft::When when)
    {
        cinderly::SmokeDraft made;
        made.when = when;
        made.title = QString(120, u't');
        made.timeZoneID = u"America/Chicago"_s;
        made.anchor = cinderly::ScheduleAnchor::end;
        made.anchorAt = wallNow + 24h;
        made.reminders = cinderly::SmokeReminders::first;
        made.phases = {cinderly::SmokePhase::newPhase(cinderly::PhaseKind::smoke)};
        // Seconds with a fraction: 3600.5 has to arrive as 3'600'500 ms, not rounded to a whole
        // second.
        made.phases[0].plannedDuration = 3600.5;
        made.phases[0].startedAt = wallNow - 2h;
        made.finishedAt = wallNow - 1h;
        cinderly::FoodItem food;
        food.foodType = u"brisket"_s;
        made.foods = {food};
        const models::Smoker &smoker = addSmoker(u"Pit"_s, false);
        made.devices = {cinderly::DeviceDraft{QUuid::createUuid(), smoker.id}, cinderly::DeviceDraft{QUuid::createUuid(), {}}};
        return made;
    }
    // Needs at least one recorded POST to this path, since it reads the last one. A missing header
    // comes back as an empty key.
    QByteArray lastKey(const QString &path) const
    {
        return cinderlyService.received("POST", path).back().header("Idempotency-Key").value_or(QByteArray());
    }
};

TEST_F(CreationTest, EachWayOfCreatingSendsItsOwnFields)
{
    struct Row { const char *name; cinderly::SmokeDraft::When when; };
    for (const Row &row : {Row{"now", cinderly::SmokeDraft::When::now}, Row{"planned", cinderly::SmokeDraft::When::planAhead},
                           Row{"already happened", cinderly::SmokeDraft::When::alreadyHappened}}) {
        SCOPED_TRACE(row.name);
        // The draft has a phase start, a finish and reminders in each row. Only the smoke that
        // already happened sends the two times, and its reminders go out as off although the draft
        // asks for the first.
        const bool happened = row.when == cinderly::SmokeDraft::When::alreadyHappened;
        const QString id = run(smokes->createSmoke(draft(row.when)));
        const auto sent = lastBody<models::CreateSmokeRequest>("POST", u"api/v1/smokes"_s);
        EXPECT_EQ(sent.title, QString(100, u't'));
        EXPECT_FALSE(sent.notes);
        EXPECT_EQ(sent.phases->at(0).plannedMs, 3'600'500);
        EXPECT_FALSE(sent.phases->at(0).id);
        EXPECT_EQ(sent.phases->at(0).startedAt.has_value(), happened);
        EXPECT_EQ(sent.finishedAt.has_value(), happened);
        EXPECT_EQ(sent.reminders, happened ? models::SmokeReminders::off : models::SmokeReminders::first);
        EXPECT_EQ(sent.when.has_value(), row.when == cinderly::SmokeDraft::When::now);
        // The draft's device without a smoker is dropped, which leaves one of two.
        ASSERT_EQ(sent.devices->size(), 1u);
        EXPECT_EQ(sent.devices->at(0).kind, models::DeviceKind::smoker);
        EXPECT_EQ(sent.foods->at(0).foodType, u"brisket"_s);
        EXPECT_TRUE(smokeStore.smokes.value(id).isLoaded);
    }
}

TEST_F(CreationTest, ARetryAfterAnUnansweredTryReusesItsKeyAndBody)
{
    cinderly::SmokeDraft startNow = draft(cinderly::SmokeDraft::When::now);
    startNow.anchorAt = wallNow;
    cinderlyService.failNext("POST", u"api/v1/smokes"_s, {.status = 503, .code = u"unavailable"_s});
    EXPECT_FALSE(failureText([&] { run(smokes->createSmoke(startNow)); }).isEmpty());
    const QByteArray firstKey = lastKey(u"api/v1/smokes"_s);
    const auto firstBody = lastBody<models::CreateSmokeRequest>("POST", u"api/v1/smokes"_s);
    EXPECT_EQ(smokes->unansweredCreates(), 1);

    // A minute later the user starts the same smoke again.
    wallNow += 60s;
    startNow.anchorAt = wallNow;
    run(smokes->createSmoke(startNow));
    EXPECT_EQ(lastKey(u"api/v1/smokes"_s), firstKey);
    // The retry sends the first try's anchor, not the one a minute later, so the reused key goes
    // with an unchanged body.
    EXPECT_EQ(lastBody<models::CreateSmokeRequest>("POST", u"api/v1/smokes"_s).anchorAt, firstBody.anchorAt);
    EXPECT_EQ(smokes->unansweredCreates(), 0);

    // A planned smoke at another time is another action.
    cinderly::SmokeDraft planned = draft(cinderly::SmokeDraft::When::planAhead);
    cinderlyService.failNext("POST", u"api/v1/smokes"_s, {.status = 503, .code = u"unavailable"_s});
    EXPECT_FALSE(failureText([&] { run(smokes->createSmoke(planned)); }).isEmpty());
    const QByteArray plannedKey = lastKey(u"api/v1/smokes"_s);
    // The hour's shift makes this a different request, so it must not travel under the key of the
    // unanswered one.
    planned.anchorAt += 1h;
    run(smokes->createSmoke(planned));
    EXPECT_NE(lastKey(u"api/v1/smokes"_s), plannedKey);
}

TEST_F(CreationTest, ARefusalForgetsTheAttemptAKeyInFlightKeepsIt)
{
    struct Row { const char *name; int status; QString code; qsizetype kept; };
    // An in-flight key means the service may still finish the first try, so the attempt is kept; a
    // refusal settles it, and the next try starts afresh.
    const Row rows[] = {
        {"in flight", 409, u"idempotency_in_flight"_s, 1},
        {"refused", 422, u"validation_failed"_s, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        cinderlyService.failNext("POST", u"api/v1/smokes"_s, {.status = row.status, .code = row.code});
        // Drafted once per row, because draft() adds another smoker each time and a second draft
        // might not match the first. The second create succeeds and clears the attempt, so the
        // next row counts from zero.
        const cinderly::SmokeDraft made = draft(cinderly::SmokeDraft::When::planAhead);
        EXPECT_FALSE(failureText([&] { run(smokes->createSmoke(made)); }).isEmpty());
        EXPECT_EQ(smokes->unansweredCreates(), row.kept);
        run(smokes->createSmoke(made));
    }
}

TEST_F(CreationTest, ARefusedSourceSmokeIsDroppedAndTheRequestSentOnce_More)
{
    QStringList logged;
    tessel::TesselLogger::setSink([&](tessel::LogLevel, const QString &, const QString &line) { logged.append(line); });
    const QString made = addServiceSmoke(u"Made"_s);
    bool succeed = false;
    // The route refuses a request with a source smoke by naming that field, then answers 500 to
    // one without it until succeed is set. The first createSmoke call therefore sends two
    // requests: one with the source, one without.
    cinderlyService.route("POST", u"api/v1/smokes"_s, devservices::CinderlyDevService::Access::signedIn,
                          [&](const devservices::CinderlyCall &call) {
                              const auto body = call.request.bodyAs<models::CreateSmokeRequest>();
                              if (body && body->sourceSmokeId)
                                  return call.refuse(422, u"validation_failed"_s, u"No such smoke."_s, false,
                                                     models::JSONValue::Object{{u"fields"_s, models::JSONValue::Object{
                                                                                                 {u"sourceSmokeId"_s, u"Unknown."_s}}}});
                              if (!succeed)
                                  return call.refuse(500, u"internal"_s, u"Broken."_s);
                              return call.record(smokesArea().detail(*smokesArea().find(accountID, made)));
                          });
    cinderly::SmokeDraft copied = draft(cinderly::SmokeDraft::When::planAhead);
    copied.sourceSmokeID = u"gone"_s;
    EXPECT_FALSE(failureText([&] { run(smokes->createSmoke(copied)); }).isEmpty());
    const auto sent = cinderlyService.received("POST", u"api/v1/smokes"_s);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent.back().bodyAs<models::CreateSmokeRequest>()->sourceSmokeId);
    // Two requests were refused, but the call fails once and is logged once.
    EXPECT_EQ(logged.filter(u"Creating smoke failed."_s).size(), 1);

    succeed = true;
    EXPECT_EQ(run(smokes->createSmoke(copied)), made);
    EXPECT_EQ(logged.filter(u"Smoke event=created"_s).size(), 1);
    tessel::TesselLogger::setSink({});
}

TEST_F(CreationTest, ACopyRetriedAfterAnUnansweredTryReusesItsKey)
{
    const QString source = addServiceSmoke(u"Ribs"_s);
    const QString path = u"api/v1/smokes/"_s + source + u"/copy"_s;
    cinderlyService.failNext("POST", path, {.status = 502, .code = u"unavailable"_s});
    const cinderly::Date serveAt = wallNow + 48h;
    EXPECT_FALSE(failureText([&] { run(smokes->copySmoke(source, cinderly::ScheduleAnchor::end, serveAt, zone)); }).isEmpty());
    const QByteArray firstKey = lastKey(path);
    EXPECT_EQ(smokes->unansweredCopies(), 1);
    const QString copy = run(smokes->copySmoke(source, cinderly::ScheduleAnchor::end, serveAt, zone));
    EXPECT_EQ(lastKey(path), firstKey);
    EXPECT_EQ(smokes->unansweredCopies(), 0);
    EXPECT_NE(copy, source);
    EXPECT_TRUE(smokeStore.smokes.contains(copy));
}

TEST_F(CreationTest, EveryOperationNeedsAnAccount)
{
    // The order matters: the service lets go of the SmokeService before that is destroyed, and the
    // new service has to exist before a SmokeService is built on it.
    service->setSmokeService(nullptr);
    smokes.reset();
    cinderly::LiveService::Environment signedOut;
    signedOut.clock = &clock;
    signedOut.defaults = defaults;
    signedOut.watchTimeZone = false;
    service = std::make_unique<cinderly::LiveService>(account, std::nullopt, signedOut);
    smokes = std::make_unique<cinderly::SmokeService>(*service, cinderly::SmokeService::Environment{});
    const QString notConnected = cinderly::ServiceError::notConnected().errorDescription();
    EXPECT_EQ(failureText([&] { run(smokes->listSmokes(true)); }), notConnected);
    EXPECT_EQ(failureText([&] { run(smokes->createSmoke(cinderly::SmokeDraft())); }), notConnected);
    EXPECT_EQ(failureText([&] { run(smokes->exportSmokeZip(u"s1"_s)); }), notConnected);
    EXPECT_EQ(failureText([&] { run(smokes->addNote(u"s1"_s, cinderly::NewNote{})); }), notConnected);
    // Without an account this lookup answers with none instead of throwing.
    EXPECT_EQ(run(smokes->smokeID(u"c1"_s)), std::nullopt);
    EXPECT_EQ(cinderlyService.received().size(), 0u);
}

} // namespace
