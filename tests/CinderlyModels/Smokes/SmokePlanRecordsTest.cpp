// Devices, phases and schedules, foods and journal entries of a smoke.

#include "CinderlyModels/Smokes/SmokeDevice.h"
#include "CinderlyModels/Smokes/SmokeEntry.h"
#include "CinderlyModels/Smokes/SmokeFood.h"
#include "CinderlyModels/Smokes/SmokePhase.h"
#include "CinderlyModels/RoundTrip.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace Qt::StringLiterals;
using namespace cinderly::models;
using roundtrip::object;

namespace {

// Holds no state, which is required, so a case adds it with a leading comma; used bare, the keys
// give the failure for a missing state.
const QByteArray deviceKeys = R"("id":"d","position":0,"kind":"smoker","name":"Pit","kindLabel":"Smoker")";

TEST(SmokeDevices, roundTripAndTellRecordingByStateAlone)
{
    // An unknown state and an unknown issue are treated differently: paused becomes unrecognized
    // and its text is lost, while firmware_too_old is kept word for word. An optional key given as
    // null is dropped on writing.
    roundtrip::check<SmokeDevice>({
        {"optional keys absent or null", object(deviceKeys + R"(,"state":"scheduled","issue":null,"cookId":null)").c_str(),
         R"({"id":"d","kind":"smoker","kindLabel":"Smoker","name":"Pit","position":0,"state":"scheduled"})"},
        {"unknown state and issue", object(deviceKeys + R"(,"state":"paused","issue":"firmware_too_old")").c_str(),
         R"({"id":"d","issue":"firmware_too_old","kind":"smoker","kindLabel":"Smoker","name":"Pit","position":0,"state":"unrecognized"})"},
        {"kind label missing", R"({"id":"d","position":0,"kind":"smoker","name":"Pit","state":"recording"})", nullptr, "kindLabel"},
        {"state missing", object(deviceKeys).c_str(), nullptr, "state"},
    });
    struct Case { const char *members; bool recording; };
    // The state decides and the times don't: recording counts even with a stoppedAt, and stopped
    // doesn't although there is a startedAt and no stoppedAt. The unknown state warming decodes to
    // unrecognized and counts as not recording.
    const Case cases[] = {
        {R"(,"state":"recording","startedAt":1,"stoppedAt":2)", true},
        {R"(,"state":"stopped","startedAt":1)", false},
        {R"(,"state":"failed")", false},
        {R"(,"state":"scheduled")", false},
        {R"(,"state":"warming")", false},
    };
    for (const Case &c : cases) {
        // Kept in a variable because the QByteArrayView below doesn't own its bytes; the string
        // must outlive the decode call.
        const std::string json = object(deviceKeys + c.members);
        EXPECT_EQ(CinderlyJSON::decode<SmokeDevice>(QByteArrayView(json.data(), qsizetype(json.size()))).isRecording(), c.recording) << c.members;
    }
}

TEST(SmokeDevices, requestsWriteOnlyWhatTheyCarry)
{
    EXPECT_EQ(CinderlyJSON::encode(AddSmokeDeviceRequest{DeviceKind::smoker, std::nullopt, std::nullopt, std::nullopt}),
              QByteArray(R"({"kind":"smoker"})"));
    EXPECT_EQ(CinderlyJSON::encode(SmokeDeviceInput{DeviceKind::smoker, u"s1"_s, std::nullopt, std::nullopt}),
              QByteArray(R"({"kind":"smoker","smokerId":"s1"})"));
    roundtrip::check<UpdateSmokeDeviceRequest>({
        {"stop phase cleared", R"({"stopPhaseId":null})", R"({"stopPhaseId":null})"},
        {"no change", "{}", "{}"},
        {"start moved, stop cleared", R"({"startPhaseId":"p2","stopPhaseId":null})", R"({"startPhaseId":"p2","stopPhaseId":null})"},
    });
    // A phase index of 0 is a real value and must not be dropped as if it were unset.
    roundtrip::check<SmokeDeviceInput>({
        {"phase indexes", R"({"kind":"probe","startPhaseIndex":0,"stopPhaseIndex":2})", R"({"kind":"probe","startPhaseIndex":0,"stopPhaseIndex":2})"},
        {"kind missing", R"({"smokerId":"s"})", nullptr, "kind"},
    });
}

TEST(SmokePhases, phaseInputsTellNoStartFromNotStarted)
{
    // A null start and an absent one are kept apart in reading and in writing. An unknown kind
    // reads as unrecognized, so the text cold-smoke isn't written back. Planned times are whole
    // milliseconds: 1.5 fails instead of being rounded.
    roundtrip::check<PhaseInput>({
        {"start null", R"({"kind":"smoke","plannedMs":1000,"startedAt":null})", R"({"kind":"smoke","plannedMs":1000,"startedAt":null})"},
        {"start absent", R"({"kind":"smoke","plannedMs":1000})", R"({"kind":"smoke","plannedMs":1000})"},
        {"kept phase started", R"({"id":"p","kind":"rest","name":"Rest","plannedMs":5,"startedAt":9})",
         R"({"id":"p","kind":"rest","name":"Rest","plannedMs":5,"startedAt":9})"},
        {"unknown kind", R"({"kind":"cold-smoke","plannedMs":1})", R"({"kind":"unrecognized","plannedMs":1})"},
        {"duration with a fraction", R"({"kind":"rest","plannedMs":1.5})", nullptr, "plannedMs"},
    });
    const PhaseInput notStarted = CinderlyJSON::decode<PhaseInput>(R"({"kind":"smoke","plannedMs":1,"startedAt":null})");
    const PhaseInput noStartGiven = CinderlyJSON::decode<PhaseInput>(R"({"kind":"smoke","plannedMs":1})");
    // The two inputs differ as values, yet startedAtValue() folds both into nothing. Code that has
    // to know whether the start was null or absent can't learn it from that method.
    EXPECT_NE(notStarted, noStartGiven);
    EXPECT_EQ(notStarted.startedAtValue(), std::nullopt);
    EXPECT_EQ(noStartGiven.startedAtValue(), std::nullopt);
    EXPECT_EQ(CinderlyJSON::decode<PhaseInput>(R"({"kind":"smoke","plannedMs":1,"startedAt":9})").startedAtValue(), Timestamp{9});

    // 10800000 ms is three hours. A phase that hasn't started has no start key, in the input or
    // the output.
    roundtrip::check<SmokePhase>({
        {"not started", R"({"id":"p","position":1,"kind":"tenderize","name":"Wrap","plannedMs":10800000})",
         R"({"id":"p","kind":"tenderize","name":"Wrap","plannedMs":10800000,"position":1})"},
        {"name missing", R"({"id":"p","position":1,"kind":"rest","plannedMs":1})", nullptr, "name"},
    });
}

TEST(SmokeSchedules, needTheirProjectionAndFindPhasesExactly)
{
    const QByteArray phase = R"({"phaseId":"p1","status":"active","plannedStartAt":1,"plannedEndAt":2,"copyMs":3})";
    const QByteArray base = R"("computedAt":1,"plannedStartAt":1,"plannedEndAt":9,"plannedMs":8)";
    // Even a phase that is done needs its copyMs; no default stands in for it.
    roundtrip::check<PhaseSchedule>({
        {"optional times absent", phase.constData(), R"({"copyMs":3,"phaseId":"p1","plannedEndAt":2,"plannedStartAt":1,"status":"active"})"},
        {"copy duration missing", R"({"phaseId":"p1","status":"done","plannedStartAt":1,"plannedEndAt":2})", nullptr, "copyMs"},
    });
    // An empty list of phases is fine, but projectedEndAt must be there, with no fallback to
    // plannedEndAt. An error inside the list carries the index, as in phases[0].status.
    roundtrip::check<SmokeSchedule>({
        {"empty phases", object(base + R"(,"projectedEndAt":9,"phases":[])").c_str(),
         R"({"computedAt":1,"phases":[],"plannedEndAt":9,"plannedMs":8,"plannedStartAt":1,"projectedEndAt":9})"},
        {"projection missing", object(base + R"(,"phases":[])").c_str(), nullptr, "projectedEndAt"},
        {"bad phase", object(base + R"(,"projectedEndAt":9,"phases":[{"phaseId":"p"}])").c_str(), nullptr, "phases[0].status"},
    });

    // Both phases have the id p1 and differ in copyMs, 3 and 4. The lookup returns the first
    // match, so 3 is expected below.
    const std::string json = object(base + R"(,"projectedEndAt":9,"phases":[)" + phase + "," +
                                    QByteArray(phase).replace("\"copyMs\":3", "\"copyMs\":4") + "]");
    const SmokeSchedule schedule = CinderlyJSON::decode<SmokeSchedule>(QByteArrayView(json.data(), qsizetype(json.size())));
    // Must hold before the next line dereferences the pointer, which is null when no id matches,
    // as for P1 and for a schedule without phases.
    ASSERT_NE(schedule.phase(u"p1"), nullptr);
    EXPECT_EQ(schedule.phase(u"p1")->copyMs, 3);
    EXPECT_EQ(schedule.phase(u"P1"), nullptr);
    EXPECT_EQ(SmokeSchedule{}.phase(u"p1"), nullptr);
}

TEST(SmokeFoods, newFoodsWriteAMissingWeightAsNull)
{
    // Weight is the exception among the optional fields: when unset it is still written as null,
    // while the others leave no key.
    EXPECT_EQ(CinderlyJSON::encode(SmokeFoodInput{u"brisket"_s, std::nullopt, std::nullopt, std::nullopt, std::nullopt}),
              QByteArray(R"({"foodType":"brisket","weight":null})"));
    roundtrip::check<SmokeFoodInput>({
        {"weight given", R"({"foodType":"brisket","weight":{"value":1.5,"unit":"kg"},"label":null})",
         R"({"foodType":"brisket","weight":{"unit":"kg","value":1.5}})"},
        {"weight null", R"({"foodType":"b","weight":null,"notes":"n"})", R"({"foodType":"b","notes":"n","weight":null})"},
        {"food type missing", R"({"weight":null})", nullptr, "foodType"},
    });
    // An update must tell a weight that isn't mentioned from one that is removed, so here an unset
    // weight leaves no key, unlike in SmokeFoodInput.
    roundtrip::check<SmokeFoodUpdate>({
        {"weight removed", R"({"weight":null})", R"({"weight":null})"},
        {"no change", "{}", "{}"},
    });
    // This base lacks customType, label and notes, which are required even when empty; the failing
    // rows each leave out one of them. A SmokeFood without weight omits the key, where
    // SmokeFoodInput writes null.
    const QByteArray food = R"("id":"f","smokeId":"s","foodType":"b","position":0,"createdAt":1,"updatedAt":2)";
    roundtrip::check<SmokeFood>({
        {"weight null", object(food + R"(,"customType":"","label":"","notes":"","weight":null)").c_str(),
         R"({"createdAt":1,"customType":"","foodType":"b","id":"f","label":"","notes":"","position":0,"smokeId":"s","updatedAt":2})"},
        {"custom type missing", object(food + R"(,"label":"","notes":"")").c_str(), nullptr, "customType"},
        {"label missing", object(food + R"(,"customType":"","notes":"")").c_str(), nullptr, "label"},
        {"notes missing", object(food + R"(,"customType":"","label":"")").c_str(), nullptr, "notes"},
    });
}

// A complete photo but for the optional uploader. The entry cases copy it before replacing text,
// since replace changes the array in place.
const QByteArray photo = R"({"id":"ph","smokeId":"s","entryId":"e","width":4,"height":3,"thumbWidth":2,"thumbHeight":1,"bytes":9,"displayPath":"/p/d","thumbPath":"/p/t","createdAt":1})";

TEST(SmokeEntries, needTheirPhotosAndKeepUnknownPresets)
{
    const QByteArray entry = R"("id":"e","smokeId":"s","at":5,"text":"wrapped at 165","createdAt":5,"updatedAt":6)";
    // The preset is an open string, so lit-candles survives unchanged. The photos key is required
    // even when the list is empty, and the path of a broken photo has its index in the entry.
    roundtrip::check<SmokeEntry>({
        {"empty photos, unknown preset", object(entry + R"(,"photos":[],"preset":"lit-candles")").c_str(),
         R"({"at":5,"createdAt":5,"id":"e","photos":[],"preset":"lit-candles","smokeId":"s","text":"wrapped at 165","updatedAt":6})"},
        {"photos missing", object(entry).c_str(), nullptr, "photos"},
        {"photo without bytes", object(entry + R"(,"photos":[)" + QByteArray(photo).replace("\"bytes\":9,", "") + "]").c_str(),
         nullptr, "photos[0].bytes"},
        {"photo without thumbnail path", object(entry + R"(,"photos":[)" + QByteArray(photo).replace(R"("thumbPath":"/p/t",)", "") + "]").c_str(),
         nullptr, "photos[0].thumbPath"},
    });
    roundtrip::check<SmokePhoto>({
        {"uploader absent", photo.constData(),
         R"({"bytes":9,"createdAt":1,"displayPath":"/p/d","entryId":"e","height":3,"id":"ph","smokeId":"s","thumbHeight":1,"thumbPath":"/p/t","thumbWidth":2,"width":4})"},
    });

    // The quotes in the search text limit the replacement to the id value, giving a second photo
    // that differs from the first in its id alone.
    const std::string twoPhotos = object(entry + R"(,"photos":[)" + photo + "," + QByteArray(photo).replace("\"ph\"", "\"ph2\"") + "]");
    SmokeEntry forward = CinderlyJSON::decode<SmokeEntry>(QByteArrayView(twoPhotos.data(), qsizetype(twoPhotos.size())));
    SmokeEntry backward = forward;
    // The same photos in another order make a different entry, so equality must not treat them as
    // a set.
    std::swap(backward.photos[0], backward.photos[1]);
    EXPECT_NE(forward, backward);
}

TEST(SmokeEntries, requestsWriteOnlyWhatTheyCarry)
{
    roundtrip::check<CreateSmokeEntryRequest>({
        {"nothing", "{}", "{}"},
        {"only text", R"({"text":"t"})", R"({"text":"t"})"},
    });
    EXPECT_EQ(CinderlyJSON::encode(CreateSmokeEntryRequest(u"t"_s, MarkKind::note, Timestamp{1}, Timestamp{2})),
              QByteArray(R"({"at":1,"clientCreatedAt":2,"preset":"note","text":"t"})"));
    // A new note always carries both times; no form takes the entry time alone.
    EXPECT_EQ(CinderlyJSON::encode(CreateSmokeEntryRequest(std::nullopt, std::nullopt, Timestamp{5}, Timestamp{6})),
              QByteArray(R"({"at":5,"clientCreatedAt":6})"));
    // The extra parentheses keep the commas between the template arguments from splitting the
    // macro's argument.
    EXPECT_FALSE((std::is_constructible_v<CreateSmokeEntryRequest, QString, MarkKind, Timestamp>));
    // An absent preset is kept and a null one is removed, so the two must be written differently.
    roundtrip::check<UpdateSmokeEntryRequest>({
        {"preset removed", R"({"preset":null})", R"({"preset":null})"},
        {"preset kept", R"({"text":"t"})", R"({"text":"t"})"},
        {"preset set", R"({"preset":"wrapped","at":3})", R"({"at":3,"preset":"wrapped"})"},
    });
}

} // namespace
