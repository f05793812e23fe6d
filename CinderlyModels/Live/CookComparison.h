/*
 * Describes the answer to a cook comparison: the alignment and unit shared by the whole answer,
 * and one series for each cook. Every series carries its own anchor time, and the positions inside
 * it are offsets from that anchor, which lets cooks from different days share an axis. The enums
 * decode through lenient string tables, and the described member lists feed the record hash.
 */
#pragma once

#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Live/MarkSource.h"
#include "CinderlyModels/Live/ReadingSeries.h"
#include "CinderlyModels/Smokers/TemperatureUnit.h"
#include "CinderlyModels/Smokes/Mark.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <vector>

namespace cinderly::models {

// Two to four cooks laid over one time axis. Each cook's points, marks and gaps are placed in
// milliseconds from its own anchor.
struct CompareResponse
{
    enum class Alignment { onSmoker, start, unrecognized };

    struct CookSeries
    {
        // Kept for each cook beside the overall alignment, so cooks in one answer can differ in
        // what their anchor was taken from.
        enum class AnchorSource { onSmokerMark, start, unrecognized };

        struct Mark
        {
            // Signed, since a mark may precede the anchor: with anchorAt at 10:00:00, 90000 means
            // 10:01:30 and -60000 means 09:59:00.
            std::int64_t offsetMs = 0;
            MarkKind kind;
            QString text;
            MarkSource source = MarkSource::unrecognized;
            bool operator==(const Mark &) const = default;
        };
        // Unlike a gap of a reading series, always closed.
        struct GapOffset
        {
            std::int64_t fromOffsetMs = 0;
            std::int64_t toOffsetMs = 0;
            bool operator==(const GapOffset &) const = default;
        };

        QString cookId;
        QString title;
        Timestamp startedAt;
        // The zero of this cook's axis. Adding an offset to it gives back the absolute time.
        Timestamp anchorAt;
        AnchorSource anchorSource = AnchorSource::unrecognized;
        std::vector<QString> channels;
        std::int64_t resolutionMs = 0;
        // Here each point's `t` is an offset from anchorAt, whereas a reading series uses the same
        // type with plain times; the two must not be mixed without converting.
        std::vector<SeriesPoint> points;
        std::vector<Mark> marks;
        std::vector<GapOffset> gaps;

        // Returns a reference into this object, so it must not outlive the series.
        const QString &id() const { return cookId; }

        bool operator==(const CookSeries &) const = default;
    };

    // Starts as unrecognized, so a default-built response does not claim an alignment.
    Alignment align = Alignment::unrecognized;
    TemperatureUnit unit = TemperatureUnit::fahrenheit;
    std::vector<CookSeries> cooks;

    bool operator==(const CompareResponse &) const = default;
};

// The argument's value is never used; its type alone selects the table. An unknown string reads as
// the first argument, unrecognized.
constexpr auto jsonRawValues(CompareResponse::Alignment)
{
    using enum CompareResponse::Alignment;
    return platform::json::lenientRawValues<CompareResponse::Alignment>(unrecognized, {
        {onSmoker, "on-smoker"}, {start, "start"}, {unrecognized, "unrecognized"}});
}

// A table of its own is needed because the strings differ: the mark is "on-smoker-mark" here but
// "on-smoker" in Alignment, and only "start" is shared.
constexpr auto jsonRawValues(CompareResponse::CookSeries::AnchorSource)
{
    using enum CompareResponse::CookSeries::AnchorSource;
    return platform::json::lenientRawValues<CompareResponse::CookSeries::AnchorSource>(unrecognized, {
        {onSmokerMark, "on-smoker-mark"}, {start, "start"}, {unrecognized, "unrecognized"}});
}

// A member left out of these lists would still be compared by operator== but would not reach the
// hash.
BOOST_DESCRIBE_STRUCT(CompareResponse::CookSeries::Mark, (), (offsetMs, kind, text, source))
BOOST_DESCRIBE_STRUCT(CompareResponse::CookSeries::GapOffset, (), (fromOffsetMs, toOffsetMs))
BOOST_DESCRIBE_STRUCT(CompareResponse::CookSeries, (), (cookId, title, startedAt, anchorAt, anchorSource, channels,
                                                        resolutionMs, points, marks, gaps))
BOOST_DESCRIBE_STRUCT(CompareResponse, (), (align, unit, cooks))

} // namespace cinderly::models

// Compiled once, in CookComparison.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CompareResponse::CookSeries::Mark);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CompareResponse::CookSeries::GapOffset);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CompareResponse::CookSeries);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CompareResponse);
