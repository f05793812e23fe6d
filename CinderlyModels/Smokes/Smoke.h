#pragma once

#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokes/Mark.h"
#include "CinderlyModels/Smokes/SmokeDevice.h"
#include "CinderlyModels/Smokes/SmokeEntry.h"
#include "CinderlyModels/Smokes/SmokeEnums.h"
#include "CinderlyModels/Smokes/SmokeFood.h"
#include "CinderlyModels/Smokes/SmokePhase.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace cinderly::models {

// A smoke as the service keeps it: one occasion of food on one or more smokers.
struct Smoke
{
    QString id;
    QString ownerAccountId;
    QString title;
    QString notes;
    std::optional<std::int64_t> rating;
    SmokeStatus status = SmokeStatus::unrecognized;
    QString headline;
    std::vector<QString> foodTypes;
    QString timeZone;   // an IANA zone name
    ScheduleAnchor anchor = ScheduleAnchor::unrecognized;
    Timestamp anchorAt;
    SmokeReminders reminders = SmokeReminders::unrecognized;
    std::vector<SmokeDevice> devices;
    std::optional<QString> sourceSmokeId;
    std::optional<SmokePhotoRef> cover;
    std::int64_t photoCount = 0;
    std::int64_t entryCount = 0;
    bool canEdit = false;
    bool canDelete = false;
    Timestamp createdAt;
    Timestamp updatedAt;

    // The first device of kind "smoker", exactly; null when there is none. Valid while the smoke
    // lives.
    const SmokeDevice *smokerDevice() const;

    bool operator==(const Smoke &) const = default;
};

// The smoke a smoke was copied from.
struct SmokeSource
{
    QString id;
    QString title;
    Timestamp startAt;

    bool operator==(const SmokeSource &) const = default;
};

// A whole smoke as the service answers it. The smoke's keys stand beside the detail's own in
// one object, and the source is written as null when there is none.
struct SmokeDetail
{
    Smoke smoke;
    std::vector<SmokeFood> foods;
    std::vector<SmokePhase> phases;
    SmokeSchedule schedule;
    std::vector<SmokeEntry> entries;
    std::vector<Mark> cookMarks;
    std::vector<CookListItem> cooks;
    std::optional<SmokeSource> source;
    std::vector<PhaseInput> copyPlan;   // the phases a copy of this smoke starts from

    const Smoke *operator->() const { return &smoke; }
    const QString &id() const { return smoke.id; }

    // The photos of every entry, in entry order.
    std::vector<SmokePhoto> allPhotos() const;

    bool operator==(const SmokeDetail &) const = default;
};

constexpr auto jsonOptions(const SmokeDetail *)
{
    return platform::json::Options{}.flatten("smoke").writeNull({"source"});
}

BOOST_DESCRIBE_STRUCT(Smoke, (), (id, ownerAccountId, title, notes, rating, status, headline, foodTypes, timeZone, anchor,
                                  anchorAt, reminders, devices, sourceSmokeId, cover, photoCount, entryCount, canEdit, canDelete,
                                  createdAt, updatedAt))
BOOST_DESCRIBE_STRUCT(SmokeSource, (), (id, title, startAt))
BOOST_DESCRIBE_STRUCT(SmokeDetail, (), (smoke, foods, phases, schedule, entries, cookMarks, cooks, source, copyPlan))

} // namespace cinderly::models

// Compiled once, in Smoke.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::Smoke);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SmokeSource);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SmokeDetail);
