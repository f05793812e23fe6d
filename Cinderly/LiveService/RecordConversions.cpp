/*
 * Turns the service's records into the application's own types, with temperatures in °F, times as
 * dates and probe channels as zero-based indexes. Channel names pass through one lookup, which
 * tries the smoker's own food channels first and the "food-N" pattern second, so food items, stall
 * events and reading histories agree on which probe is meant. Events are applied in place to a
 * cook the caller owns, and the returned bool says whether it changed. Input that can't be
 * understood gives an empty optional or false, not an exception. Nothing is kept between calls,
 * but stall events must be applied in their order, because an end closes a stall that an earlier
 * start opened.
 */
#include "Cinderly/LiveService/RecordConversions.h"

#include "Cinderly/Analysis/TemperatureText.h"

#include "CinderlyModels/Live/CookEvent.h"
#include "CinderlyModels/Live/ReadingSeries.h"
#include "CinderlyModels/Smokers/Me.h"
#include "CinderlyModels/Smokers/Smoker.h"
#include "CinderlyModels/Smokes/FoodItem.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

constexpr QStringView foodChannelPrefix = u"food-";

// "food-N" as N - 1, when N is a whole decimal number with an optional sign.
std::optional<std::int64_t> prefixedProbeIndex(const QString &channel)
{
    // The sign belongs to the number, not the prefix: "food-3" gives 2, "food-+3" also gives 2,
    // and "food-0" gives -1, which probeIndex turns away.
    if (!channel.startsWith(foodChannelPrefix))
        return std::nullopt;
    const QStringView rest = QStringView(channel).mid(foodChannelPrefix.size());
    if (rest.isEmpty())
        return std::nullopt;
    // Every character after the sign is checked here because toLongLong tolerates surrounding
    // white space, so "food- 3" would otherwise pass as a number.
    const QStringView digits = (rest.front() == u'+' || rest.front() == u'-') ? rest.mid(1) : rest;
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    // Digits alone don't make the number fit: twenty nines pass the check above and fail here.
    const qlonglong number = rest.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return std::int64_t(number) - 1;
}

// The position counts food channels only. With channels pit, A and B, where A and B are food, B is
// 1. An id the profile doesn't list still falls through to the "food-N" pattern, so the result can
// lie beyond the smoker's own probes, and callers that index with it must check the range.
std::optional<std::int64_t> foodChannelIndex(const QString &channel, const models::Smoker *smoker)
{
    if (smoker) {
        std::int64_t index = 0;
        for (const models::ChannelProfile &each : smoker->profile.channels) {
            if (each.kind != models::ChannelProfile::Kind::food)
                continue;
            if (each.id == channel)
                return index;
            ++index;
        }
    }
    return prefixedProbeIndex(channel);
}

// The pointer leads into the event's data and holds only as long as that data is unchanged.
const models::JSONValue *member(const models::JSONValue::Object &data, const QString &key)
{
    const auto found = data.find(key);
    return found == data.end() ? nullptr : &found->second;
}

std::optional<double> numberMember(const models::JSONValue::Object &data, const QString &key)
{
    const models::JSONValue *value = member(data, key);
    return value ? value->numberValue() : std::nullopt;
}

std::optional<std::int64_t> channelIndexOf(const models::CookEvent &event, const models::Smoker *smoker)
{
    const models::JSONValue *channel = member(event.data, u"channel"_s);
    const std::optional<QString> text = channel ? channel->stringValue() : std::nullopt;
    return text ? probeIndex(text, smoker) : std::nullopt;
}

