#pragma once

// The words of the smoke library that a test must see: counts, section titles, empty states, the
// date filter's labels and the symbol of a food.

#include "Cinderly/Domain/Date.h"

#include <QtCore/qstring.h>

#include <optional>

namespace cinderly {

// "fork.knife" for beef, pork and lamb, "bird", "fish", "carrot" for vegetables, another dish for
// the rest of the catalogue's "Other" foods; "flame" without a food or for one it lacks.
QString foodSymbolName(const std::optional<QString> &foodTypeID);
// The catalogue's label, else the id itself.
QString foodTitle(const QString &foodTypeID);

// "1 smoke", else the number and " smokes" (also 0).
QString smokeCountText(qsizetype count);
// The search section's title: the number and " results", also for one.
QString searchResultsTitle(qsizetype count);

// What an empty library shows.
struct LibraryEmptyState
{
    QString symbol;
    QString title;
    QString message;
    QString actionTitle;
    // The action clears the filter; else it asks for a new smoke.
    bool clearsFilters = false;

    bool operator==(const LibraryEmptyState &) const = default;
};
// `section` is the selected section's raw name ("smokes", "now", "past", "upcoming", "search"...).
LibraryEmptyState libraryEmptyState(const QString &section, bool filtered);

// The abbreviated month and the day, in the user's locale and zone ("Mar 4").
QString dateRangeDayText(Date date);
// "Any Time", "From " and a day, "Until " and a day, or both days joined by " to ".
QString dateRangeLabel(std::optional<Date> from, std::optional<Date> to);
// The Rating picker's option for a minimum: "5 stars", "1 star and up", else "n stars and up".
QString minimumRatingTitle(int stars);

} // namespace cinderly
