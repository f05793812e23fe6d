/*
 * Judges how the food on one probe stands against its target and words the result. A chain of
 * checks settles the plain cases first; what remains gets a least-squares line through recent
 * readings, whose slope gives the seconds to the target. The estimate keeps the exact seconds, and
 * rounding is a separate step, so that texts and chart projections can share it.
 */
#include "Cinderly/Analysis/ProbeEstimate.h"

#include "Cinderly/Analysis/DurationText.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Domain/Cook.h"

#include <cmath>

namespace cinderly {

namespace {

// Serves both as the span of readings fitted and as the least age of a cook that gets an estimate.
constexpr std::chrono::seconds estimateWindow{1200};
// At least this many readings with a value in the window before a line is fitted.
constexpr std::int64_t estimateMinimumReadings = 20;
// °F per minute; a slower rise gives no estimate.
constexpr double estimateMinimumSlope = 0.1;
// Seconds as far as a date reaches from 1970.
constexpr double estimateFarthest = double(storedDateReach.count()) / 1000;

} // namespace

// The first check that applies wins, so their order matters: food that has reached its target is
// reported as such even while a stall is open, and a stall is reported however young the cook is.
CookProbeEstimate probeEstimate(const Cook &cook, std::int64_t probe, std::optional<Date> reference)
{
    const Reading *last = cook.latestReading();
    const Date now = reference ? *reference : last ? last->time : currentDate();
    const Reading *nearest = cook.reading(now);
    // Only values that a read-out shows count, here as everywhere.
    if (!nearest || probe < 0 || probe >= nearest->probes.size() || !countedTemperature(nearest->probes[probe]))
        return {CookProbeEstimate::NotConnected{}};
    const double value = *nearest->probes[probe];
    const FoodItem *food = cook.foodItem(probe);
    if (!food || !countedTemperature(food->target))
        return {CookProbeEstimate::NoTarget{}};
    const double target = *food->target;
    if (value >= target)
        return {CookProbeEstimate::AtTarget{}};
    if (const Stall *stall = cook.stall(probe))
        return {CookProbeEstimate::Stalled{stall->startTemperature, double((now - stall->startedAt).count()) / 1000.0}};
    if (now - cook.startedAt < estimateWindow)
        return {CookProbeEstimate::NoEstimate{}};

    const qsizetype first = readingsFirstIndex(cook.readings, now - estimateWindow);
    // Reaching one second past the reference keeps a reading taken at that very time in the fit.
    const qsizetype end = readingsFirstIndex(cook.readings, now + std::chrono::seconds(1));
    std::int64_t n = 0;
    double sumX = 0, sumXX = 0, sumXY = 0, sumY = 0;
    for (qsizetype at = first; at < end; ++at) {
        const Reading &reading = cook.readings[at];
        if (probe >= reading.probes.size() || !countedTemperature(reading.probes[probe]))
            continue;
        // Minutes relative to the reference, so earlier readings are negative and the slope comes
        // out in °F per minute.
        const double x = double((reading.time - now).count()) / 60'000.0;
        const double y = *reading.probes[probe];
        ++n;
        sumX += x;
        sumXX += x * x;
        sumXY += x * y;
        sumY += y;
    }
    if (n < estimateMinimumReadings)
        return {CookProbeEstimate::NoEstimate{}};
    const double count = double(n);
    // This is zero when the readings share one time, which would make the slope a division by
    // zero.
    const double d = count * sumXX - sumX * sumX;
    if (d == 0)
        return {CookProbeEstimate::NoEstimate{}};
    const double slope = (count * sumXY - sumX * sumY) / d;
    if (std::isnan(slope) || slope < estimateMinimumSlope)
        return {CookProbeEstimate::NoEstimate{}};
    // A wild target puts the arrival past any date, or beyond numbers: no rise is fast enough.
    const double seconds = (target - value) / slope * 60;
    // The time counts from the probe's current value, not from the fitted line: 180 °F with a
    // target of 200 °F and 0.5 °F per minute gives 40 minutes, 2400 s. The negated comparison
    // turns NaN away as well.
    if (!(seconds <= estimateFarthest))
        return {CookProbeEstimate::NoEstimate{}};
    return {CookProbeEstimate::Estimate{seconds}};
}

double roundedEstimateSeconds(double seconds)
{
    const double minutes = seconds / 60;
    // Negated so that NaN also gets the five minutes.
    if (!(minutes >= 10))
        return 300;
    const double unit = minutes < 60 ? 5 : 10;
    // 42 minutes become 40 and 58 become 60; 75 are 7.5 units of ten and become 80.
    return std::round(minutes / unit) * unit * 60;
}

QString probeEstimateText(const CookProbeEstimate &estimate)
{
    // Has one overload for each alternative of the variant; an alternative added without one does
    // not compile.
    struct Phrase
    {
        QString operator()(const CookProbeEstimate::Stalled &) const { return QStringLiteral("stalled"); }
        QString operator()(const CookProbeEstimate::NoTarget &) const { return QStringLiteral("no target"); }
        QString operator()(const CookProbeEstimate::AtTarget &) const { return QStringLiteral("at target"); }
        QString operator()(const CookProbeEstimate::NoEstimate &) const { return QStringLiteral("no estimate yet"); }
        QString operator()(const CookProbeEstimate::NotConnected &) const { return QStringLiteral("not connected"); }
        QString operator()(const CookProbeEstimate::Estimate &e) const
        {
            return QStringLiteral("about ") + spokenDuration(roundedEstimateSeconds(e.secondsToTarget))
                + QStringLiteral(" to target, estimate");
        }
    };
    return std::visit(Phrase{}, estimate.value);
}

} // namespace cinderly
