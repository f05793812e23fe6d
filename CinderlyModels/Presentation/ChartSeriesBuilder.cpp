/*
 * Keeps a cook's samples as parallel columns that share one row index, and cuts them into chart
 * segments on request. load() starts over from a page of history, append() adds newer live rows,
 * and apply() keeps the gap list up to date from events. trim() moves the start of the kept rows
 * forward and compacts the columns now and then. build() picks the rows of a time window, decides
 * once where lines must break, then walks each line's column over those rows. Values stay in the
 * unit they arrived in until build() converts them, so a new display unit needs no reload.
 */
#include "CinderlyModels/Presentation/ChartSeriesBuilder.h"

#include "CinderlyModels/Presentation/Rounding.h"
#include "CinderlyModels/Presentation/SeriesBreaks.h"
#include "CinderlyModels/Presentation/Temperature.h"
#include "CinderlyModels/Smokers/Channels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace cinderly::models {

namespace {

// NaN never compares equal, not even to itself, so a missing value has to be tested with
// std::isnan.
constexpr double missingValue = std::numeric_limits<double>::quiet_NaN();
constexpr std::int64_t defaultIntervalMs = 5'000;
// Stands in for the end of an open gap, so that the gap reaches past any later sample.
constexpr std::int64_t openEnd = std::numeric_limits<std::int64_t>::max();

double storedValue(std::optional<double> value)
{
    return value.value_or(missingValue);
}

// Readers test for a unit with >= 0, which relies on the enumerators of TemperatureUnit not being
// negative.
std::int8_t storedUnit(std::optional<TemperatureUnit> unit)
{
    return unit ? std::int8_t(*unit) : std::int8_t(-1);
}

// The probe number that orders channels: the number after "food-", else 0.
std::int64_t channelOrder(const QString &channel)
{
    return Channels::foodIndex(channel).value_or(0);
}

// A reason that is absent, not text or not recognised falls back to silence, so the gap itself is
// still recorded.
Gap::Reason gapReason(const JSONValue::Object &data)
{
    const auto found = data.find(QStringLiteral("reason"));
    const std::optional<QString> text = found == data.end() ? std::nullopt : found->second.stringValue();
    if (!text)
        return Gap::Reason::silence;
    return platform::json::fromRawValue<Gap::Reason>(QStringView(*text)).value_or(Gap::Reason::silence);
}

// A number of the event's data as whole milliseconds; none when absent or not a time.
std::optional<std::optional<std::int64_t>> eventMilliseconds(const JSONValue::Object &data, const QString &key)
{
    // Three outcomes: an empty outer optional means the number does not fit, an empty inner one
    // means there is no number, and otherwise the inner one holds the milliseconds. apply() treats
    // the first two differently for a gap's start.
    const auto found = data.find(key);
    const std::optional<double> number = found == data.end() ? std::nullopt : found->second.numberValue();
    if (!number)
        return std::optional<std::int64_t>();
    const std::optional<std::int64_t> whole = truncatedInteger(*number);
    if (!whole)
        return std::nullopt;
    return whole;
}

} // namespace

ChartSeriesBuilder::ChartSeriesBuilder(TemperatureUnit displayUnit, std::int64_t liveIntervalMs)
    : m_displayUnit(displayUnit), m_liveIntervalMs(liveIntervalMs)
{
}

ChartSeriesBuilder::ChartSeriesBuilder(const ReadingSeries &series, TemperatureUnit displayUnit, std::int64_t liveIntervalMs)
    : ChartSeriesBuilder(displayUnit, liveIntervalMs)
{
    load(series);
}

// Leaves m_gaps alone; load() replaces those itself.
void ChartSeriesBuilder::clearSamples()
{
    m_first = 0;
    m_t.clear();
    m_interval.clear();
    m_unit.clear();
    m_grill.clear();
    m_setpoint.clear();
    m_probeColumns.clear();
    m_slotNames.clear();
    m_channels.clear();
}

// Returns the channel's column number, adding a column on first sight. The new column is filled
// with NaN for the rows already stored, trimmed ones included, so that it stays as long as m_t.
// Adding one may move m_probeColumns in memory, so callers hold on to slot numbers and not to
// references.
std::size_t ChartSeriesBuilder::slotOf(const QString &channel)
{
    const auto found = std::find(m_slotNames.begin(), m_slotNames.end(), channel);
    if (found != m_slotNames.end())
        return std::size_t(found - m_slotNames.begin());
    m_slotNames.push_back(channel);
    m_probeColumns.emplace_back(m_t.size(), missingValue);
    return m_slotNames.size() - 1;
}

