#pragma once

#include "CinderlyModels/Smokes/SmokeEnums.h"

#include <QtCore/qlocale.h>
#include <QtCore/qstring.h>
#include <QtCore/qtimezone.h>

#include <cstdint>

namespace cinderly::models {

// Phase times, days and durations of a smoke, written in the smoke's own zone (where the food is
// cooked and served). The viewer's zone only decides whether a zone name must be shown. Instants
// are milliseconds since 1970.
struct PhaseTimeFormatter
{
    QTimeZone timeZone;
    QTimeZone viewerTimeZone;
    QLocale locale;

    PhaseTimeFormatter(QTimeZone timeZone, QTimeZone viewerTimeZone, QLocale locale)
        : timeZone(std::move(timeZone)), viewerTimeZone(std::move(viewerTimeZone)), locale(std::move(locale))
    {
    }

    // The time of day alone, in the locale's short style.
    QString clockTime(std::int64_t instant) const;
    // Weekday and month abbreviated and the day, no year (Sat, Mar 7).
    QString dayText(std::int64_t instant) const;
    QString weekdayText(std::int64_t instant) const;
    // The zone's abbreviation at the instant (PDT), else its identifier.
    QString zoneName(std::int64_t at) const;
    bool isSameDay(std::int64_t a, std::int64_t b) const;
    // The clock time, after the weekday when not on the reference's day, before the zone name
    // when asked.
    QString dayAndTime(std::int64_t instant, std::int64_t reference, bool showsZone) const;
    // Whether times of a span need a zone name: the viewer's clock differs from the smoke's, or
    // the smoke's zone changes its offset within the span. A viewer in another zone with the
    // same offset sees no names.
    bool showsZone(std::int64_t from, std::int64_t to) const;
    // "Start smoking at 6:30 AM · Sat, Mar 7".
    QString startLine(PhaseKind kind, const QString &name, std::int64_t at, bool showsZone) const;

    // The whole minutes of a span as minutes text; zero or less counts as 0.
    static QString phaseDurationText(std::int64_t milliseconds);
    // "Start preheating", "Start smoking", else "Start " and the phase's name.
    static QString phaseStartLabel(PhaseKind kind, const QString &name);
};

} // namespace cinderly::models
