// The service's clock, the age of readings, probe estimates and the smoke's headline phrases.

#include "CinderlyModels/Presentation/Freshness.h"
#include "CinderlyModels/Presentation/ProbeEstimate.h"
#include "CinderlyModels/Presentation/Rounding.h"
#include "CinderlyModels/Presentation/ServerClock.h"
#include "CinderlyModels/Presentation/SmokeHeadline.h"
#include "CinderlyModels/Presentation/SmokePlanner.h"
#include "CinderlyModels/Presentation/TextClipping.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace cinderly::models {

// The offset is service minus local: a service time of 10,000 seen at local 7,000 gives 3,000, and
// local 8,000 later reads as 11,000. Extreme timestamps stop at the ends of the range instead of
// wrapping.
ServerClock::ServerClock(Timestamp serverTime, Timestamp localNow)
    : offsetMilliseconds(saturatingSubtract(serverTime.milliseconds, localNow.milliseconds))
{
}

Timestamp ServerClock::now(Timestamp localNow) const
{
    return Timestamp{saturatingAdd(localNow.milliseconds, offsetMilliseconds)};
}

std::chrono::milliseconds ServerClock::elapsed(Timestamp since, Timestamp localNow) const
{
    // A timestamp can lie slightly ahead of the corrected clock; its negative age is raised to
    // zero here.
    return std::max(now(localNow).duration(since), std::chrono::milliseconds(0));
}

Freshness freshness(std::optional<Timestamp> latest, Timestamp now)
{
    if (!latest)
        return Freshness::none;
    const std::chrono::milliseconds age = now.duration(*latest);
    // The larger limit is tested first, which leaves the last line just two outcomes. Both limits
    // belong to the older side: exactly 180 s is stale and exactly 600 s is offline. A reading
    // ahead of now has a negative age and counts as fresh.
    if (age >= CookTimings::staleLimit)
        return Freshness::offline;
    return age < CookTimings::freshLimit ? Freshness::fresh : Freshness::stale;
}

ProbeEstimate ProbeEstimate::make(const std::optional<ProbeReading> &probe, std::optional<double> target,
                                  const std::optional<Estimate> &estimate, std::optional<Timestamp> cookStart, Timestamp now)
{
    // This check comes first because the comparison below dereferences the probe, its temperature
    // and the target.
    if (!probe || probe->connected == false || !probe->temperature || !target)
        return of(Kind::none);
    // Reaching the target wins over a stall and over any prediction the service still sends.
    if (*probe->temperature >= *target)
        return of(Kind::reached);
    if (estimate && estimate->stalled)
        return of(Kind::stalled);
    // The service's slope needs twenty minutes of readings before it means anything.
    if (cookStart && now.duration(*cookStart) < std::chrono::minutes(20))
        return of(Kind::noEstimate);
    // A predicted time at or before now is not shown, so the remaining time of an estimate is
    // above zero. Without a cook start the twenty-minute rule above does not apply and this check
    // alone decides.
    if (!estimate || !estimate->etaAt || *estimate->etaAt <= now)
        return of(Kind::noEstimate);
    return ProbeEstimate::estimate(*estimate->etaAt, estimate->etaAt->duration(now));
}

QString ProbeEstimate::text() const
{
    switch (kind) {
    case Kind::estimate:
        return CinderlyFormatter::approximateText(remaining);
    case Kind::stalled:
        return QStringLiteral("Stalled");
    case Kind::noEstimate:
        return QStringLiteral("No estimate yet");
    case Kind::reached:
        return QStringLiteral("Reached");
    case Kind::none:
        break;
    }
    return {};
}

namespace SmokeHeadline {

QString scheduleText(std::int64_t deviationMs, bool served)
{
    // The magnitude of INT64_MIN does not fit; the step rounding is the same either side.
    const std::int64_t magnitude = deviationMs == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max()
                                                                                           : std::abs(deviationMs);
    // Rounding works on the magnitude, in steps of five minutes, and the sign is read again from
    // the deviation below to pick late or early. For example, 450,000 ms (7.5 minutes) gives 10
    // and 440,000 ms gives 5.
    const std::int64_t minutes = SmokePlanner::roundedDeviationMinutes(magnitude);
    if (minutes == 0)
        return served ? QStringLiteral("Served on time") : QStringLiteral("On schedule");
    const QString amount = CinderlyFormatter::minutesText(minutes);
    if (served)
        return QStringLiteral("Served ") + amount + (deviationMs > 0 ? QStringLiteral(" late") : QStringLiteral(" early"));
    return deviationMs > 0 ? QStringLiteral("Running ") + amount + QStringLiteral(" late") : amount + QStringLiteral(" ahead");
}

QString foodLine(double weight, std::optional<Weight::Unit> unit, const std::optional<QString> &name, std::int64_t foodCount,
                 std::int64_t elapsedMs, const CinderlyFormatter &formatter)
{
    QString food;
    if (name && !name->isEmpty()) {
        // The name follows a weight in lower case. Without a unit the weight is left out and the
        // name opens the line, so its first character is capitalised and the rest kept as written.
        if (unit)
            food = formatter.weightText(weight, *unit) + u' ' + name->toLower();
        else {
            // One character can take more than one UTF-16 unit, so its length is asked for rather
            // than assumed to be 1.
            const qsizetype first = characterPrefixLength(*name, 1);
            food = name->left(first).toUpper() + name->mid(first);
        }
        // The count includes the named food, so 3 gives "+ 2 more". Without a name the count is
        // left out and the line is just the elapsed time.
        if (foodCount > 1)
            food += QStringLiteral(" + ") + QString::number(foodCount - 1) + QStringLiteral(" more");
    }
    const QString time = CinderlyFormatter::minutesText(std::max<std::int64_t>(elapsedMs, 0) / 60'000);
    return food.isEmpty() ? time : food + QStringLiteral(" \u00b7 ") + time;
}

} // namespace SmokeHeadline

} // namespace cinderly::models
