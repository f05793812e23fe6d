#pragma once

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/FoodItem.h"
#include "Cinderly/Domain/SmokeDevice.h"
#include "Cinderly/Domain/SmokeEnums.h"
#include "Cinderly/Domain/SmokeNote.h"
#include "Cinderly/Domain/SmokePhase.h"
#include "Cinderly/Domain/SmokeSummary.h"

#include <boost/describe/class.hpp>

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly {

// A width and a height, compared exactly.
struct Size
{
    double width = 0;
    double height = 0;

    bool operator==(const Size &) const = default;
};

BOOST_DESCRIBE_STRUCT(Size, (), (width, height))
size_t qHash(const Size &value, size_t seed = 0);

// A planned, running or finished session of food on one or more smokers, as the library, the smoke
// page and the editors pass it around. Built from the service whenever loaded; nothing stores it.
struct Smoke
{
    QString id;
    QString title;
    // Empty in a smoke built from a list entry.
    QString notes;
    std::optional<std::int64_t> rating;
    SmokeStatus serverStatus = SmokeStatus::planned;
    QString headline;
    QList<QString> foodTypes;
    // The time zone the smoke is planned and shown in.
    QString timeZoneID;
    ScheduleAnchor anchor = ScheduleAnchor::end;
    Date anchorAt;
    SmokeReminders reminders = SmokeReminders::all;
    // In the service's order.
    QList<SmokeDevice> devices;
    std::optional<QString> sourceSmokeID;
    std::optional<QString> coverPhotoID;
    // The cover thumbnail's pixel size, present exactly when there is a cover.
    std::optional<Size> coverSize;
    std::int64_t photoCount = 0;
    std::int64_t noteCount = 0;
    bool canEdit = false;
    bool canDelete = false;
    Date createdAt;
    Date updatedAt;
    // Built from the full detail rather than a list entry; until then views fall back on
    // `serverStatus` and `summary`.
    bool isLoaded = false;
    QList<FoodItem> foods;
    QList<SmokePhase> phases;
    // Absent while planned or running.
    std::optional<Date> finishedAt;
    QList<SmokeNote> smokeNotes;
    QList<DeviceMark> deviceMarks;
    std::optional<SmokeSource> source;
    // The phases offered when this smoke is smoked again.
    QList<SmokePhase> copyPlan;
    std::optional<SmokeSummary> summary;

    // The first with the id, or none. Valid while this smoke lives.
    const SmokePhase *phase(QStringView id) const;
    const SmokeDevice *device(QStringView id) const;
    // The devices that record now, in stored order.
    QList<SmokeDevice> recordingDevices() const;
    // The devices that have a cook, by ascending position; equal positions keep stored order.
    QList<SmokeDevice> devicesWithCooks() const;
    // Whether one of its devices records the cook.
    bool recordsCook(QStringView cookID) const;

    bool operator==(const Smoke &) const = default;
};

BOOST_DESCRIBE_STRUCT(Smoke, (),
    (id, title, notes, rating, serverStatus, headline, foodTypes, timeZoneID, anchor, anchorAt, reminders, devices,
     sourceSmokeID, coverPhotoID, coverSize, photoCount, noteCount, canEdit, canDelete, createdAt, updatedAt, isLoaded,
     foods, phases, finishedAt, smokeNotes, deviceMarks, source, copyPlan, summary))
size_t qHash(const Smoke &value, size_t seed = 0);

} // namespace cinderly
