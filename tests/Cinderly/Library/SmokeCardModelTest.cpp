// When a smoke card tells its views of a change: the store announces every tick, reading and alert,
// and a card re-evaluates all it shows at each `changed()` and its readout and thumbnail at each
// `progressed()`, so it must stay quiet when what it shows is the same and still speak when it is
// not.

#include "LibraryFixture.h"

#include "Cinderly/Library/SmokeCardModel.h"

#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace librarytest {
namespace {

using cinderly::Cook;
using cinderly::SmokeCardModel;
using cinderly::SmokeStatus;

// Builds a live cook for the smoke, always on "smoker-1", with one single-probe reading per value,
// a minute apart and oldest first. The id is derived from the smoke's, so a second call with the
// same `smokeID` describes the same cook with other readings.
Cook recordedCook(const QString &smokeID, std::initializer_list<double> probes)
{
    Cook cook;
    cook.id = u"cook-"_s + smokeID;
    cook.smokerID = u"smoker-1"_s;
    cook.state = cinderly::CookState::live;
    cook.startedAt = fixtureNow - 2h;
    // Counting back from the number of values pins the newest reading, not the oldest, to a minute
    // before `fixtureNow`. Three values land 3, 2 and 1 minutes before it; a fourth starts the
    // list at 4 minutes and moves the earlier ones back too.
    Date time = fixtureNow - std::chrono::minutes(qint64(probes.size()));
    for (const double probe : probes) {
        cinderly::Reading reading;
        reading.time = time;
        reading.probes = {probe};
        cook.readings.append(reading);
        time += std::chrono::minutes(1);
    }
    return cook;
}

// Two alerts made here differ only in their smoker, so a card that reacts to one and not to the
// other has told them apart by `smokerID`.
cinderly::ActiveAlert alertOn(const QString &smokerID)
{
    cinderly::ActiveAlert alert;
    alert.smokerID = smokerID;
    alert.level = cinderly::AlertLevel::timeSensitive;
    alert.title = u"Probe 1 reached 203°"_s;
    alert.kind = u"probe-target-reached"_s;
    alert.symbol = u"thermometer"_s;
    return alert;
}

struct Case
{
    const char *name;
    SmokeSpec smoke;
    std::function<void(StoreFixture &)> change;
    // How often changed() and progressed() are sent.
    int changed;
    int progressed;
};

// GoogleTest finds this by argument-dependent lookup and describes a row by its name instead of
// dumping the bytes of the struct.
void PrintTo(const Case &row, std::ostream *out)
{
    *out << row.name;
}

class CardChange : public testing::TestWithParam<Case>
{
};

TEST_P(CardChange, TellsItsViewsOnlyWhatTheyShowChanged)
{
    const Case &param = GetParam();
    StoreFixture fixture;
    fixture.setSmokes({param.smoke});
    // The cook is in the store before the card gets its smoke, and the spies are made after both,
    // so signals sent while the card first fills itself are not counted.
    fixture.setCook(recordedCook(param.smoke.id, {150, 151, 152}));
    SmokeCardModel card;
    card.setStore(fixture.store.get());
    card.setSmoke(cinderly::SmokeValue(fixture.store->smokes().value(param.smoke.id)));
    const QString status = card.status();

    QSignalSpy changed(&card, &SmokeCardModel::changed);
    QSignalSpy progressed(&card, &SmokeCardModel::progressed);
    param.change(fixture);
    EXPECT_EQ(changed.count(), param.changed);
    EXPECT_EQ(progressed.count(), param.progressed);
    EXPECT_EQ(card.status(), status);
}

const SmokeSpec planned{u"plan"_s, u"Sunday ribs"_s, SmokeStatus::planned, 30, {u"pork-ribs"_s}};
// The id is repeated as a literal in the lambdas of the suite below. The two must agree: "run"
// gives the cook id "cook-run", and another spelling would hand the store a cook under a different
// id.
const SmokeSpec recording{u"run"_s, u"Brisket now"_s, SmokeStatus::active, -2, {u"brisket"_s}, std::nullopt, false, true};
const SmokeSpec finished{u"june"_s, u"June chicken"_s, SmokeStatus::done, -48, {u"whole-chicken"_s}, 4, true};

void tick(StoreFixture &fixture)
{
    fixture.store->setNow(fixture.store->now() + 10s);
}

INSTANTIATE_TEST_SUITE_P(
    SmokeCard, CardChange,
    testing::Values(
        Case{"PlannedAtATick", planned, tick, 0, 0},
        Case{"FinishedWhenItsCookChangesWhatItDoesNotShow", finished,
             [](StoreFixture &fixture) {
                 // The same three probe values as the cook already in the store, so the notes are
                 // the one difference.
                 Cook cook = recordedCook(u"june"_s, {150, 151, 152});
                 cook.notes = u"Moved to the top rack"_s;
                 fixture.setCook(cook);
             },
             0, 0},
        Case{"FinishedWhenItsCookGainsReadings", finished,
             [](StoreFixture &fixture) { fixture.setCook(recordedCook(u"june"_s, {150, 151, 152, 170, 190})); }, 1, 0},
        Case{"InProgressWhenAnotherSmokerAlarms", recording,
             [](StoreFixture &fixture) { fixture.store->setAlerts({alertOn(u"smoker-2"_s)}); }, 0, 0},
        Case{"InProgressWhenItsSmokerAlarms", recording,
             [](StoreFixture &fixture) { fixture.store->setAlerts({alertOn(u"smoker-1"_s)}); }, 1, 0},
        Case{"InProgressAtANewReading", recording,
             [](StoreFixture &fixture) { fixture.setCook(recordedCook(u"run"_s, {150, 151, 152, 160})); }, 0, 1},
        Case{"InProgressAtATick", recording, tick, 0, 1}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(SmokeCard, AChangeOfUnitRewritesTheReadingOnce)
{
    StoreFixture fixture;
    fixture.setSmokes({recording});
    fixture.setCook(recordedCook(u"run"_s, {150, 151, 152}));
    SmokeCardModel card;
    card.setStore(fixture.store.get());
    card.setSmoke(cinderly::SmokeValue(fixture.store->smokes().value(u"run"_s)));
    const QString fahrenheit = card.readingText();

    QSignalSpy progressed(&card, &SmokeCardModel::progressed);
    // One step of the unit may alter several texts but must be announced once. The spy is made
    // after the first fill, so the count is that of this call alone.
    card.setUnit(u"C"_s);
    EXPECT_EQ(progressed.count(), 1);
    EXPECT_NE(card.readingText(), fahrenheit);
}

} // namespace
} // namespace librarytest
