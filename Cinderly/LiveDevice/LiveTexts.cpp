/*
 * Turns a cook's records, its latest reading and a smoker's profile into the words and symbols of
 * the live views, and settles which setpoints ask first and which probe targets are accepted. A
 * typed target goes through probeTargetFahrenheit both when it is validated and when the allowed
 * range is worked out, so the two agree. A missing reading, probe or value arrives as a null
 * pointer or an empty optional and ends as a dash, a blank or a fallback sentence. The current
 * time is handed in by the caller; what is kept between calls is the clock pattern, cached per
 * thread.
 */
#include "Cinderly/LiveDevice/LiveTexts.h"

#include "Cinderly/Analysis/DurationText.h"
#include "Cinderly/Analysis/ProbeEstimate.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Domain/GrillErrors.h"
#include "CinderlyModels/Presentation/LocaleText.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

const QString emDash = u"\u2014"_s;

// Fractional seconds, negative when `to` lies before `from`.
double secondsBetween(Date from, Date to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Empty for a missing reading, for an index outside its probes and for a probe without a
// temperature, so callers need one check for all three.
std::optional<double> probeValue(const Reading *reading, std::int64_t index)
{
    if (!reading || index < 0 || index >= reading->probes.size())
        return std::nullopt;
    return reading->probes.at(index);
}

// `field` picks the flag to word, so one function serves each row of grillStateLabels. A flag the
// reading leaves out gives a dash, not Off: unknown and off stay apart.
QString stateWord(const Reading *latest, std::optional<bool> Reading::*field)
{
    if (!latest || !(latest->*field))
        return emDash;
    return *(latest->*field) ? u"On"_s : u"Off"_s;
}

} // namespace

QString shortClockTime(Date instant)
{
    // A reading's texts call this several times: local time is the zone the C library keeps
    // loaded (a QTimeZone of the system's zone reads its file again at each call), and the
    // pattern is worked out once a locale.
    const QTime local = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(instant), Qt::LocalTime).time();
    // One cache per thread, so no lock is needed. The pattern starts empty, which makes the first
    // call work it out even when the viewer's locale equals the C locale that patternLocale begins
    // with.
    thread_local QLocale patternLocale = QLocale::c();
    thread_local QString pattern;
    const QLocale locale;
    if (pattern.isEmpty() || locale != patternLocale) {
        patternLocale = locale;
        pattern = models::localeText::shortTimePattern(locale);
    }
    return locale.toString(local, pattern);
}

QString setpointText(std::optional<double> value, const SmokerProfile &profile, TemperatureUnit unit)
{
    if (!value)
        return emDash;
    // The lookup uses the value as stored, before any conversion, so a name kept for 165 also
    // shows when the display unit is Celsius.
    const auto named = profile.setpointNames.find(*value);
    if (named != profile.setpointNames.end())
        return named->second;
    return degreesText(value, unit);
}

QList<GrillStateLabel> grillStateLabels(const Reading *latest)
{
    struct Row
    {
        QString word;
        QString symbol;
        std::optional<bool> Reading::*field;
    };
    const Row rows[] = {
        {u"Power"_s, u"power"_s, &Reading::power},
        {u"Fan"_s, u"fan"_s, &Reading::fan},
        {u"Auger"_s, u"gearshape.2"_s, &Reading::auger},
        {u"Igniter"_s, u"bolt.fill"_s, &Reading::igniter},
        {u"Light"_s, u"lightbulb"_s, &Reading::light},
    };
    QList<GrillStateLabel> labels;
    for (const Row &row : rows) {
        // Only the light is dropped when unreported. The other four stay with a dash, so without a
        // reading the line has four labels.
        if (row.field == &Reading::light && (!latest || !latest->light))
            continue;
        const bool on = latest && (latest->*row.field).value_or(false);
        labels.append({row.word + u' ' + stateWord(latest, row.field), row.symbol, on});
    }
    return labels;
}

QString grillErrorLine(const Reading *latest)
{
    const std::optional<QString> text = latest ? grillErrorsText(latest->errors) : std::nullopt;
    return text.value_or(u"The grill doesn't report errors."_s);
}