// Adds the gap that ends at the event's time. Its start is "from" when that is a number, else the
// event's time less "durationMs": an event at 10000 with a duration of 4000 gives a gap from 6000
// to 10000. A "from" that is a number but out of range rejects the event, and the duration is not
// tried.
bool applyGapEnded(const models::CookEvent &event, Cook &cook)
{
    if (event.data.empty())
        return false;
    const std::int64_t at = event.at.milliseconds;
    std::optional<std::int64_t> start;
    // Whole milliseconds; a value beyond the range of a date is no time at all.
    const auto whole = [](double value) -> std::optional<std::int64_t> {
        const double truncated = std::trunc(value);
        // Written as a negated "inside the range" so that NaN, which fails both comparisons, is
        // rejected too. The upper bound is strict because the largest int64 rounds up to 2^63 as a
        // double, and converting that value back would overflow.
        if (!(truncated > double(std::numeric_limits<std::int64_t>::min())
              && truncated < double(std::numeric_limits<std::int64_t>::max())))
            return std::nullopt;
        return std::int64_t(truncated);
    };
    if (const std::optional<double> from = numberMember(event.data, u"from"_s)) {
        start = whole(*from);
    } else if (const std::optional<double> duration = numberMember(event.data, u"durationMs"_s)) {
        if (const std::optional<std::int64_t> length = whole(*duration)) {
            std::int64_t difference = 0;
            // A negative duration of great size would push the difference past the range; the
            // start then stays unset and the event is refused.
            if (!__builtin_sub_overflow(at, *length, &difference))
                start = difference;
        }
    }
    // A gap must have a length above zero, so a start at or after the end changes nothing.
    if (!start || *start >= at)
        return false;
    cook.gaps.append(DateInterval{Date(std::chrono::milliseconds(*start)), event.at.date()});
    return true;
}

// Opens a stall on the event's probe. Only the channel is required: without a usable temperature
// the stall is still recorded, with none.
bool applyStallStarted(const models::CookEvent &event, Cook &cook, const models::Smoker *smoker)
{
    const std::optional<std::int64_t> index = channelIndexOf(event, smoker);
    if (!index)
        return false;
    // A present start temperature decides, even when it is not a number.
    const models::JSONValue *startValue = member(event.data, u"startTemperature"_s);
    if (!startValue)
        startValue = member(event.data, u"temperature"_s);
    std::optional<double> temperature = startValue ? startValue->numberValue() : std::nullopt;
    const models::JSONValue *unit = member(event.data, u"unit"_s);
    // Only the exact text "C" converts, so 74 becomes 165.2. With another unit or none, the number
    // is kept as °F.
    if (temperature && unit && unit->stringValue() == u"C"_s)
        temperature = *temperature * 9 / 5 + 32;
    // Keeps at most one open stall for a probe: a second start replaces the unfinished one, while
    // stalls that have ended stay as history.
    cook.stalls.removeIf([&](const Stall &stall) { return stall.probeIndex == *index && !stall.endedAt; });
    cook.stalls.append(Stall{*index, event.at.date(), temperature, std::nullopt});
    return true;
}

// Searches from the back, so the open stall added last is the one closed. An end with no open
// stall on that probe leaves the cook as it was and returns false.
bool applyStallEnded(const models::CookEvent &event, Cook &cook, const models::Smoker *smoker)
{
    const std::optional<std::int64_t> index = channelIndexOf(event, smoker);
    if (!index)
        return false;
    for (qsizetype position = cook.stalls.size() - 1; position >= 0; --position) {
        const Stall &stall = cook.stalls.at(position);
        if (stall.probeIndex == *index && !stall.endedAt) {
            cook.stalls[position].endedAt = event.at.date();
            return true;
        }
    }
    return false;
}

} // namespace

// An absent unit doesn't equal celsius, so the value passes through unchanged. 100 in celsius
// gives 212.
double fahrenheit(double value, std::optional<models::TemperatureUnit> unit)
{
    return unit == models::TemperatureUnit::celsius ? value * 9 / 5 + 32 : value;
}

std::optional<double> fahrenheit(std::optional<double> value, std::optional<models::TemperatureUnit> unit)
{
    if (!value)
        return std::nullopt;
    return fahrenheit(*value, unit);
}

// The pointer leads into the caller's vector and is lost when that vector is changed or destroyed.
const models::Smoker *findSmoker(const std::vector<models::Smoker> &smokers, const QString &id)
{
    const auto found = std::find_if(smokers.begin(), smokers.end(), [&](const models::Smoker &each) { return each.id == id; });
    return found == smokers.end() ? nullptr : &*found;
}

// The reverse of probeIndex, counting food channels in the same way. Without a smoker, or past its
// last food channel, probe 2 becomes "food-3". The two loops must keep the same order and filter,
// or an id would not come back to its probe.
QString channelID(std::int64_t probe, const models::Smoker *smoker)
{
    if (smoker && probe >= 0) {
        std::int64_t index = 0;
        for (const models::ChannelProfile &each : smoker->profile.channels) {
            if (each.kind != models::ChannelProfile::Kind::food)
                continue;
            if (index == probe)
                return each.id;
            ++index;
        }
    }
    return foodChannelPrefix.toString() + QString::number(probe + 1);
}

