#pragma once

// A smoke's instants written in the smoke's own time zone, wherever they appear, even when the
// viewer is elsewhere; and whether its times must carry a zone name.

#include "Cinderly/Domain/Date.h"

#include "CinderlyModels/Presentation/PhaseTimeFormatter.h"

#include <QtCore/qlocale.h>
#include <QtCore/qstring.h>
#include <QtCore/qtimezone.h>

#include <optional>

namespace cinderly {

struct FleetRecords;
struct Smoke;
struct SmokePhase;
struct SmokeSchedule;

// The zone with the identifier; the system's current zone when no zone has it (an empty one
// included).
QTimeZone smokeTimeZone(const QString &timeZoneID);

// A recording that lasts longer than a day repeats its clock times, so its times carry their
// weekday on the days after its start: that start, or none for a shorter recording.
std::optional<Date> recordingDayReference(Date start, Date end);
// The same over a smoke's recordings: from the earliest start of its devices' cooks to the latest
// stop, or last reading while one records.
std::optional<Date> recordingDayReference(const Smoke &smoke, const FleetRecords &fleet);

struct SmokeTimeText
{
    // Its zone is the smoke's, its viewer's zone and locale the viewer's.
    models::PhaseTimeFormatter formatter;

    explicit SmokeTimeText(models::PhaseTimeFormatter formatter) : formatter(std::move(formatter)) {}

    // The viewer's zone and locale are read when this is built; pass them to pin them.
    static SmokeTimeText forSmoke(const Smoke &smoke, const QTimeZone &viewerZone = QTimeZone::systemTimeZone(),
                                  const QLocale &locale = QLocale());

    // The short time of day in the smoke's zone, followed by the zone's abbreviation (else its
    // identifier) when asked.
    QString clockTime(Date instant, bool withZone = false) const;
    // The clock time, after the abbreviated weekday when the instant falls on another day than the
    // reference in the smoke's zone.
    QString dayAndTime(Date instant, Date reference, bool withZone = false) const;
    // The clock time, after the weekday when the instant falls on another day than the reference
    // (recordingDayReference); without one the clock time alone.
    QString recordingTime(Date instant, std::optional<Date> dayReference, bool withZone = false) const;
    // "6:30 AM to 2:00 PM": a recording's clock times from its start to its end, the later ones
    // after their weekday where it lasts longer than a day.
    QString recordedSpan(Date start, Date end) const;
    // "Start smoking at 6:30 AM · Sat, Mar 7".
    QString phaseStartLine(const SmokePhase &phase, Date at, bool withZone = false) const;
    // The viewer's clock differs from the smoke's at either end of the smoke, or the smoke's zone
    // changes its offset during it.
    bool needsZoneLabel(const SmokeSchedule &schedule) const;

    // Whole minutes of a span in seconds (fraction cut off, negative as zero): "45 min", "2 h 1 min".
    static QString durationText(double seconds);
};

} // namespace cinderly
