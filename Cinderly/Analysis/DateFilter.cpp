/*
 * Turns a date criterion and a current time into an optional lower and upper bound, and cuts a
 * short excerpt of text around a search match. The bounds are computed in calendar terms: a date
 * becomes a date-time of the given zone, the arithmetic happens there, and the result comes back
 * as a date. Equality and hashing follow the same rule, that the two ends matter for a range
 * alone.
 */
#include "Cinderly/Analysis/DateFilter.h"

#include "Cinderly/Analysis/TextSearch.h"

#include <QtCore/qdatetime.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

QDateTime filterDateTime(Date date, const QTimeZone &zone)
{
    return QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(date), zone);
}

std::optional<Date> filterDate(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return std::nullopt;
    return Date(std::chrono::milliseconds(dateTime.toMSecsSinceEpoch()));
}

std::optional<Date> startOfDay(Date date, const QTimeZone &zone, qint64 laterDays = 0)
{
    // Days are added in the calendar, not as 24 hours, and the zone is asked for the day's start.
    // So a clock change that makes a day 23 or 25 hours long, or removes its midnight, does not
    // shift the bound.
    const QDate day = filterDateTime(date, zone).date().addDays(laterDays);
    return filterDate(day.startOfDay(zone));
}

} // namespace

const QList<DateFilter> &DateFilter::presets()
{
    static const QList<DateFilter> list{{Kind::any, {}, {}}, {Kind::month, {}, {}}, {Kind::quarter, {}, {}}, {Kind::year, {}, {}}};
    return list;
}

DateFilter::Bounds DateFilter::bounds(Date now, const QTimeZone &zone) const
{
    Bounds bounds;
    switch (kind) {
    case Kind::any:
        break;
    case Kind::month:
        // Keeps the time of day and clamps the day to the month's length: one month before 31
        // March is the last day of February.
        bounds.lower = filterDate(filterDateTime(now, zone).addMonths(-1));
        break;
    case Kind::quarter:
        bounds.lower = filterDate(filterDateTime(now, zone).addMonths(-3));
        break;
    case Kind::year:
        bounds.lower = filterDate(filterDateTime(now, zone).addYears(-1));
        break;
    case Kind::range:
        if (from)
            bounds.lower = startOfDay(*from, zone);
        // The whole last day counts.
        if (to)
            bounds.upper = startOfDay(*to, zone, 1);
        break;
    }
    return bounds;
}

bool DateFilter::operator==(const DateFilter &other) const
{
    if (kind != other.kind)
        return false;
    // Ends left in a filter of another kind do not count; the hash must skip them too, or equal
    // filters would hash differently.
    return kind != Kind::range || (from == other.from && to == other.to);
}

size_t qHash(const DateFilter &filter, size_t seed)
{
    seed = qHashMulti(seed, int(filter.kind));
    if (filter.kind != DateFilter::Kind::range)
        return seed;
    // Whether an end is present is hashed apart from its value, as a missing end and the start of
    // 1970 both give 0.
    return qHashMulti(seed, filter.from.has_value(), filter.from ? millisecondsSince1970(*filter.from) : 0, filter.to.has_value(),
                      filter.to ? millisecondsSince1970(*filter.to) : 0);
}

QString matchSnippet(const QString &text, const QString &query)
{
    constexpr qsizetype before = 30;
    constexpr qsizetype after = 50;
    constexpr qsizetype whenNotFound = 80;
    const QList<qsizetype> offsets = characterOffsets(text);
    const qsizetype characters = offsets.size() - 1;
    const std::optional<TextQuery::Found> found = TextQuery(query).find(text);
    if (!found)
        return text.left(offsets[std::min(characters, whenNotFound)]);
    // Positions here are characters and are turned into string indexes through the offsets. In a
    // text of 200 characters, a match from 40 to 45 gives 10 to 95, with an ellipsis on both
    // sides.
    const qsizetype start = std::max<qsizetype>(0, found->start - before);
    const qsizetype end = std::min(characters, found->end + after);
    QString snippet = text.mid(offsets[start], offsets[end] - offsets[start]);
    if (start > 0)
        snippet.prepend(u'\u2026');
    if (end < characters)
        snippet.append(u'\u2026');
    return snippet;
}

} // namespace cinderly
