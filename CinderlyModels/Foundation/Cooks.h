/*
 * Holds the data records for starting, changing, extending and reading a cook, with the tables and
 * member lists that tie them to JSON. Cook is the central record, and CookDetail wraps one
 * together with its food items, marks and summary. Enums map to text through jsonRawValues
 * overloads, structs are described member by member near the end, and Cooks.cpp instantiates the
 * coders. Nothing here validates a value, so ranges and consistency between fields are up to
 * whoever fills a record.
 */
#pragma once

#include "CinderlyModels/Foundation/Nullable.h"
#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokers/TemperatureUnit.h"
#include "CinderlyModels/Smokes/FoodItem.h"
#include "CinderlyModels/Smokes/Mark.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <array>
#include <optional>
#include <vector>

namespace cinderly::models {

enum class CookState { waiting, live, stale, offline, stopped, unrecognized };
enum class StreamState { held, reclaiming, contested, unrecognized };
enum class CookStopReason { person, autoStop, smartStop, smokerRemoved, accountDeleted, unrecognized };

// The unnamed argument only selects the overload by type. A text outside the table decodes to
// unrecognized, so a new state from the service does not fail the whole record.
constexpr auto jsonRawValues(CookState)
{
    using enum CookState;
    return platform::json::lenientRawValues<CookState>(unrecognized, {
        {waiting, "waiting"}, {live, "live"}, {stale, "stale"}, {offline, "offline"}, {stopped, "stopped"},
        {unrecognized, "unrecognized"}});
}

constexpr auto jsonRawValues(StreamState)
{
    using enum StreamState;
    return platform::json::lenientRawValues<StreamState>(unrecognized, {
        {held, "held"}, {reclaiming, "reclaiming"}, {contested, "contested"}, {unrecognized, "unrecognized"}});
}

// The hyphenated texts differ from the enumerator names, as in autoStop and auto-stop, so renaming
// an enumerator leaves the JSON unchanged while editing a text changes it.
constexpr auto jsonRawValues(CookStopReason)
{
    using enum CookStopReason;
    return platform::json::lenientRawValues<CookStopReason>(unrecognized, {
        {person, "person"}, {autoStop, "auto-stop"}, {smartStop, "smart-stop"}, {smokerRemoved, "smoker-removed"},
        {accountDeleted, "account-deleted"}, {unrecognized, "unrecognized"}});
}

// Stale and offline cooks still count as active. Stopped and unrecognized do not, so a state this
// build cannot name reads as inactive.
constexpr bool isActive(CookState state)
{
    return state == CookState::waiting || state == CookState::live || state == CookState::stale || state == CookState::offline;
}

// Published auto-stop lengths in hours; no record checks hours against them.
namespace AutoStop {
// Ascending; the last entry equals maximumHours (72), and defaultHours (24) occurs in both choice
// lists, so a change to one constant touches the others.
inline constexpr std::array<std::int64_t, 6> hourChoices{4, 8, 12, 24, 48, 72};
inline constexpr std::int64_t defaultHours = 24;
inline constexpr std::array<std::int64_t, 6> shortHourChoices{1, 2, 4, 8, 12, 24};
inline constexpr std::int64_t maximumHours = 72;
} // namespace AutoStop

struct StartCookRequest
{
    std::optional<QString> title;
    std::optional<std::int64_t> autoStopHours;
    std::optional<std::vector<FoodItemInput>> foodItems;
    std::optional<QString> smokeId;

    bool operator==(const StartCookRequest &) const = default;
};

// rating has three states: an empty outer optional leaves it out, a null inside says there is no
// rating, and a number sets it. The other fields can only be absent or hold a value.
struct UpdateCookRequest
{
    std::optional<QString> title;
    std::optional<QString> notes;
    std::optional<Nullable<std::int64_t>> rating;
    std::optional<std::int64_t> autoStopHours;

    bool operator==(const UpdateCookRequest &) const = default;
};

struct ExtendCookRequest
{
    std::int64_t hours = 0;

    bool operator==(const ExtendCookRequest &) const = default;
};

// The service's record of one recording of one smoker.
struct Cook
{
    QString id;
    QString smokerId;
    QString smokerName;
    QString title;
    QString notes;
    std::optional<std::int64_t> rating;
    // Until a decoded or assigned state replaces this default, isActive() returns false.
    CookState state = CookState::unrecognized;
    StreamState streamState = StreamState::unrecognized;
    Timestamp startedAt;
    QString startedBy;
    Timestamp autoStopAt;
    std::int64_t autoStopHours = 0;
    std::optional<Timestamp> lastReadingAt;
    // Separate from state: isActive() does not look at stoppedAt or stopReason.
    std::optional<Timestamp> stoppedAt;
    std::optional<CookStopReason> stopReason;
    std::optional<TemperatureUnit> unit;
    bool canEdit = false;
    std::optional<bool> canDelete;
    Timestamp createdAt;
    Timestamp updatedAt;

    // The models:: prefix is needed, because the member name hides the free function inside the
    // class.
    bool isActive() const { return models::isActive(state); }

