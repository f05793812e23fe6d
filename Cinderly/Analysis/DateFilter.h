#pragma once

// The date criterion of the smoke library's filter, with the presets of its date menu, and the
// short excerpt of a matching text that a search shows with a found smoke.

#include "Cinderly/Domain/Date.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qtimezone.h>

#include <optional>

namespace cinderly {

struct DateFilter
{
    enum class Kind {
        any,
        // From one calendar month before now, with no upper bound.
        month,
        // From three calendar months before now.
        quarter,
        // From one calendar year before now.
        year,
        // From the start of the day of `from` to the end of the day of `to`; a missing end is open.
        range,
    };

    Kind kind = Kind::any;
    // Read only for `range`.
    std::optional<Date> from;
    std::optional<Date> to;

    static DateFilter range(std::optional<Date> from, std::optional<Date> to) { return {Kind::range, from, to}; }
    // any, month, quarter, year.
    static const QList<DateFilter> &presets();

    // The period as of now: dates from `lower` on and before `upper`; none is open.
    struct Bounds
    {
        std::optional<Date> lower;
        std::optional<Date> upper;

        bool contains(Date date) const { return (!lower || date >= *lower) && (!upper || date < *upper); }
    };
    // In the Gregorian calendar of the zone, the user's current one unless given. A date the
    // calendar cannot form leaves that side open.
    Bounds bounds(Date now, const QTimeZone &zone = QTimeZone::systemTimeZone()) const;

    bool matches(Date date, Date now, const QTimeZone &zone = QTimeZone::systemTimeZone()) const
    {
        return bounds(now, zone).contains(date);
    }

    bool operator==(const DateFilter &other) const;
};

size_t qHash(const DateFilter &filter, size_t seed = 0);

// The text around the first occurrence of the query, ignoring letter case: 30 characters before it
// to 50 after it, with "…" where the text goes on; the first 80 characters when the query does not
// occur. Characters are what a reader sees as one (grapheme clusters).
QString matchSnippet(const QString &text, const QString &query);

} // namespace cinderly
