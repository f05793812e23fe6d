#pragma once

// The smoke library's filter: food types, status, devices, rating, dates and a free-text search
// through a smoke's title, notes, foods, phases, note titles and devices. A condition left at its
// empty value sets none; a query shorter than three characters sets none either.

#include "Cinderly/Analysis/DateFilter.h"
#include "Cinderly/Analysis/TextSearch.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/SmokeEnums.h"

#include <QtCore/qlocale.h>
#include <QtCore/qset.h>
#include <QtCore/qstring.h>
#include <QtCore/qtimezone.h>

#include <cstdint>
#include <optional>

namespace cinderly {

struct Smoke;
class SmokeFilterMatcher;

struct SmokeFilter
{
    // The smoke must have one of them.
    QSet<QString> foodTypes;
    std::optional<SmokeStatus> status;
    // Yes: at least one device; no: none.
    std::optional<bool> withDevices;
    std::optional<std::int64_t> minimumRating;
    // Against the smoke's start date.
    DateFilter dates;
    QString query;

    // Made ready for a list of smokes. Now, the calendar's zone and the locale are the user's
    // current ones unless given.
    SmokeFilterMatcher matcher(Date now = currentDate(), const QTimeZone &zone = QTimeZone::systemTimeZone(),
                               const QLocale &locale = QLocale()) const;

    // One smoke against the filter as of the current time. `serverMatches` holds the ids of the
    // smokes the service's search reported for the query.
    bool matches(const Smoke &smoke, const QSet<QString> &serverMatches) const;
    // The service's own match, else a snippet of the first of the smoke's texts that contains the
    // query (letter case ignored in the locale, accents significant); none without.
    std::optional<QString> matchText(const Smoke &smoke) const;

    bool operator==(const SmokeFilter &) const = default;
};

// A filter made ready for a list of smokes: the query and the date bounds are worked out once.
class SmokeFilterMatcher
{
public:
    SmokeFilterMatcher(const SmokeFilter &filter, Date now, const QTimeZone &zone, const QLocale &locale);

    bool matches(const Smoke &smoke, const QSet<QString> &serverMatches) const;
    std::optional<QString> matchText(const Smoke &smoke) const;

private:
    // The first searched text that contains the query.
    std::optional<QString> firstMatchingText(const Smoke &smoke) const;

    // The filter's fields are shared, so the copy costs a few reference counts.
    SmokeFilter m_filter;
    DateFilter::Bounds m_dates;
    TextQuery m_query;
    bool m_searches = false;
};

} // namespace cinderly
