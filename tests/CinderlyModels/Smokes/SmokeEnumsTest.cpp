/*
 * Checks how the string values of a smoke are read from JSON and written back, under three
 * policies. A lenient enum turns a string it doesn't know into unrecognized, a strict one throws,
 * and an open string type keeps the text as it came. The lenient enums share one template that
 * walks their case list, while the other two kinds are checked value by value. A JSON value that
 * isn't a string is refused under each policy.
 */
#include "CinderlyModels/Foundation/CinderlyJSON.h"
#include "CinderlyModels/Smokes/SmokeEnums.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;
using namespace cinderly::models;
using platform::json::DecodeError;

namespace {

// Every lenient enum: its cases in order, an exact match decodes, anything else is unrecognized
// and writes back as such.
template<class E>
void checkLenient(const std::vector<const char *> &rawValues)
{
    const auto cases = allCases<E>();
    // Returns from the helper on a length mismatch, since the loop below indexes rawValues by
    // case.
    ASSERT_EQ(cases.size(), rawValues.size());
    EXPECT_EQ(cases.back(), E::unrecognized);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const QByteArray json = QByteArray("\"") + rawValues[i] + "\"";
        EXPECT_EQ(CinderlyJSON::decode<E>(json), cases[i]) << rawValues[i];
        EXPECT_EQ(CinderlyJSON::encode(cases[i]), json);
    }
    // Matching is exact: another letter case, a leading space and the empty string all miss. The
    // original text is lost, so someday is written back as unrecognized.
    for (const char *unknown : {R"("Preheat")", R"("ACTIVE")", R"(" done")", R"("")", R"("someday")"}) {
        const E value = CinderlyJSON::decode<E>(QByteArrayView(unknown));
        EXPECT_EQ(value, E::unrecognized) << unknown;
        EXPECT_EQ(CinderlyJSON::encode(value), QByteArray(R"("unrecognized")"));
    }
    for (const char *notAString : {"1", "true", "null", "{}", "[]"})
        EXPECT_THROW((void)CinderlyJSON::decode<E>(QByteArrayView(notAString)), DecodeError) << notAString;
}

TEST(SmokeEnums, lenientEnumsReadUnknownStringsAsUnrecognized)
{
    checkLenient<PhaseKind>({"preheat", "smoke", "tenderize", "rest", "custom", "unrecognized"});
    checkLenient<SmokeStatus>({"planned", "active", "done", "unrecognized"});
    checkLenient<ScheduleAnchor>({"end", "start", "unrecognized"});
    checkLenient<SmokeReminders>({"all", "first", "off", "unrecognized"});
    checkLenient<PhaseStatus>({"upcoming", "active", "done", "skipped", "unrecognized"});
    checkLenient<DeviceState>({"scheduled", "recording", "stopped", "failed", "unrecognized"});
    // The fallback belongs to decoding: fromRawValue gives nothing for Preheat, although decoding
    // the same text gives unrecognized.
    EXPECT_EQ(fromRawValue<PhaseKind>(u"unrecognized"), PhaseKind::unrecognized);
    EXPECT_EQ(fromRawValue<PhaseKind>(u"Preheat"), std::nullopt);
}

TEST(SmokeEnums, photoRenditionsAreStrict)
{
    EXPECT_EQ(allCases<PhotoRendition>(), (std::array{PhotoRendition::display, PhotoRendition::thumb}));
    EXPECT_EQ(CinderlyJSON::decode<PhotoRendition>(R"("thumb")"), PhotoRendition::thumb);
    EXPECT_EQ(rawValue(PhotoRendition::display), u"display"_s);
    for (const char *text : {R"("thumbnail")", R"("Display")", R"("unrecognized")", "null"}) {
        try {
            (void)CinderlyJSON::decode<PhotoRendition>(QByteArrayView(text));
            ADD_FAILURE() << "read " << text;
        } catch (const DecodeError &error) {
            // Null has the wrong JSON type, while a string outside the two cases has the right
            // type and a bad value, so the error kinds differ. Here unrecognized is just another
            // unknown string.
            EXPECT_EQ(error.kind(), std::string_view(text) == "null" ? DecodeError::Kind::TypeMismatch
                                                                      : DecodeError::Kind::DataCorrupted) << text;
        }
    }
}

TEST(SmokeEnums, deviceKindsAndIssuesKeepAnyString)
{
    EXPECT_EQ(CinderlyJSON::decode<DeviceKind>(R"("smoker")"), DeviceKind::smoker);
    EXPECT_NE(DeviceKind(u"Smoker"_s), DeviceKind::smoker);
    EXPECT_EQ(DeviceIssue::smokerBusy.rawValue, u"smoker_busy"_s);
    EXPECT_NE(DeviceIssue(u"smoker-busy"_s), DeviceIssue::smokerBusy);
    const DeviceIssue unknown = CinderlyJSON::decode<DeviceIssue>(R"("firmware_too_old")");
    EXPECT_EQ(unknown.description(), u"firmware_too_old"_s);
    EXPECT_EQ(CinderlyJSON::encode(unknown), QByteArray(R"("firmware_too_old")"));
    // Equal text must hash equally, whether the value is built from a string or is one of the
    // named constants.
    EXPECT_EQ(qHash(DeviceIssue(u"limit_reached"_s)), qHash(DeviceIssue::limitReached));
    EXPECT_THROW((void)CinderlyJSON::decode<DeviceKind>("7"), DecodeError);
}

} // namespace
