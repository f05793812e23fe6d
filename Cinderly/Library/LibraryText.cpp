/*
 * Chooses the wording and symbols of the smoke library with free functions that keep no state.
 * Food lookups go through the catalogue, and the day texts use the user's locale and time zone.
 */
#include "Cinderly/Library/LibraryText.h"

#include "Cinderly/Domain/FoodType.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>

using namespace Qt::StringLiterals;

namespace cinderly {

// A missing id and an unknown one both end as a null `type`. Categories are matched by their exact
// catalogue label, so a renamed category would fall through to the fork and knife.
QString foodSymbolName(const std::optional<QString> &foodTypeID)
{
    const FoodType *type = foodTypeID ? FoodType::find(*foodTypeID) : nullptr;
    if (!type)
        return u"flame"_s;
    if (type->category == u"Poultry")
        return u"bird"_s;
    if (type->category == u"Fish and seafood")
        return u"fish"_s;
    if (type->category == u"Other")
        return type->id == u"vegetables" ? u"carrot"_s : u"takeoutbag.and.cup.and.straw"_s;
    return u"fork.knife"_s;
}

QString foodTitle(const QString &foodTypeID)
{
    const FoodType *type = FoodType::find(foodTypeID);
    return type ? type->label : foodTypeID;
}

QString smokeCountText(qsizetype count)
{
    return count == 1 ? u"1 smoke"_s : u"%1 smokes"_s.arg(count);
}

QString searchResultsTitle(qsizetype count)
{
    return u"%1 results"_s.arg(count);
}

LibraryEmptyState libraryEmptyState(const QString &section, bool filtered)
{
    // The filter wins over the section, and only this result sets `clearsFilters`; the others keep
    // its default of false.
    if (filtered)
        return {u"magnifyingglass"_s, u"No smokes match"_s, u"Try another search or clear your filters."_s,
                u"Clear filters"_s, true};
    const QString plan = u"Choose your food and serve time to get started."_s;
    if (section == u"now")
        return {u"hourglass"_s, u"Nothing on the smoker"_s, plan, u"New smoke"_s};
    if (section == u"past")
        return {u"book.closed"_s, u"Your logbook starts here"_s,
                u"Your finished smokes, notes, and temperatures appear here."_s, u"New smoke"_s};
    if (section == u"upcoming")
        return {u"calendar.badge.clock"_s, u"Plan your next smoke"_s, plan, u"New smoke"_s};
    // Reached by every section name not tested above, such as "smokes" or "search".
    return {u"flame"_s, u"Plan your next smoke"_s, plan, u"New smoke"_s};
}

// The day is the local one: 18:00 UTC already falls on the next day in a zone nine hours ahead.
QString dateRangeDayText(Date date)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(date)).toLocalTime();
    return QLocale().toString(local.date(), u"MMM d"_s);
}

// The ends are not compared or merged, so the same day twice reads "Mar 4 to Mar 4".
QString dateRangeLabel(std::optional<Date> from, std::optional<Date> to)
{
    if (from && to)
        return dateRangeDayText(*from) + u" to "_s + dateRangeDayText(*to);
    if (from)
        return u"From "_s + dateRangeDayText(*from);
    if (to)
        return u"Until "_s + dateRangeDayText(*to);
    return u"Any Time"_s;
}

QString minimumRatingTitle(int stars)
{
    // Five is the top rating, so "and up" is left out; 4 gives "4 stars and up".
    if (stars == 5)
        return u"5 stars"_s;
    if (stars == 1)
        return u"1 star and up"_s;
    return u"%1 stars and up"_s.arg(stars);
}

} // namespace cinderly