    bool operator==(const Cook &) const = default;
};

// Each figure is present or absent on its own, so test each one before reading it; an absent
// duration is not the same as 0.
struct CookFacts
{
    std::optional<TemperatureUnit> unit;
    std::optional<std::int64_t> totalDurationMs;
    std::optional<std::int64_t> timeToTargetMs;
    std::optional<std::int64_t> stallDurationMs;
    std::optional<double> wrapTemperature;
    std::optional<double> finalTemperature;
    std::optional<double> averagePit;

    bool operator==(const CookFacts &) const = default;
};

struct CookSummary
{
    struct Probe
    {
        QString channel;
        std::optional<QString> foodItemId;
        std::optional<double> target;
        std::optional<Timestamp> targetReachedAt;
        std::optional<std::int64_t> timeToTargetMs;
        std::optional<double> wrapTemperature;
        std::optional<double> finalTemperature;
        std::optional<double> maxTemperature;
        bool operator==(const Probe &) const = default;
    };
    struct Stall
    {
        QString channel;
        Timestamp startedAt;
        std::int64_t durationMs = 0;
        double startTemperature = 0;
        bool operator==(const Stall &) const = default;
    };
    // Required in a summary even when every figure is absent.
    struct Pit
    {
        std::optional<double> average;
        std::optional<double> standardDeviation;
        std::optional<double> meanDeviationFromSetpoint;
        bool operator==(const Pit &) const = default;
    };

    std::int64_t version = 0;
    bool final = false;
    Timestamp computedAt;
    std::optional<TemperatureUnit> unit;
    std::int64_t totalDurationMs = 0;
    std::optional<Timestamp> onSmokerAt;
    std::vector<Probe> probes;
    std::vector<Stall> stalls;
    Pit pit;
    double coverage = 0;
    std::int64_t gapCount = 0;

    bool operator==(const CookSummary &) const = default;
};

// A cook with everything read alongside it; the cook's own keys stand in the same object.
struct CookDetail
{
    Cook cook;
    std::vector<FoodItem> foodItems;
    std::vector<Mark> marks;
    std::optional<CookSummary> summary;
    std::optional<Timestamp> hotUntil;
    std::optional<QString> smokeId;

    // Lets detail->title reach the cook while detail.marks reads the wrapper's own field. The
    // pointer is never null and is valid as long as the detail lives.
    const Cook *operator->() const { return &cook; }
    const QString &id() const { return cook.id; }

    bool operator==(const CookDetail &) const = default;
};

constexpr auto jsonOptions(const CookDetail *)
{
    // flatten takes the member name as text, so renaming cook means changing it here too. Since
    // both sets of keys share one object, a new field of CookDetail must not reuse a key of Cook.
    // The three names in writeNull are written as null when empty instead of being left out.
    return platform::json::Options{}.flatten("cook").writeNull({"summary", "hotUntil", "smokeId"});
}

// A description lists its members by hand. A field added to a struct but not here is still
// compared by ==, yet is invisible to code that walks the descriptions.
BOOST_DESCRIBE_STRUCT(StartCookRequest, (), (title, autoStopHours, foodItems, smokeId))
BOOST_DESCRIBE_STRUCT(UpdateCookRequest, (), (title, notes, rating, autoStopHours))
BOOST_DESCRIBE_STRUCT(ExtendCookRequest, (), (hours))
BOOST_DESCRIBE_STRUCT(Cook, (), (id, smokerId, smokerName, title, notes, rating, state, streamState, startedAt, startedBy,
                                 autoStopAt, autoStopHours, lastReadingAt, stoppedAt, stopReason, unit, canEdit, canDelete,
                                 createdAt, updatedAt))
BOOST_DESCRIBE_STRUCT(CookFacts, (), (unit, totalDurationMs, timeToTargetMs, stallDurationMs, wrapTemperature,
                                      finalTemperature, averagePit))
BOOST_DESCRIBE_STRUCT(CookSummary::Probe, (), (channel, foodItemId, target, targetReachedAt, timeToTargetMs,
                                               wrapTemperature, finalTemperature, maxTemperature))
BOOST_DESCRIBE_STRUCT(CookSummary::Stall, (), (channel, startedAt, durationMs, startTemperature))
BOOST_DESCRIBE_STRUCT(CookSummary::Pit, (), (average, standardDeviation, meanDeviationFromSetpoint))
BOOST_DESCRIBE_STRUCT(CookSummary, (), (version, final, computedAt, unit, totalDurationMs, onSmokerAt, probes, stalls, pit,
                                        coverage, gapCount))
BOOST_DESCRIBE_STRUCT(CookDetail, (), (cook, foodItems, marks, summary, hotUntil, smokeId))

} // namespace cinderly::models

// Compiled once, in Cooks.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::StartCookRequest);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::UpdateCookRequest);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::ExtendCookRequest);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::Cook);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CookFacts);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CookSummary::Probe);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CookSummary::Stall);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CookSummary::Pit);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CookSummary);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CookDetail);