// The first check that holds gives the text: no temperature, no target, not monitored, stalled, at
// target, estimate. The at-target flag is worked out before them because the early returns carry
// it too, so it does not depend on which text wins.
ProbeStatus probeStatus(const Cook &cook, std::int64_t index, Date now)
{
    const Reading *latest = cook.latestReading();
    const std::optional<double> current = probeValue(latest, index);
    const FoodItem *food = cook.foodItem(index);
    const bool hasTarget = food && food->target;
    const bool monitoring = isMonitoring(cook.state);
    const CookProbeEstimate outlook = probeEstimate(cook, index);
    const bool atTarget = std::holds_alternative<CookProbeEstimate::AtTarget>(outlook.value);
    const QString blank = u" "_s;

    if (!current)
        return {blank, atTarget};
    if (!hasTarget)
        return {monitoring ? blank : u"No target"_s, atTarget};
    if (!monitoring)
        return {blank, atTarget};
    if (const Stall *stall = cook.stall(index))
        return {u"Stalled "_s + compactDurationText(secondsBetween(stall->startedAt, now)), atTarget};
    if (atTarget)
        return {u"At target"_s, true};
    if (const auto *estimate = std::get_if<CookProbeEstimate::Estimate>(&outlook.value); estimate && latest) {
        // The estimate counts from the latest reading's time, not from `now`, so the shown time
        // stays put until a reading or the estimate changes. A rounded estimate of 5400 s becomes
        // 5,400,000 ms, and with a reading from 13:05 the text is "About 14:35".
        const auto lead = std::chrono::milliseconds(std::llround(roundedEstimateSeconds(estimate->secondsToTarget) * 1000));
        return {u"About "_s + shortClockTime(latest->time + lead), false};
    }
    return {u"No estimate yet"_s, false};
}

QString probeAccessibleLabel(const Cook &cook, std::int64_t index, const QString &deviceName, TemperatureUnit unit)
{
    const QString prefix = deviceName.isEmpty() ? QString() : deviceName + u", "_s;
    // Indexes start at 0 and spoken probe numbers at 1, so index 0 is read as "probe 1".
    const QString name = prefix + cook.probeLabel(index) + u", probe "_s + QString::number(index + 1);
    const std::optional<double> current = probeValue(cook.latestReading(), index);
    // A probe without a temperature ends here: its target and estimate are not spoken.
    if (!current)
        return name + u", not connected"_s;
    QStringList parts{name, spokenTemperature(current, unit)};
    const FoodItem *food = cook.foodItem(index);
    if (food && food->target) {
        parts.append(u"target "_s + QString::number(displayDegrees(food->target, unit).value_or(0)));
        parts.append(probeEstimateText(probeEstimate(cook, index)));
    }
    return parts.join(u", "_s);
}

QString probeTargetChipText(const Cook &cook, std::int64_t index, TemperatureUnit unit)
{
    const FoodItem *food = cook.foodItem(index);
    const std::optional<double> target = food ? food->target : std::nullopt;
    // Without a target the chip invites the user to set one, which is offered only while the cook
    // is monitored. A target that exists is shown in any state.
    if (!target)
        return isMonitoring(cook.state) ? u"Set Target"_s : QString();
    return u"Target "_s + degreesText(target, unit);
}

