/*
 * Turns a pointer position over the chart into a time, and that time into readout rows and dots.
 * recordedSpan() gives the limits cursorTime() checks against, cursorDevices() then picks the
 * readings near the accepted time, and cursorDots() places them on the chart. The last two should
 * get the same hidden set and unit, so that the card and the dots agree.
 */
#include "Cinderly/Charts/ChartCursor.h"

#include "Cinderly/Analysis/FleetRecords.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Charts/ChartMetrics.h"
#include "Cinderly/Domain/Smoke.h"

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

// How far past the first and last reading the cursor still answers.
constexpr auto cursorGrace = 60s;
constexpr auto nearReading = 600s;

// No probe number stands for the grill's line.
bool lineHidden(const QSet<ChartSeriesKey> &hidden, std::int64_t device, std::optional<std::int64_t> probe)
{
    return hidden.contains(ChartSeriesKey{device, probe ? ChartSeriesKey::Channel::probe(*probe) : ChartSeriesKey::Channel::grill()});
}

std::optional<double> probeValue(const Reading &reading, qsizetype index)
{
    // A reading may hold fewer values than the cook has labels; the surplus probes count as
    // missing.
    return index < reading.probes.size() ? reading.probes[index] : std::nullopt;
}

QList<ReadoutRow> readoutRows(const SmokeDevice &device, const Cook &cook, const Reading &reading,
                              const QSet<ChartSeriesKey> &hidden, TemperatureUnit unit)
{
    QList<ReadoutRow> rows;
    for (qsizetype i = 0; i < cook.probeLabels.size(); ++i) {
        // The index i ties together the label, the value, the food item, the hidden key and the
        // colour of one probe. Only an absent value loses its row; one that is not a number keeps
        // it.
        const std::optional<double> value = probeValue(reading, i);
        if (lineHidden(hidden, device.position, i) || !value)
            continue;
        QString name = cook.probeLabels[i];
        if (const FoodItem *food = cook.foodItem(i))
            name = food->displayName(name);
        rows.append(ReadoutRow{name, degreesText(value, unit), seriesChartColor(i)});
    }
    // The grill comes last in the card, although cursorDots() draws it second.
    if (reading.grill && !lineHidden(hidden, device.position, std::nullopt))
        rows.append(ReadoutRow{u"Grill"_s, degreesText(reading.grill, unit), ChartColor::grill});
    return rows;
}

} // namespace

std::optional<RecordedSpan> recordedSpan(const Smoke &smoke, const FleetRecords &fleet)
{
    std::optional<RecordedSpan> span;
    for (const SmokeDevice &device : smoke.devicesWithCooks()) {
        const Cook *cook = fleet.cook(device);
        if (!cook || cook->readings.isEmpty())
            continue;
        // Relies on the readings being in time order: only the two ends are looked at.
        const Date first = cook->readings.front().time;
        const Date last = cook->readings.back().time;
        if (!span)
            span = RecordedSpan{first, last};
        span->earliest = std::min(span->earliest, first);
        span->latest = std::max(span->latest, last);
    }
    return span;
}

std::optional<Date> cursorTime(QPointF location, const EmberChartGeometry &geometry, const std::optional<RecordedSpan> &span)
{
    // Both edges count as inside: with a left of 40, a width of 400 and a right inset of 10, x
    // from 40 to 390 is accepted.
    if (location.x() < geometry.metrics.left || location.x() > geometry.size.width() - geometry.metrics.rightInset)
        return std::nullopt;
    if (location.y() < geometry.top() - 30 || location.y() > geometry.plotBottom() + 20)
        return std::nullopt;
    if (!span)
        return std::nullopt;
    const Date candidate = geometry.date(location.x());
    // With a first reading at 12:00:00, 11:59:00 is accepted and 11:58:59 is not. The time is
    // returned unclamped, so it may lie up to a minute outside the span.
    if (candidate < span->earliest - cursorGrace || candidate > span->latest + cursorGrace)
        return std::nullopt;
    return candidate;
}

QString leadSeriesName(const Smoke &smoke, const FleetRecords &fleet)
{
    const QList<SmokeDevice> devices = smoke.devicesWithCooks();
    if (devices.isEmpty())
        return u"Lead probe"_s;
    // Only the first device is tried; if its cook is not in the fleet records, the general name is
    // used even when a second device has one.
    const Cook *cook = fleet.cook(devices.front());
    if (!cook)
        return u"Lead probe"_s;
    return devices.front().name + u", "_s + cook->probeLabel(0);
}

QString grillSeriesName(const Smoke &smoke)
{
    const QList<SmokeDevice> devices = smoke.devicesWithCooks();
    // Needs no cook, so the device's name appears here even where leadSeriesName() falls back.
    return devices.isEmpty() ? u"Grill"_s : devices.front().name + u", grill"_s;
}

QList<CursorDevice> cursorDevices(const Smoke &smoke, const FleetRecords &fleet, const QSet<ChartSeriesKey> &hidden,
                                  Date time, TemperatureUnit unit)
{
    QList<CursorDevice> devices;
    for (const SmokeDevice &device : smoke.devicesWithCooks()) {
        const Cook *cook = fleet.cook(device);
        const Reading *reading = cook ? cook->reading(time) : nullptr;
        if (!reading)
            continue;
        // Less than the limit is near: one millisecond under it is the longest span allowed.
        if (cook->spansSilence(std::min(reading->time, time), std::max(reading->time, time), nearReading - 1ms))
            continue;
        QList<ReadoutRow> rows = readoutRows(device, *cook, *reading, hidden, unit);
        // A device whose lines are all hidden or without values is left out entirely, and so gets
        // no dots either. The entry holds its own copies, independent of the fleet records.
        if (!rows.isEmpty())
            devices.append(CursorDevice{device, *cook, *reading, std::move(rows)});
    }
    return devices;
}

QList<CursorDot> cursorDots(const QList<CursorDevice> &devices, const EmberChartGeometry &geometry,
                            const QSet<ChartSeriesKey> &hidden, TemperatureUnit unit)
{
    QList<CursorDot> dots;
    const auto add = [&](std::int64_t device, std::optional<std::int64_t> probe, std::optional<double> value, ChartColor color) {
        // Filters the value first, so a reading that does not count as a temperature gets no dot.
        value = countedTemperature(value);
        if (!value || lineHidden(hidden, device, probe))
            return;
        // Converted to the user's unit before the geometry maps it, as the y axis is in that unit;
        // a position that is not finite is dropped.
        const double y = geometry.y(displayValue(unit, *value));
        if (std::isfinite(y))
            dots.append(CursorDot{y, color});
    };
    for (const CursorDevice &entry : devices) {
        const std::int64_t position = entry.device.position;
        // The 0 is probe 0, not an absent probe; the grill is the std::nullopt of the next call.
        add(position, 0, probeValue(entry.reading, 0), ChartColor::seriesRed);
        add(position, std::nullopt, entry.reading.grill, ChartColor::grill);
        // Starts at 1 because probe 0 is already drawn; these dots come later and so lie over the
        // first two.
        for (qsizetype j = 1; j < entry.cook.probeLabels.size(); ++j)
            add(position, j, probeValue(entry.reading, j), seriesChartColor(j));
    }
    return dots;
}

} // namespace cinderly
