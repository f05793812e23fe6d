/*
 * Turns millisecond instants into phase times for display: each instant is formatted in the
 * smoke's zone and locale, while the viewer's zone is consulted in one place, the decision whether
 * zone names are needed. That decision does not feed into the text by itself: a caller asks for it
 * over a span and passes the answer back as the flag that appends the name. The composed texts
 * build on the plain clock, weekday and day texts, so a change to one of those patterns shows up
 * in them too.
 */
#include "CinderlyModels/Presentation/PhaseTimeFormatter.h"

#include "CinderlyModels/Presentation/CinderlyFormatter.h"
#include "CinderlyModels/Presentation/LocaleText.h"

#include <QtCore/qdatetime.h>

namespace cinderly::models {

namespace {

int zoneOffsetAt(const QTimeZone &zone, std::int64_t instant)
{
    // An offset belongs to a moment, not to a zone, because daylight saving moves it. The instant
    // is expressed in UTC so that the lookup cannot depend on this computer's zone.
    return zone.offsetFromUtc(localeText::dateTime(instant, QTimeZone::utc()));
}

} // namespace

QString PhaseTimeFormatter::clockTime(std::int64_t instant) const
{
    return localeText::format(instant, timeZone, locale, localeText::shortTimePattern(locale));
}

QString PhaseTimeFormatter::dayText(std::int64_t instant) const
{
    return localeText::format(instant, timeZone, locale, localeText::weekdayMonthDayPattern(locale));
}

QString PhaseTimeFormatter::weekdayText(std::int64_t instant) const
{
    return localeText::format(instant, timeZone, locale, QStringLiteral("ddd"));
}

QString PhaseTimeFormatter::zoneName(std::int64_t at) const
{
    const QString abbreviation = timeZone.abbreviation(localeText::dateTime(at, QTimeZone::utc()));
    return abbreviation.isEmpty() ? QString::fromUtf8(timeZone.id()) : abbreviation;
}

bool PhaseTimeFormatter::isSameDay(std::int64_t a, std::int64_t b) const
{
    // Both instants become calendar dates in the smoke's zone before they are compared, so two
    // times an hour apart around midnight count as different days.
    return localeText::dateTime(a, timeZone).date() == localeText::dateTime(b, timeZone).date();
}

QString PhaseTimeFormatter::dayAndTime(std::int64_t instant, std::int64_t reference, bool showsZone) const
{
    QString text = clockTime(instant);
    if (!isSameDay(instant, reference))
        text = weekdayText(instant) + u' ' + text;
    if (showsZone)
        text += u' ' + zoneName(instant);
    return text;
}

bool PhaseTimeFormatter::showsZone(std::int64_t from, std::int64_t to) const
{
    // Differing identifiers alone are not enough: the offsets must also differ at one of the two
    // ends. Comparing the identifiers first skips four lookups when both zones are the same.
    if (timeZone.id() != viewerTimeZone.id()
        && (zoneOffsetAt(timeZone, from) != zoneOffsetAt(viewerTimeZone, from) || zoneOffsetAt(timeZone, to) != zoneOffsetAt(viewerTimeZone, to)))
        return true;
    // With matching clocks a name is still needed when the offset at the start differs from that
    // at the end, as otherwise the same clock time could mean two moments.
    return zoneOffsetAt(timeZone, from) != zoneOffsetAt(timeZone, to);
}

QString PhaseTimeFormatter::startLine(PhaseKind kind, const QString &name, std::int64_t at, bool showsZone) const
{
    QString time = clockTime(at);
    if (showsZone)
        time += u' ' + zoneName(at);
    return phaseStartLabel(kind, name) + QStringLiteral(" at ") + time + QStringLiteral(" \u00b7 ") + dayText(at);
}

QString PhaseTimeFormatter::phaseDurationText(std::int64_t milliseconds)
{
    // The division drops a started minute, so 119,999 ms counts as 1 minute.
    return CinderlyFormatter::minutesText(milliseconds <= 0 ? 0 : milliseconds / 60'000);
}

QString PhaseTimeFormatter::phaseStartLabel(PhaseKind kind, const QString &name)
{
    switch (kind) {
    case PhaseKind::preheat:
        return QStringLiteral("Start preheating");
    case PhaseKind::smoke:
        return QStringLiteral("Start smoking");
    default:
        return QStringLiteral("Start ") + name;
    }
}

} // namespace cinderly::models