std::optional<std::int64_t> probeIndex(const std::optional<QString> &channel, const models::Smoker *smoker)
{
    if (!channel)
        return std::nullopt;
    const std::optional<std::int64_t> index = foodChannelIndex(*channel, smoker);
    if (!index || *index < 0)
        return std::nullopt;
    return index;
}

// An empty custom type is left unset, and a probe channel that can't be resolved leaves the item
// without a probe. A weight in any unit but kg is taken as lb.
FoodItem foodItem(const models::FoodItem &item, const models::Smoker *smoker)
{
    FoodItem converted;
    converted.id = item.id;
    converted.foodType = item.foodType;
    if (!item.customType.isEmpty())
        converted.customType = item.customType;
    converted.label = item.label;
    if (item.weight) {
        converted.weight = item.weight->value;
        converted.weightUnit = item.weight->unit == models::Weight::Unit::kg ? WeightUnit::kg : WeightUnit::lb;
    }
    converted.probeIndex = probeIndex(item.probeChannel, smoker);
    if (item.target)
        converted.target = fahrenheit(item.target->temperature, item.target->unit);
    converted.notes = item.notes;
    return converted;
}

AccountState accountState(const models::Me &me)
{
    AccountState state;
    state.accountID = me.accountId;
    state.settings.unit = me.settings.unit == models::TemperatureUnit::celsius ? TemperatureUnit::celsius
                                                                               : TemperatureUnit::fahrenheit;
    state.settings.defaultAutoStopHours = me.settings.defaultAutoStopHours;
    // One disabled adapter is enough to set this; an account with no adapters is not paused.
    state.adapterPaused = std::any_of(me.adapters.begin(), me.adapters.end(),
                                      [](const models::AdapterStatus &adapter) { return !adapter.enabled; });
    return state;
}

bool apply(const models::CookEvent &event, Cook &cook, const models::Smoker *smoker)
{
    if (event.type == models::CookEventType::gapEnded)
        return applyGapEnded(event, cook);
    if (event.type == models::CookEventType::stallStarted)
        return applyStallStarted(event, cook, smoker);
    if (event.type == models::CookEventType::stallEnded)
        return applyStallEnded(event, cook, smoker);
    return false;
}

QList<Reading> readings(const models::ReadingSeries &series, const models::Smoker *smoker, qsizetype minimumProbes)
{
    // The j-th non-pit channel names the j-th value of every point, and lands on its probe index.
    std::vector<std::pair<std::size_t, std::int64_t>> slots;
    std::size_t column = 0;
    for (const QString &channel : series.channels) {
        if (channel == u"pit")
            continue;
        // A channel that maps to no probe gets no slot but still advances the column, since its
        // values take up a place in every point. For "pit", "x", "food-1" the slot is column 1 to
        // probe 0.
        if (const std::optional<std::int64_t> index = probeIndex(channel, smoker))
            slots.emplace_back(column, *index);
        ++column;
    }
    // Wide enough for every non-pit column, even one without a slot, and for the caller's minimum:
    // two columns and a minimum of 4 give 4.
    const qsizetype width = std::max<qsizetype>(minimumProbes, qsizetype(column));
    QList<Reading> result;
    result.reserve(qsizetype(series.points.size()));
    for (const models::SeriesPoint &point : series.points) {
        Reading reading;
        reading.time = Date(std::chrono::milliseconds(point.t));
        reading.grill = fahrenheit(point.grill, series.unit);
        reading.setpoint = fahrenheit(point.setpoint, series.unit);
        reading.probes.resize(width);
        for (const auto &[source, index] : slots) {
            // Points may carry fewer values than there are channels, and an index can exceed the
            // width: "food-9" alone with a minimum of 4 has index 8 and is dropped. Slots not
            // filled keep their default value.
            if (source < point.probes.size() && index < width)
                reading.probes[index] = fahrenheit(point.probes[source], series.unit);
        }
        reading.power = point.power;
        result.append(std::move(reading));
    }
    return result;
}

void sortMarks(QList<Mark> &marks)
{
    std::stable_sort(marks.begin(), marks.end(), [](const Mark &a, const Mark &b) { return a.time < b.time; });
}

QString alertTemperatureText(std::optional<double> value, std::optional<models::TemperatureUnit> unit,
                             TemperatureUnit displayUnit)
{
    return degreesWithUnitText(fahrenheit(value, unit), displayUnit);
}

} // namespace cinderly