std::optional<CookNotice> cookNotice(const Cook &cook, const Smoker &smoker, Date now)
{
    switch (cook.state) {
    case CookState::waiting: {
        // Whole minutes, cut off: 9 min 59 s gives 9 and keeps the neutral wording, 10 min gives
        // the stale one.
        const auto minutes = std::int64_t(secondsBetween(cook.startedAt, now) / 60);
        if (minutes > 9) {
            // 10'800 seconds are three hours, so a cook started at 12:00 names 15:00. This only
            // words the time; nothing is stopped here.
            return CookNotice{u"No reading after "_s + QString::number(minutes) + u" minutes. Check that "_s
                                  + smoker.name + u" is on and connected to Wi-Fi. Cinderly stops recording at "_s
                                  + shortClockTime(cook.startedAt + std::chrono::seconds(10'800))
                                  + u" if nothing arrives."_s,
                              u"hourglass"_s, StatusTone::Stale};
        }
        return CookNotice{u"Waiting for "_s + smoker.name
                              + u"'s first reading. Turn the grill on, or check that it's connected to Wi-Fi."_s,
                          u"hourglass"_s, StatusTone::Neutral};
    }
    case CookState::live: {
        const Reading *latest = cook.latestReading();
        // Only a reported off matches: an empty flag compares unequal to false. The test comes
        // before the contested stream, so when both hold the user reads that the grill is off.
        if (latest && latest->power == false) {
            return CookNotice{smoker.name
                                  + u" reports it's off. That's expected while the food rests. Cinderly stops "
                                    "recording if the grill stays quiet for 30 minutes."_s,
                              u"power"_s, StatusTone::Neutral};
        }
        if (cook.streamContested) {
            return CookNotice{u"Another app is connected to "_s + smoker.name
                                  + u". The grill sends readings to one app at a time, so Cinderly may miss some. It "
                                    "reconnects automatically. Close the other app to keep this smoke's temperatures "
                                    "complete."_s,
                              u"app.connected.to.app.below.fill"_s, StatusTone::Stale};
        }
        return std::nullopt;
    }
    // Listed one by one instead of under a default, so that a compiler warning for unhandled enum
    // values can point here when a state is added.
    case CookState::stale:
    case CookState::offline:
    case CookState::stopped:
    case CookState::notMonitoring:
        break;
    }
    return std::nullopt;
}

QString liveBadgeLabel(const Cook &cook, Date tick)
{
    const Reading *latest = cook.latestReading();
    // Until the first reading the cook's start serves as the last activity, so the badge has an
    // instant to show.
    const Date lastActivity = latest ? latest->time : cook.startedAt;
    switch (cook.state) {
    case CookState::live: {
        QString ago = agoText(secondsBetween(lastActivity, tick));
        ago.remove(u" ago"_s);
        return u"Live \u00B7 "_s + ago;
    }
    case CookState::stale:
        return u"Stale \u00B7 as of "_s + shortClockTime(lastActivity);
    case CookState::offline:
        return u"Offline \u00B7 last "_s + shortClockTime(lastActivity);
    case CookState::stopped:
        return u"Stopped"_s;
    case CookState::notMonitoring:
        return u"Not recording"_s;
    case CookState::waiting:
        break;
    }
    return u"Waiting"_s;
}

QString failedDeviceState(const SmokeDevice &device, const std::optional<QString> &busyWithSmoke)
{
    if (device.issue == u"smoker_busy")
        return busyWithSmoke ? u"Recording for "_s + *busyWithSmoke : u"Recording for another smoke"_s;
    if (device.issue == u"limit_reached")
        return u"3 smokers are already recording"_s;
    return u"Not available"_s;
}

bool setpointChangeNeedsConfirmation(double value, const Reading *latest)
{
    // Without a known setpoint the value is compared with itself and the difference is 0. From
    // 225, a change to 325 is exactly 100 and goes through, while 326 asks.
    const double reference = latest && latest->setpoint ? *latest->setpoint : value;
    return std::abs(value - reference) > 100;
}

double probeTargetFahrenheit(std::int64_t typed, TemperatureUnit unit)
{
    const double value = double(typed);
    // Multiplying before dividing keeps this exact where the result is whole: 95 °C gives 855 / 5
    // + 32 = 203 °F.
    return unit == TemperatureUnit::celsius ? value * 9 / 5 + 32 : value;
}

bool probeTargetIsValid(std::int64_t typed, TemperatureUnit unit, const ProbeChannel *channel)
{
    if (!channel)
        return true;
    const double fahrenheit = probeTargetFahrenheit(typed, unit);
    return channel->min <= fahrenheit && fahrenheit <= channel->max;
}

// Rounds both bounds inward in the display unit, then corrects them. For 0 to 300 °F in Celsius
// the bounds are about -17.8 and 148.9, which gives -17 to 148: -18 °C would be -0.4 °F and 149 °C
// would be 300.2 °F, both outside.
std::optional<WholeRange> probeTargetRange(const ProbeChannel &channel, TemperatureUnit unit)
{
    const double low = displayValue(unit, channel.min);
    const double high = displayValue(unit, channel.max);
    // Beyond this a whole number has no exact double neighbour to step to.
    constexpr double limit = 1e15;
    // This must stay ahead of the casts below, since converting a double that std::int64_t cannot
    // hold is undefined.
    if (!std::isfinite(low) || !std::isfinite(high) || std::abs(low) > limit || std::abs(high) > limit)
        return std::nullopt;
    // The conversion may land a hair beside a whole number: settle each end against the very
    // comparison validation makes.
    auto from = std::int64_t(std::ceil(low));
    // Each end is moved both ways: inward until the bound accepts it, then outward while the next
    // number is accepted as well.
    while (probeTargetFahrenheit(from, unit) < channel.min)
        ++from;
    while (probeTargetFahrenheit(from - 1, unit) >= channel.min)
        --from;
    auto to = std::int64_t(std::floor(high));
    while (probeTargetFahrenheit(to, unit) > channel.max)
        --to;
    while (probeTargetFahrenheit(to + 1, unit) <= channel.max)
        ++to;
    return WholeRange{from, to};
}

QString probeTargetRangeMessage(const ProbeChannel &channel, TemperatureUnit unit)
{
    const std::optional<WholeRange> range = probeTargetRange(channel, unit);
    const WholeRange shown = range.value_or(WholeRange{});
    return u"Enter a whole number from "_s + QString::number(shown.from) + u" to "_s + QString::number(shown.to)
        + u"."_s;
}

std::int64_t initialProbeTarget(std::optional<double> knownTarget, TemperatureUnit unit)
{
    if (const std::optional<std::int64_t> shown = displayDegrees(knownTarget, unit))
        return *shown;
    // Both defaults are the same temperature, 95 * 9 / 5 + 32 = 203, so the suggestion does not
    // depend on the unit.
    return unit == TemperatureUnit::celsius ? 95 : 203;
}

} // namespace cinderly
