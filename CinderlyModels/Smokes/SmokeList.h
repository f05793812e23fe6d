#pragma once

// The library's list of smokes: its rows and the filter that becomes the list's query.

#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokes/SmokeDevice.h"
#include "CinderlyModels/Smokes/SmokeEntry.h"
#include "CinderlyModels/Smokes/SmokeEnums.h"
#include "Platform/Json/Json.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace cinderly::models {

// A smoke shown in the library without loading its detail.
struct SmokeListItem
{
    struct ActivePhase
    {
        QString phaseId;
        PhaseKind kind = PhaseKind::unrecognized;
        QString name;
        Timestamp startedAt;
        Timestamp projectedEndAt;

        bool operator==(const ActivePhase &) const = default;
    };

    struct NextPhase
    {
        QString phaseId;
        PhaseKind kind = PhaseKind::unrecognized;
        QString name;
        Timestamp startsAt;

        bool operator==(const NextPhase &) const = default;
    };

    QString id;
    QString title;
    SmokeStatus status = SmokeStatus::unrecognized;
    QString headline;
    std::vector<QString> foodTypes;
    QString foodSummary;
    QString timeZone;
    Timestamp startAt;
    Timestamp endAt;
    std::int64_t durationMs = 0;
    std::optional<ActivePhase> activePhase;
    std::optional<NextPhase> nextPhase;
    std::optional<SmokePhotoRef> cover;
    std::int64_t photoCount = 0;
    std::int64_t entryCount = 0;
    std::optional<std::int64_t> rating;
    std::vector<SmokeDevice> devices;
    // What the service matched for a search; an empty match is kept, and the caller then
    // matches by itself.
    std::optional<QString> match;

    bool operator==(const SmokeListItem &) const = default;
};

// The filter of the smoke list; never written as JSON, only as query items.
struct SmokeQuery
{
    enum class StatusFilter { planned, active, done, upcoming };

    std::optional<QString> text;
    std::optional<QString> foodType;
    std::optional<StatusFilter> status;
    std::optional<bool> monitored;   // true: a smoker recorded it; false: none did
    std::optional<std::int64_t> minRating;
    std::optional<Timestamp> from;
    std::optional<Timestamp> to;

    // Name and value of each set filter, in the fixed order q, foodType, status, monitored,
    // minRating, from, to; percent-encoding is the request builder's.
    QList<std::pair<QString, QString>> queryItems() const;

    bool operator==(const SmokeQuery &) const = default;
};

constexpr auto jsonRawValues(SmokeQuery::StatusFilter)
{
    using enum SmokeQuery::StatusFilter;
    return platform::json::rawValues<SmokeQuery::StatusFilter>(
        {{planned, "planned"}, {active, "active"}, {done, "done"}, {upcoming, "upcoming"}});
}

size_t qHash(const SmokeQuery &query, size_t seed = 0);

BOOST_DESCRIBE_STRUCT(SmokeListItem::ActivePhase, (), (phaseId, kind, name, startedAt, projectedEndAt))
BOOST_DESCRIBE_STRUCT(SmokeListItem::NextPhase, (), (phaseId, kind, name, startsAt))
BOOST_DESCRIBE_STRUCT(SmokeListItem, (), (id, title, status, headline, foodTypes, foodSummary, timeZone, startAt, endAt,
                                          durationMs, activePhase, nextPhase, cover, photoCount, entryCount, rating, devices,
                                          match))

} // namespace cinderly::models

// Compiled once, in SmokeList.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SmokeListItem::ActivePhase);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SmokeListItem::NextPhase);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SmokeListItem);
