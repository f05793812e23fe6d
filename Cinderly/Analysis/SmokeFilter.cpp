/*
 * Tests smokes against the library's filter and finds the text that explains a hit. The calls on
 * SmokeFilter build a SmokeFilterMatcher for one smoke; a caller with a list builds one matcher
 * and reuses it, which keeps `now`, zone and locale the same for the whole list. The matcher
 * checks the plain fields first and walks the texts last. Both the yes/no answer and the snippet
 * go through firstSearchText, so they look at the same texts in the same order.
 */
#include "Cinderly/Analysis/SmokeFilter.h"

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Domain/Smoke.h"
#include "Cinderly/Domain/TextRules.h"

#include <algorithm>

namespace cinderly {

namespace {

constexpr qsizetype shortestQuery = 3;

// The first of the texts the search looks through, in order, for which `found` holds. Texts are
// worded only when their turn comes.
template<class Found>
std::optional<QString> firstSearchText(const Smoke &smoke, Found found)
{
    const auto check = [&](const QString &text) { return !text.isEmpty() && found(text); };
    for (const QString *text : {&smoke.title, &smoke.notes, &smoke.headline}) {
        if (check(*text))
            return *text;
    }
    for (const FoodItem &food : smoke.foods) {
        for (const QString *text : {&food.label, &food.notes}) {
            if (check(*text))
                return *text;
        }
        // typeName() hands back a new string, so it is kept in a local and returned by value
        // instead of joining the pointer loop above.
        if (QString type = food.typeName(); check(type))
            return type;
        if (food.customType && check(*food.customType))
            return *food.customType;
    }
    for (const SmokePhase &phase : smoke.phases) {
        if (check(phase.name))
            return phase.name;
    }
    for (const SmokeNote &note : smoke.smokeNotes) {
        if (QString title = note.title(); check(title))
            return title;
    }
    for (const SmokeDevice &device : smoke.devices) {
        if (check(device.name))
            return device.name;
    }
    return std::nullopt;
}

} // namespace

SmokeFilterMatcher SmokeFilter::matcher(Date now, const QTimeZone &zone, const QLocale &locale) const
{
    return SmokeFilterMatcher(*this, now, zone, locale);
}

bool SmokeFilter::matches(const Smoke &smoke, const QSet<QString> &serverMatches) const
{
    return matcher().matches(smoke, serverMatches);
}

std::optional<QString> SmokeFilter::matchText(const Smoke &smoke) const
{
    return matcher().matchText(smoke);
}

// The query is prepared whatever its length; m_searches decides whether it is used.
SmokeFilterMatcher::SmokeFilterMatcher(const SmokeFilter &filter, Date now, const QTimeZone &zone, const QLocale &locale)
    : m_filter(filter), m_dates(filter.dates.bounds(now, zone)), m_query(filter.query, locale),
      m_searches(characterCount(filter.query) >= shortestQuery)
{
}

std::optional<QString> SmokeFilterMatcher::firstMatchingText(const Smoke &smoke) const
{
    return firstSearchText(smoke, [this](const QString &text) { return m_query.isFoundIn(text); });
}

std::optional<QString> SmokeFilterMatcher::matchText(const Smoke &smoke) const
{
    if (!m_searches)
        return std::nullopt;
    // The service's match is returned as it stands, without being cut to a snippet.
    if (smoke.summary && smoke.summary->match && !smoke.summary->match->isEmpty())
        return *smoke.summary->match;
    if (const std::optional<QString> text = firstMatchingText(smoke))
        return matchSnippet(*text, m_filter.query);
    return std::nullopt;
}

bool SmokeFilterMatcher::matches(const Smoke &smoke, const QSet<QString> &serverMatches) const
{
    const SmokeFilter &filter = m_filter;
    if (!filter.foodTypes.isEmpty()
        && std::none_of(smoke.foodTypes.cbegin(), smoke.foodTypes.cend(), [&](const QString &type) { return filter.foodTypes.contains(type); }))
        return false;
    if (filter.status && *filter.status != smokeStatus(smoke))
        return false;
    // Equal values mean a mismatch: devices wanted (true) and an empty list (true) reject the
    // smoke.
    if (filter.withDevices && *filter.withDevices == smoke.devices.isEmpty())
        return false;
    // A smoke without a rating counts as 0: it passes a minimum of 0 and fails a minimum of 1.
    if (filter.minimumRating && (smoke.rating ? *smoke.rating < *filter.minimumRating : *filter.minimumRating > 0))
        return false;
    if (!m_dates.contains(smokeStartDate(smoke)))
        return false;
    if (!m_searches)
        return true;
    if (smoke.summary && smoke.summary->match && !smoke.summary->match->isEmpty())
        return true;
    // The id lookup comes first because it spares the walk through the texts.
    return serverMatches.contains(smoke.id) || firstMatchingText(smoke).has_value();
}

} // namespace cinderly
