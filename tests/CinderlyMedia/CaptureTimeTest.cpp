/*
 * Checks how a capture time is worked out from the EXIF date and offset, with one parameterised
 * test over a table of rows. Each row is read with New York as the zone and compared as a UTC
 * instant, or expected to give no time.
 */
#include "CinderlyMedia/ExifCaptureFields.h"
#include "CinderlyMedia/PhotoPreparer.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qtimezone.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using cinderly::media::ExifCaptureFields;
using cinderly::media::PhotoPreparer;

struct CaptureCase
{
    std::string name;
    // An absent field is nullopt, which is a different input from a field that is present but
    // empty.
    std::optional<QByteArray> date;
    std::optional<QByteArray> offset;
    // The expected instant in UTC ("yyyy-MM-ddTHH:mm:ss"), or empty for none.
    const char *utc;
};

class CaptureTime : public ::testing::TestWithParam<CaptureCase>
{
};

// New York in May is four hours behind UTC.
TEST_P(CaptureTime, ReadsTheDateWithItsOffsetOrInTheGivenZone)
{
    const CaptureCase &row = GetParam();
    const auto time = PhotoPreparer::captureTime(ExifCaptureFields{row.date, row.offset}, QTimeZone("America/New_York"));
    if (std::string(row.utc).empty()) {
        EXPECT_FALSE(time);
        return;
    }
    ASSERT_TRUE(time);
    // Goes through milliseconds since the epoch so that Qt can print the instant. Its ISO form for
    // UTC ends in Z, which the rows leave out.
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(time->time_since_epoch()).count();
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC).toString(Qt::ISODate).toStdString(), std::string(row.utc) + "Z");
}

// 12:30 at +02:00 is 10:30 UTC, and at -07:30 it is 20:00. Without a usable offset the zone
// decides, by the season: 08:00 in January is 13:00 UTC, five hours on.
INSTANTIATE_TEST_SUITE_P(Table, CaptureTime, ::testing::Values(
    CaptureCase{"offsetDecidesWhateverTheZone", "2024:05:01 12:30:00", "+02:00", "2024-05-01T10:30:00"},
    CaptureCase{"negativeOffset", "2024:05:01 12:30:00", "-07:30", "2024-05-01T20:00:00"},
    CaptureCase{"noOffsetReadsInTheZone", "2024:05:01 12:30:00", std::nullopt, "2024-05-01T16:30:00"},
    CaptureCase{"emptyOffsetReadsInTheZone", "2024:05:01 12:30:00", "", "2024-05-01T16:30:00"},
    CaptureCase{"malformedOffsetReadsInTheZone", "2024:05:01 12:30:00", "+2", "2024-05-01T16:30:00"},
    CaptureCase{"winterInTheZone", "2024:01:15 08:00:00", std::nullopt, "2024-01-15T13:00:00"},
    CaptureCase{"isoDashes", "2024-05-01 12:30:00", "+02:00", ""},
    CaptureCase{"dateAlone", "2024:05:01", std::nullopt, ""},
    CaptureCase{"noSuchDay", "2024:02:30 12:00:00", std::nullopt, ""},
    CaptureCase{"noSuchHour", "2024:05:01 24:00:00", "+00:00", ""},
    CaptureCase{"blankDate", "    :  :     :  :  ", std::nullopt, ""},
    CaptureCase{"trailingText", "2024:05:01 12:30:00x", std::nullopt, ""},
    CaptureCase{"noDate", std::nullopt, "+02:00", ""}),
    [](const ::testing::TestParamInfo<CaptureCase> &info) { return info.param.name; });

} // namespace