// Adds one row to every column at once, which keeps their lengths equal. Probe values start as
// missing; the caller then writes the known ones through back().
void ChartSeriesBuilder::pushRow(Timestamp t, std::int64_t intervalMs, std::optional<TemperatureUnit> unit,
                                 std::optional<double> grill, std::optional<double> setpoint)
{
    m_t.push_back(t.milliseconds);
    m_interval.push_back(intervalMs);
    m_unit.push_back(storedUnit(unit));
    m_grill.push_back(storedValue(grill));
    m_setpoint.push_back(storedValue(setpoint));
    for (std::vector<double> &column : m_probeColumns)
        column.push_back(missingValue);
}

void ChartSeriesBuilder::load(const ReadingSeries &series)
{
    clearSamples();
    const std::int64_t interval = series.resolutionMs > 0 ? series.resolutionMs : defaultIntervalMs;
    // A point lists its probe values by position in probeChannels(); this maps each position to
    // its slot.
    std::vector<std::size_t> positionSlots;
    for (const QString &channel : series.probeChannels()) {
        positionSlots.push_back(slotOf(channel));
        m_channels.push_back(positionSlots.back());
    }

    // Sorted by time, keeping the service's order among equal times.
    std::vector<std::size_t> order(series.points.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // append(), trim() and build() all depend on ascending times, the last two for their binary
    // searches.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return series.points[a].t < series.points[b].t; });

    m_t.reserve(order.size());
    m_interval.reserve(order.size());
    m_unit.reserve(order.size());
    m_grill.reserve(order.size());
    m_setpoint.reserve(order.size());
    for (std::vector<double> &column : m_probeColumns)
        column.reserve(order.size());
    for (std::size_t index : order) {
        const SeriesPoint &point = series.points[index];
        pushRow(Timestamp{point.t}, interval, series.unit, point.grill, point.setpoint);
        // A point may carry fewer or more values than there are channels; only positions present
        // in both are read.
        const std::size_t positions = std::min(point.probes.size(), positionSlots.size());
        for (std::size_t i = 0; i < positions; ++i) {
            if (point.probes[i])
                m_probeColumns[positionSlots[i]].back() = *point.probes[i];
        }
    }
    m_gaps = series.gaps;
}

// Orders by number and not by text, so food-10 comes after food-2. Channels without a number count
// as 0 and go ahead of food-1, keeping their order among themselves.
void ChartSeriesBuilder::sortChannels()
{
    std::stable_sort(m_channels.begin(), m_channels.end(),
                     [&](std::size_t a, std::size_t b) { return channelOrder(m_slotNames[a]) < channelOrder(m_slotNames[b]); });
}

bool ChartSeriesBuilder::append(const Reading &reading)
{
    // Tested before slotOf() can add a column, so a refused reading leaves no trace. An equal time
    // is refused too.
    if (m_t.size() > m_first && m_t.back() >= reading.receivedAt.milliseconds)
        return false;
    // Collected first because the row these values belong to does not exist until pushRow() has
    // run.
    std::vector<std::pair<std::size_t, double>> values;
    for (const ProbeReading &probe : reading.probes) {
        const std::size_t slot = slotOf(probe.channel);
        if (std::find(m_channels.begin(), m_channels.end(), slot) == m_channels.end())
            m_channels.push_back(slot);
        // The channel is registered above even when its temperature is left out here, so a
        // disconnected probe still shows up in channels().
        if (probe.connected != false && probe.temperature)
            values.emplace_back(slot, *probe.temperature);
    }
    sortChannels();
    pushRow(reading.receivedAt, m_liveIntervalMs, reading.unit, reading.grill, reading.setpoint);
    for (const auto &[slot, value] : values)
        m_probeColumns[slot].back() = value;
    return true;
}

// A gap is identified by its start: a second one with the same start updates the end and reason
// instead of adding another band.
void ChartSeriesBuilder::upsertGap(Gap gap)
{
    const auto same = std::find_if(m_gaps.begin(), m_gaps.end(), [&](const Gap &g) { return g.from == gap.from; });
    if (same != m_gaps.end()) {
        same->to = gap.to;
        same->reason = gap.reason;
        return;
    }
    m_gaps.push_back(gap);
    std::stable_sort(m_gaps.begin(), m_gaps.end(), [](const Gap &a, const Gap &b) { return a.from < b.from; });
}

void ChartSeriesBuilder::apply(const CookEvent &event)
{
    if (event.type == CookEventType::gapStarted) {
        const std::optional<std::optional<std::int64_t>> from = eventMilliseconds(event.data, QStringLiteral("from"));
        if (!from)
            return;
        // An event without a start time counts from its own time, while one whose number does not
        // fit was dropped above.
        upsertGap({from->has_value() ? Timestamp{**from} : event.at, std::nullopt, gapReason(event.data)});
    } else if (event.type == CookEventType::gapEnded) {
        // Closes the open gap nearest the end of the list, which is the one that started last.
        for (auto gap = m_gaps.rbegin(); gap != m_gaps.rend(); ++gap) {
            if (!gap->to) {
                gap->to = event.at;
                return;
            }
        }
        const std::optional<std::optional<std::int64_t>> duration = eventMilliseconds(event.data, QStringLiteral("durationMs"));
        if (!duration || !duration->has_value())
            return;
        // With no open gap, the start is worked out backwards: an end at 600000 with a duration of
        // 240000 gives a start at 360000. A subtraction that overflows drops the event.
        std::int64_t from = 0;
        if (__builtin_sub_overflow(event.at.milliseconds, **duration, &from))
            return;
        upsertGap({Timestamp{from}, event.at, Gap::Reason::silence});
    }
}

void ChartSeriesBuilder::trim(Timestamp before)
{
    // A sample exactly at the cutoff is kept. The search starts at m_first, so an earlier cutoff
    // never brings trimmed rows back.
    m_first = std::size_t(std::lower_bound(m_t.begin() + std::ptrdiff_t(m_first), m_t.end(), before.milliseconds) - m_t.begin());
    std::erase_if(m_gaps, [&](const Gap &g) { return g.to && *g.to < before; });
    // Trimmed samples are dropped in bulk once they outnumber the kept ones, so trimming on
    // every live reading never shifts the columns each time.
    if (m_first > 0 && m_first * 2 >= m_t.size()) {
        // Every column must lose the same rows, or values would slide to other times. With 10
        // rows, 4 trimmed ones stay in place, while 5 trigger the erase.
        const auto drop = [&](auto &column) { column.erase(column.begin(), column.begin() + std::ptrdiff_t(m_first)); };
        drop(m_t);
        drop(m_interval);
        drop(m_unit);
        drop(m_grill);
        drop(m_setpoint);
        for (std::vector<double> &column : m_probeColumns)
            drop(column);
        m_first = 0;
    }
}

std::optional<Timestamp> ChartSeriesBuilder::lastSampleAt() const
{
    if (m_t.size() <= m_first)
        return std::nullopt;
    return Timestamp{m_t.back()};
}

std::vector<QString> ChartSeriesBuilder::channels() const
{
    std::vector<QString> names;
    for (std::size_t slot : m_channels)
        names.push_back(m_slotNames[slot]);
    return names;
}

ChartSeriesBuilder::Sample ChartSeriesBuilder::sample(std::size_t index) const
{
    // The index counts from the oldest kept sample. Only the first read is bounds-checked: at()
    // throws for a row past the end before the unchecked reads below are reached.
    const std::size_t row = m_first + index;
    Sample s;
    s.t = Timestamp{m_t.at(row)};
    s.intervalMs = m_interval[row];
    if (m_unit[row] >= 0)
        s.unit = TemperatureUnit(m_unit[row]);
    if (!std::isnan(m_grill[row]))
        s.grill = m_grill[row];
    if (!std::isnan(m_setpoint[row]))
        s.setpoint = m_setpoint[row];
    for (std::size_t slot = 0; slot < m_slotNames.size(); ++slot) {
        if (!std::isnan(m_probeColumns[slot][row])) {
            s.probes.emplace(m_slotNames[slot], m_probeColumns[slot][row]);
            s.reportedChannels.insert(m_slotNames[slot]);
        }
    }
    return s;
}

ChartData ChartSeriesBuilder::build(std::optional<ClosedRange<Timestamp>> range) const
{
    ChartData data;
    data.unit = m_displayUnit;

    auto lo = m_t.begin() + std::ptrdiff_t(m_first);
    auto hi = m_t.end();
    if (range) {
        // Both ends of the range are inclusive. The second search begins at lo, so a range with
        // its ends reversed selects no rows.
        lo = std::lower_bound(lo, hi, range->lower.milliseconds);
        hi = std::upper_bound(lo, hi, range->upper.milliseconds);
    }
    const std::size_t first = std::size_t(lo - m_t.begin());
    const std::size_t end = std::size_t(hi - m_t.begin());

    if (first < end) {
        // Where every line breaks by time alone: the same for all kinds.
        std::vector<GapCrossing::Span> spans;
        spans.reserve(m_gaps.size());
        for (const Gap &gap : m_gaps)
            spans.push_back({gap.from.milliseconds, gap.to ? gap.to->milliseconds : openEnd});
        GapCrossing crossing(std::move(spans));
        std::vector<bool> breaksBefore(end - first, false);
        for (std::size_t row = first + 1; row < end; ++row) {
            // The larger interval of the two rows counts. Where history at 60000 ms meets live
            // readings at 5000 ms, the threshold comes from 60000, so the coarser spacing sets the
            // limit at the join.
            const std::int64_t threshold = breakThreshold(std::max(m_interval[row - 1], m_interval[row]));
            const bool tooLong = saturatingSubtract(m_t[row], m_t[row - 1]) > threshold;
            // The first row of the window has no entry set, since no earlier row is drawn.
            // crosses() stands on the left and so runs for each pair of neighbouring rows, in
            // ascending time.
            breaksBefore[row - first] = crossing.crosses(m_t[row - 1], m_t[row]) || tooLong;
        }

        // A segment is a stretch of consecutive rows that all carry a value and no break between
        // them, so each is found first and then filled at its exact size.
        auto addLine = [&](const ChartSeriesKind &kind, const std::vector<double> &values) {
            // Counts only segments that are emitted, within this one build. The same stretch can
            // get another number, and so another id, when the window moves.
            int index = 0;
            auto emit = [&](std::size_t from, std::size_t to) {
                // Empty runs are normal, for example between two missing values in a row.
                if (from == to)
                    return;
                std::vector<ChartPoint> points(to - from);
                // The cast is valid because a row without a unit never becomes part of a run.
                for (std::size_t row = from; row < to; ++row)
                    points[row - from] = {Timestamp{m_t[row]}, Temperature::convertValue(values[row], TemperatureUnit(m_unit[row]), m_displayUnit)};
                data.segments.push_back({kind, index++, std::move(points)});
            };
            std::size_t runStart = first;
            for (std::size_t row = first; row < end; ++row) {
                // The break must be handled before the missing value. If a row has both, the other
                // order would set runStart past the row and then emit a run that ends before it
                // starts. Example: with rows 0 to 4, no value at 2 and a break before 4, the
                // segments are rows 0 to 1, row 3 and row 4.
                if (breaksBefore[row - first]) {
                    emit(runStart, row);
                    runStart = row;
                }
                if (std::isnan(values[row]) || m_unit[row] < 0) {
                    emit(runStart, row);
                    runStart = row + 1;
                }
            }
            emit(runStart, end);
        };
        // The order of these calls fixes the order of the segments, and with it that of
        // ChartData::kinds(). A line without values in the window adds no segment.
        addLine(ChartSeriesKind::grill(), m_grill);
        addLine(ChartSeriesKind::setpoint(), m_setpoint);
        for (std::size_t slot : m_channels) {
            const std::vector<double> &column = m_probeColumns[slot];
            const bool reported = std::any_of(column.begin() + std::ptrdiff_t(first), column.begin() + std::ptrdiff_t(end),
                                              [](double v) { return !std::isnan(v); });
            if (reported)
                addLine(ChartSeriesKind::probe(m_slotNames[slot]), column);
        }
    }

    for (const Gap &gap : m_gaps) {
        // An open gap is taken to last until the end of the range, so it appears once it has
        // started by then. Bands keep their full extent and are not clipped, and they are added
        // even when the window holds no samples.
        if (range && !(gap.from <= range->upper && gap.to.value_or(range->upper) >= range->lower))
            continue;
        data.gaps.push_back({gap.from, gap.to, gap.reason});
    }
    return data;
}

} // namespace cinderly::models
