#pragma once

// The merged timeline of a smoke: its notes, phase starts, finish, device starts and stops and the
// marks of its cooks, in time order and cut into runs by where in the smoke each moment falls. Pure
// functions of the smoke, its schedule and what the store hides; nothing is cached.

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/MarkPreset.h"
#include "Cinderly/Domain/Smoke.h"

#include <QtCore/qlist.h>
#include <QtCore/qset.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly {

struct TimelineItem
{
    enum class Kind { note, phaseStart, finish, deviceStart, deviceStop, event };

    Kind kind = Kind::note;
    Date date;
    // With its hidden photos already taken out.
    SmokeNote note;
    SmokePhase phase;
    SmokeDevice device;
    DeviceMark mark;
    // The name of the device that recorded the mark's cook.
    QString deviceName;

    // "note-…", "phase-…", "finish", "start-…", "stop-…", "event-…".
    QString id() const;
    QString symbol() const;
    QString title() const;
    // Drawn in the secondary ink: everything but notes and the user's own marks.
    bool isSecondary() const;
    // Device and event titles stay small in every density.
    bool hasSmallTitle() const;

    bool operator==(const TimelineItem &) const = default;
};

struct TimelineGroup
{
    QString title;
    // Ascending by date.
    QList<TimelineItem> items;

    bool operator==(const TimelineGroup &) const = default;
};

// Sorted by date; equal dates keep the order notes, phase starts, finish, devices, events.
QList<TimelineItem> timelineItems(const Smoke &smoke, const QSet<QString> &hiddenNoteIDs,
                                  const QSet<QString> &hiddenPhotoIDs, bool showsAutomatic);
// Runs of consecutive items that share a title, in ascending time.
QList<TimelineGroup> timelineGroups(const QList<TimelineItem> &items, const SmokeSchedule &schedule);
// "Notes", "Before", "After" or the name of a phase.
QString timelineGroupTitle(Date moment, const SmokeSchedule &schedule);
// The title with the run of its phase: "Smoke · 6:00 AM to 2:00 PM", "Smoke · since 6:00 AM"; its
// times carry their weekday against a day reference (recordingDayReference).
QString timelineGroupHeading(const QString &title, const SmokeSchedule &schedule, const Smoke &smoke,
                             std::optional<Date> dayReference = std::nullopt);
// "before the smoke", "during Smoke", "after the smoke"; none while the smoke has no phases.
std::optional<QString> noteMomentLabel(Date moment, const SmokeSchedule &schedule);
// The presets offered as one-tap notes; "on the smoker" only until the food went on.
QList<MarkPreset> quickNotePresets(const Smoke &smoke);

} // namespace cinderly
