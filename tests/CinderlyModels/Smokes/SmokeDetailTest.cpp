// The smoke, its detail in the flat form, and the export document that carries one.

#include "CinderlyModels/Smokes/PhotoLimits.h"
#include "CinderlyModels/Smokes/Smoke.h"
#include "CinderlyModels/Smokes/SmokeExport.h"
#include "CinderlyModels/RoundTrip.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cinderly::models;
using platform::json::DecodeError;
using roundtrip::object;

namespace {

// The required keys of a smoke, and of a detail beside them.
const QByteArray smokeKeys =
    R"("id":"s1","ownerAccountId":"a","title":"Brisket","notes":"","status":"active","headline":"h","foodTypes":["brisket"],"timeZone":"America/Chicago","anchor":"end","anchorAt":100,"reminders":"all","devices":[],"photoCount":0,"entryCount":0,"canEdit":true,"canDelete":false,"createdAt":1,"updatedAt":2)";
// Neither key list has outer braces, so a test can join them with a comma or put one inside
// another object. Tests drop or change a key by replacing its exact text, and a replacement that
// finds nothing leaves the list as it was, so the spelling here and in those calls must stay in
// step.
const QByteArray detailKeys =
    R"("foods":[],"phases":[],"schedule":{"computedAt":1,"plannedStartAt":1,"plannedEndAt":9,"plannedMs":8,"projectedEndAt":9,"phases":[]},"entries":[],"cookMarks":[],"cooks":[],"copyPlan":[])";
// The keys stand in alphabetical order, in the schedule too, whatever order the input had. The
// source is written as null, while an absent rating, sourceSmokeId or cover leaves no key at all.
const char *writtenDetail =
    R"({"anchor":"end","anchorAt":100,"canDelete":false,"canEdit":true,"cookMarks":[],"cooks":[],"copyPlan":[],"createdAt":1,"devices":[],"entries":[],"entryCount":0,"foodTypes":["brisket"],"foods":[],"headline":"h","id":"s1","notes":"","ownerAccountId":"a","phases":[],"photoCount":0,"reminders":"all","schedule":{"computedAt":1,"phases":[],"plannedEndAt":9,"plannedMs":8,"plannedStartAt":1,"projectedEndAt":9},"source":null,"status":"active","timeZone":"America/Chicago","title":"Brisket","updatedAt":2})";

SmokeDetail decodeDetail(const QByteArray &json)
{
    return CinderlyJSON::decode<SmokeDetail>(json);
}

TEST(SmokeDetail, carriesTheSmokeFlatAndAlwaysWritesItsSource)
{
    // The id must come from the flat key and not from the nested smoke object, so s1 is expected
    // and not other. Keys the detail doesn't know, such as extra, are ignored.
    const SmokeDetail detail = decodeDetail(QByteArray::fromStdString(object(smokeKeys + "," + detailKeys + R"(,"smoke":{"id":"other"},"extra":1)")));
    EXPECT_EQ(detail.smoke.id, u"s1"_s);
    EXPECT_EQ(detail.id(), u"s1"_s);
    EXPECT_EQ(detail->timeZone, u"America/Chicago"_s);
    EXPECT_EQ(detail.smoke.rating, std::nullopt);
    EXPECT_EQ(detail.source, std::nullopt);
    EXPECT_EQ(CinderlyJSON::encode(detail).toStdString(), writtenDetail);

    const QByteArray withSource = QByteArray::fromStdString(object(smokeKeys + R"(,"rating":4,"sourceSmokeId":"s0","cover":{"photoId":"p","thumbPath":"/t","thumbWidth":2,"thumbHeight":1},)" +
                                         detailKeys + R"(,"source":{"id":"s0","title":"Last time","startAt":50})"));
    const SmokeDetail copied = decodeDetail(withSource);
    EXPECT_EQ(copied.source, (SmokeSource{u"s0"_s, u"Last time"_s, Timestamp{50}}));
    EXPECT_EQ(copied->cover->photoId, u"p"_s);
    EXPECT_EQ(decodeDetail(CinderlyJSON::encode(copied)), copied);

    SmokeDetail later = detail;
    // The change is made inside the held smoke, so equality and the hash both have to take in the
    // smoke's own fields and not just those of the detail.
    later.smoke.updatedAt = Timestamp{3};
    EXPECT_NE(later, detail);
    EXPECT_NE(qHash(later), qHash(detail));
}

TEST(SmokeDetail, failsWholeAndAppliesNoDefaults)
{
    QByteArray withoutFoods = detailKeys;
    // The trailing comma goes too, so what is left is still valid JSON and the failure is about
    // the missing key, not the syntax.
    withoutFoods.replace(R"("foods":[],)", "");
    QByteArray withoutTitle = smokeKeys;
    withoutTitle.replace(R"("title":"Brisket",)", "");
    // A row holds a name, the input and the expected output, or nullptr and the path of the key at
    // which decoding fails. With foods and title both missing the path is title, so the smoke's
    // keys are read before the detail's own. The c_str() pointers refer to temporaries that live
    // until this whole statement ends; a table kept in a variable first could hold dangling
    // pointers.
    roundtrip::check<SmokeDetail>({
        {"source null", object(smokeKeys + "," + detailKeys + R"(,"source":null)").c_str(), writtenDetail},
        {"unknown status", object(QByteArray(smokeKeys).replace(R"("active")", R"("paused")") + "," + detailKeys).c_str(),
         QByteArray(writtenDetail).replace(R"("active")", R"("unrecognized")").constData()},
        {"smoke nested instead of flat", object(R"("smoke":{)" + smokeKeys + "}," + detailKeys).c_str(), nullptr, "id"},
        {"foods missing", object(smokeKeys + "," + withoutFoods).c_str(), nullptr, "foods"},
        {"smoke key missing is reported before the detail's", object(withoutTitle + "," + withoutFoods).c_str(), nullptr, "title"},
        {"copy plan null", object(smokeKeys + "," + QByteArray(detailKeys).replace(R"("copyPlan":[])", R"("copyPlan":null)")).c_str(),
         nullptr, "copyPlan"},
        {"bad device", object(QByteArray(smokeKeys).replace(R"("devices":[])", R"("devices":[{"id":"d"}])") + "," + detailKeys).c_str(),
         nullptr, "devices[0].position"},
        {"bad cook row", object(smokeKeys + "," + QByteArray(detailKeys).replace(R"("cooks":[])", R"("cooks":[{"id":"k"}])")).c_str(),
         nullptr, "cooks[0].smokerId"},
    });
}

SmokeDevice device(const QString &id, const QString &kind)
{
    // The values are matched to fields by position, so a field added or moved in SmokeDevice
    // shifts them. Just the id and kind differ between the devices built here.
    return SmokeDevice{id, 0, DeviceKind(kind), u"n"_s, u"l"_s, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                       DeviceState::scheduled, std::nullopt, std::nullopt, std::nullopt};
}

TEST(SmokeDetail, findsTheSmokerDeviceAndGathersAllPhotos)
{
    Smoke smoke;
    EXPECT_EQ(smoke.smokerDevice(), nullptr);
    // d1 is a probe and d2 is spelled with a capital, which doesn't match, so d3 is the first
    // exact smoker and wins over d4. With no match the result is null, as for the empty smoke
    // above.
    smoke.devices = {device(u"d1"_s, u"probe"_s), device(u"d2"_s, u"Smoker"_s), device(u"d3"_s, u"smoker"_s), device(u"d4"_s, u"smoker"_s)};
    ASSERT_NE(smoke.smokerDevice(), nullptr);
    EXPECT_EQ(smoke.smokerDevice()->id, u"d3"_s);

    const auto photo = [](const QString &id) {
        SmokePhoto p;
        p.id = id;
        return p;
    };
    SmokeDetail detail;
    // The middle entry stays without photos and adds nothing to the result. Photos come out in
    // entry order, then in their order within the entry, giving a, b, c.
    detail.entries.resize(3);
    detail.entries[0].photos = {photo(u"a"_s), photo(u"b"_s)};
    detail.entries[2].photos = {photo(u"c"_s)};
    std::vector<QString> ids;
    for (const SmokePhoto &p : detail.allPhotos())
        ids.push_back(p.id);
    EXPECT_EQ(ids, (std::vector<QString>{u"a"_s, u"b"_s, u"c"_s}));
}

TEST(SmokeExport, nestsTheFlatDetailUnderSmoke)
{
    const QByteArray detail = QByteArray::fromStdString(object(smokeKeys + "," + detailKeys));
    // The photo files are keyed, and p2 before p1 in the input is written as p1, p2. The key also
    // shows up in an error path, as in photoFiles.p1.thumb. An empty object is accepted, null is
    // not. With a second smoke level there is no id directly under smoke, so decoding stops at
    // smoke.id.
    roundtrip::check<SmokeExport>({
        {"no photos", (R"({"format":"cinderly-smoke-1","exportedAt":7,"photoFiles":{},"smoke":)" + detail + "}").constData(),
         (QByteArray(R"({"exportedAt":7,"format":"cinderly-smoke-1","photoFiles":{},"smoke":)") + writtenDetail + "}").constData()},
        {"photo files", (R"({"format":"f","exportedAt":7,"photoFiles":{"p2":{"display":"p2.jpg","thumb":"p2-t.jpg"},"p1":{"display":"p1.jpg","thumb":"p1-t.jpg"}},"smoke":)" + detail + "}").constData(),
         (QByteArray(R"({"exportedAt":7,"format":"f","photoFiles":{"p1":{"display":"p1.jpg","thumb":"p1-t.jpg"},"p2":{"display":"p2.jpg","thumb":"p2-t.jpg"}},"smoke":)") + writtenDetail + "}").constData()},
        {"detail nested once more", (R"({"format":"f","exportedAt":7,"photoFiles":{},"smoke":{"smoke":)" + detail + "}}").constData(),
         nullptr, "smoke.id"},
        {"thumbnail file missing", (R"({"format":"f","exportedAt":7,"photoFiles":{"p1":{"display":"d"}},"smoke":)" + detail + "}").constData(),
         nullptr, "photoFiles.p1.thumb"},
        {"photo files null", (R"({"format":"f","exportedAt":7,"photoFiles":null,"smoke":)" + detail + "}").constData(),
         nullptr, "photoFiles"},
    });

    const auto exported = [&](const char *thumb) {
        return CinderlyJSON::decode<SmokeExport>(R"({"format":"f","exportedAt":7,"photoFiles":{"p":{"display":"d","thumb":")" +
                                                 QByteArray(thumb) + R"("}},"smoke":)" + detail + "}");
    };
    EXPECT_NE(exported("t1"), exported("t2"));
}

TEST(PhotoLimits, keepsLargeByteCountsAndNeedsEveryKey)
{
    // 5000000000 is more than 4294967295, the largest unsigned 32-bit value, so the byte counts
    // need a wider type. The first row also has a count of 12 over a maxCount of 10: decoding
    // takes the numbers as given and doesn't hold one against the other.
    roundtrip::check<PhotoLimits>({
        {"beyond 32 bits", R"({"count":12,"bytes":5000000000,"maxCount":10,"maxBytes":10737418240,"perSmoke":40,"perEntry":6})",
         R"({"bytes":5000000000,"count":12,"maxBytes":10737418240,"maxCount":10,"perEntry":6,"perSmoke":40})"},
        {"per entry missing", R"({"count":1,"bytes":1,"maxCount":1,"maxBytes":1,"perSmoke":1})", nullptr, "perEntry"},
        {"count null", R"({"count":null,"bytes":1,"maxCount":1,"maxBytes":1,"perSmoke":1,"perEntry":1})", nullptr, "count"},
    });
}

} // namespace
