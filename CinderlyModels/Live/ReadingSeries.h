#pragma once

#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokers/TemperatureUnit.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace cinderly::models {

// A stretch of time without readings; open while it has no end.
struct Gap
{
    enum class Reason { silence, streamContested, collectorRestart, grillOff, unrecognized };

    Timestamp from;
    std::optional<Timestamp> to;
    Reason reason = Reason::unrecognized;

    bool operator==(const Gap &) const = default;
};

constexpr auto jsonRawValues(Gap::Reason)
{
    using enum Gap::Reason;
    return platform::json::lenientRawValues<Gap::Reason>(unrecognized, {
        {silence, "silence"}, {streamContested, "stream-contested"}, {collectorRestart, "collector-restart"},
        {grillOff, "grill-off"}, {unrecognized, "unrecognized"}});
}

// One point of a series. `t` is plain milliseconds, not a Timestamp: a comparison uses it for
// offsets, and a fraction is refused rather than rounded.
struct SeriesPoint
{
    std::int64_t t = 0;
    std::int64_t n = 0;
    std::optional<double> grill;
    std::optional<double> setpoint;
    // One position per probe channel, null where that channel has no value.
    std::vector<std::optional<double>> probes;
    std::optional<bool> power;

    bool operator==(const SeriesPoint &) const = default;
};

// One page of a cook's reading history.
struct ReadingSeries
{
    enum class Source { hot, archive, series, unrecognized };

    QString cookId;
    Timestamp from;
    Timestamp to;
    std::int64_t resolutionMs = 0;
    std::optional<TemperatureUnit> unit;
    std::vector<QString> channels;
    std::vector<SeriesPoint> points;
    std::vector<Gap> gaps;
    // Where the next page starts; absent on the last page.
    std::optional<Timestamp> nextFrom;
    Source source = Source::unrecognized;

    // The channels without "pit": the i-th names the i-th value of every point's probes.
    std::vector<QString> probeChannels() const;

    bool operator==(const ReadingSeries &) const = default;
};

constexpr auto jsonRawValues(ReadingSeries::Source)
{
    using enum ReadingSeries::Source;
    return platform::json::lenientRawValues<ReadingSeries::Source>(unrecognized, {
        {hot, "hot"}, {archive, "archive"}, {series, "series"}, {unrecognized, "unrecognized"}});
}

// The "resolution" query value of the readings call; never coded as JSON.
enum class ReadingResolution { auto_, raw, seconds15, seconds30, minute1, minutes2, minutes5, minutes10 };

constexpr auto jsonRawValues(ReadingResolution)
{
    using enum ReadingResolution;
    return platform::json::rawValues<ReadingResolution>({
        {auto_, "auto"}, {raw, "raw"}, {seconds15, "15s"}, {seconds30, "30s"}, {minute1, "1m"}, {minutes2, "2m"},
        {minutes5, "5m"}, {minutes10, "10m"}});
}

BOOST_DESCRIBE_STRUCT(Gap, (), (from, to, reason))
BOOST_DESCRIBE_STRUCT(SeriesPoint, (), (t, n, grill, setpoint, probes, power))
BOOST_DESCRIBE_STRUCT(ReadingSeries, (), (cookId, from, to, resolutionMs, unit, channels, points, gaps, nextFrom, source))

// How a series' text is decoded (the codec's decode, and so CinderlyJSON::decode, calls it). A whole
// cook's history can be tens of megabytes: its points are read `pieceBytes` of text at a time,
// straight into the points, so the parser never holds the whole text. Decodes exactly as the plain
// coders do, errors included; a shorter text, or one of another shape, is decoded whole by them.
ReadingSeries decodeReadingSeries(QByteArrayView json, std::size_t readableAfterEnd, std::size_t pieceBytes);

inline constexpr std::size_t readingSeriesPieceBytes = 1024 * 1024;

} // namespace cinderly::models

// A series' text goes to decodeReadingSeries. Declared with the record, so that every decode of
// one sees it.
namespace platform::json {
template<>
cinderly::models::ReadingSeries decode<cinderly::models::ReadingSeries>(QByteArrayView json);
template<>
cinderly::models::ReadingSeries decode<cinderly::models::ReadingSeries, QByteArray>(const QByteArray &json);
} // namespace platform::json

// Compiled once, in ReadingSeries.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::Gap);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SeriesPoint);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::ReadingSeries);
