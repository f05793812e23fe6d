/*
 * Builds synthetic smokes, each held in a Scene that carries its recordings, its phases and a
 * fixed present time. The scene functions work back from fixtureNow() to a start, let
 * brisketCook() compute the readings by formula, and place phases, notes and devices in hours
 * after that start. No clock or random source is read, so the same arguments give the same scene.
 * Scene::model() then turns a finished scene into the chart's model. The scene's maps hold copies,
 * so cooks and smokes have to be complete before they are inserted.
 */
#include "Cinderly/Charts/Gallery/ChartFixtures.h"

#include "Cinderly/Analysis/FleetRecords.h"
#include "Cinderly/Analysis/SmokeSchedule.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qtimezone.h>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly::chartfixtures {

namespace {

// Takes fractional hours, which the chrono literals used elsewhere here can't express.
Date hoursAfter(Date start, double hours)
{
    // Rounded to whole milliseconds: 0.25 hours gives 900,000 ms, and the gap at 44.64 hours gives
    // 160,704,000 ms.
    return start + std::chrono::milliseconds(std::llround(hours * 3'600'000));
}

// Eases from 0 to 1 as x goes from 0 to 1.
double ease(double x)
{
    // The clamp lets callers pass a value that keeps growing: once the grill's ramp time is over,
    // the result simply stays at 1.
    x = std::clamp(x, 0.0, 1.0);
    // Quadratic, fast at first and flat at the end: 0.5 already gives 0.75.
    return 1 - (1 - x) * (1 - x);
}

// A probe that starts at `from`, stalls near 160 from 40 % to 55 % of the time and ends at `to`.
double probeValue(double progress, double from, double to)
{
    // The stall record that brisketCook() adds uses the same 0.4, 0.55 and 160, so change them
    // together or the marked stall leaves the curve's plateau.
    constexpr double stallStart = 0.4;
    constexpr double stallEnd = 0.55;
    constexpr double stallLevel = 160;
    // The three pieces meet without a jump: the first ends at 160, the second climbs from there to
    // 165 and the third starts at 165. From 38, progress 0.2 gives 38 + 122 × 0.75 = 129.5.
    if (progress < stallStart)
        return from + (stallLevel - from) * ease(progress / stallStart);
    if (progress < stallEnd)
        return stallLevel + 5 * (progress - stallStart) / (stallEnd - stallStart);
    // `to` is reached only at progress 1. A probe whose progress is scaled by 0.8 and aims at 180
    // therefore ends near 177.
    return stallLevel + 5 + (to - stallLevel - 5) * ease((progress - stallEnd) / (1 - stallEnd));
}

// Takes the planned length in hours and stores seconds, so 0.25 becomes 900. Without `startedAt`
// the phase counts as not begun.
SmokePhase phase(const QString &id, PhaseKind kind, const QString &name, double hours, std::optional<Date> startedAt)
{
    return SmokePhase{id, kind, name, hours * 3600, startedAt};
}

SmokeDevice smoker(const QString &id, std::int64_t position, const QString &name, const QString &cookID, DeviceState state)
{
    SmokeDevice device;
    device.id = id;
    device.position = position;
    device.kind = u"smoker"_s;
    device.name = name;
    device.kindLabel = u"Smoker"_s;
    device.cookID = cookID;
    device.state = state;
    return device;
}

// Fills in what the scenes share: a loaded, active smoke in Chicago time whose plan is anchored at
// its start. Scenes that are finished or only planned overwrite the status afterwards.
Smoke smokeOf(const QString &id, const QString &title, Date start, QList<SmokePhase> phases, QList<SmokeDevice> devices)
{
    Smoke smoke;
    smoke.id = id;
    smoke.title = title;
    smoke.timeZoneID = u"America/Chicago"_s;
    smoke.anchor = ScheduleAnchor::start;
    smoke.anchorAt = start;
    smoke.isLoaded = true;
    smoke.serverStatus = SmokeStatus::active;
    smoke.phases = std::move(phases);
    smoke.devices = std::move(devices);
    return smoke;
}

// Alternates by position: even entries are spritz marks without text, odd ones are written notes.
// Ids come from the position too, so a second call on the same smoke would repeat them.
void addNotes(Smoke &smoke, Date start, const QList<double> &hours)
{
    for (qsizetype i = 0; i < hours.size(); ++i) {
        SmokeNote note;
        note.id = u"note-"_s + QString::number(i);
        note.time = hoursAfter(start, hours[i]);
        note.preset = i % 2 == 0 ? MarkPreset::spritzed : MarkPreset::note;
        note.text = i % 2 == 0 ? QString() : u"Bark is setting up nicely"_s;
        smoke.smokeNotes.append(note);
    }
}

} // namespace

// Daylight saving time applies on that day, so 18:00 in Chicago is 23:00 UTC.
Date fixtureNow()
{
    return Date(std::chrono::milliseconds(
        QDateTime(QDate(2025, 6, 14), QTime(18, 0), QTimeZone("America/Chicago")).toMSecsSinceEpoch()));
}

// Computes each reading from its time alone, so a different `every` samples the same curves more
// or less densely. `every` must be positive because the number of readings is divided by it.
Cook brisketCook(const QString &id, Date start, double hours, std::chrono::seconds every, int probes, CookState state)
{
    Cook cook;
    cook.id = id;
    cook.smokerID = id + u"-smoker"_s;
    cook.smokerName = u"Pro Series"_s;
    cook.title = u"Brisket"_s;
    cook.state = state;
    cook.startedAt = start;
    const QString labels[] = {u"Probe 1"_s, u"Probe 2"_s, u"Probe 3"_s, u"Probe 4"_s};
    // At least one label, since probe 0 is recorded whatever `probes` says, and at most four, the
    // size of the array.
    for (int p = 0; p < std::clamp(probes, 1, 4); ++p)
        cook.probeLabels.append(labels[p]);
    cook.foodItems.append(FoodItem{.id = id + u"-flat"_s, .foodType = u"brisket"_s, .label = u"Brisket flat"_s, .probeIndex = 0, .target = 203});
    if (probes > 1)
        cook.foodItems.append(FoodItem{.id = id + u"-point"_s, .foodType = u"brisket"_s, .label = u"Point"_s, .probeIndex = 1, .target = 200});

    // A partial last step is dropped. The loop includes both ends, so one hour at 15 seconds gives
    // 240 steps and 241 readings.
    const auto count = std::int64_t(hours * 3600 / double(every.count()));
    // With −1 the gap would span −1 to −0.5 hours, which no reading falls into, so short
    // recordings lose nothing. A 24-hour recording has its gap from 14.88 to 15.38 hours.
    const double gapFrom = hours >= 24 ? hours * 0.62 : -1;
    const double gapTo = gapFrom + 0.5;
    for (std::int64_t i = 0; i <= count; ++i) {
        const double h = double(i * every.count()) / 3600;
        // Strict on both sides, so readings exactly on the gap's edges stay.
        if (h > gapFrom && h < gapTo)
            continue;
        // Under an hour the divisor stays 1: a half-hour recording covers the first half of the
        // curve instead of squeezing in all of it, and zero hours doesn't divide by zero.
        const double progress = h / std::max(hours, 1.0);
        Reading reading;
        reading.time = start + every * i;
        // The grill reaches its level after 0.35 hours, or 21 minutes. The wobble is multiplied by
        // the same ramp, so the curve starts at exactly 70 and swings by the full 4 degrees only
        // once it is hot.
        const double ramp = ease(h / 0.35);
        reading.grill = 70 + (225 - 70) * ramp + 4 * std::sin(h * 2 * std::numbers::pi / 3.2) * ramp;
        reading.setpoint = 225;
        reading.probes.append(probeValue(progress, 38, 203));
        if (probes > 1)
            reading.probes.append(probeValue(progress * 0.96, 40, 198));
        // The third probe gets an empty value during the first hour rather than none, because
        // values are matched to probes by position and the fourth would otherwise move into its
        // place.
        if (probes > 2)
            reading.probes.append(h < 1 ? std::optional<double>() : std::optional<double>(probeValue(progress * 0.9, 45, 190)));
        if (probes > 3)
            reading.probes.append(probeValue(progress * 0.8, 42, 180));
        cook.readings.append(reading);
    }
    if (gapFrom > 0)
        cook.gaps.append(DateInterval{hoursAfter(start, gapFrom), hoursAfter(start, gapTo)});
    // Same fractions as in probeValue(): over 72 hours the stall lasts from 28.8 to 39.6 hours.
    cook.stalls.append(Stall{.probeIndex = 0, .startedAt = hoursAfter(start, hours * 0.4), .startTemperature = 160,
                             .endedAt = hoursAfter(start, hours * 0.55)});
    return cook;
}

// The first device whose cook is found supplies the lead. For a planned smoke without devices,
// `lead` stays null and the schedule is made from the plan alone.
SmokeChartModel Scene::model(const QSet<ChartSeriesKey> &hidden, TemperatureUnit unit) const
{
    const FleetRecords fleet{&cooks, &smokes, now};
    const Cook *lead = nullptr;
    for (const SmokeDevice &device : smoke.devicesWithCooks()) {
        if ((lead = fleet.cook(device)))
            break;
    }
    const SmokeSchedule schedule = SmokeSchedule::forSmoke(smoke, now, lead);
    return SmokeChartModel::build(fleet, unit, smoke, schedule, now, ChartRange::whole, std::nullopt, hidden);
}

Scene oneHour(std::chrono::seconds every)
{
    const Date now = fixtureNow();
    const Date start = now - 1h;
    Scene scene;
    scene.title = u"One hour, live"_s;
    scene.now = now;
    scene.layout = SmokeDetailLayout::phone;
    Cook cook = brisketCook(u"hour"_s, start, 1, every, 2, CookState::live);
    // brisketCook() records a stall at any length; this scene shows none.
    cook.stalls.clear();
    scene.smoke = smokeOf(u"hour-smoke"_s, u"Weeknight ribs"_s, start,
                          {phase(u"p1"_s, PhaseKind::preheat, u"Preheat"_s, 0.25, start),
                           phase(u"p2"_s, PhaseKind::smoke, u"Smoke"_s, 3, hoursAfter(start, 0.25)),
                           phase(u"p3"_s, PhaseKind::tenderize, u"Wrap"_s, 1.5, std::nullopt),
                           phase(u"p4"_s, PhaseKind::rest, u"Rest"_s, 0.5, std::nullopt)},
                          {smoker(u"d1"_s, 0, u"Pro Series"_s, cook.id, DeviceState::recording)});
    addNotes(scene.smoke, start, {0.3, 0.7});
    scene.cooks.insert(cook.id, cook);
    // The map takes a copy, so this comes after the notes are added.
    scene.smokes.insert(scene.smoke.id, scene.smoke);
    return scene;
}

Scene oneDay(std::chrono::seconds every)
{
    const Date now = fixtureNow();
    const Date start = now - 20h;
    Scene scene;
    scene.title = u"A day on two smokers, live"_s;
    scene.now = now;
    scene.layout = SmokeDetailLayout::column;
    // The recording runs on towards 24 hours; it is 20 hours in.
    Cook lead = brisketCook(u"day"_s, start, 24, every, 3, CookState::live);
    // Cuts off the readings from `now` on. The curve was computed over 24 hours, so at hour 20
    // probe 0 stands near 198, still short of its target of 203.
    lead.readings = ReadingList(lead.readings.begin(), lead.readings.begin() + readingsFirstIndex(lead.readings, now));
    lead.stalls.back().endedAt = hoursAfter(start, 13);
    // Joins four hours in and would also end at hour 24, so it is cut at `now` like the lead.
    Cook second = brisketCook(u"day-2"_s, hoursAfter(start, 4), 20, every, 1, CookState::live);
    second.readings = ReadingList(second.readings.begin(), second.readings.begin() + readingsFirstIndex(second.readings, now));
    second.title = u"Pork shoulder"_s;
    second.foodItems = {FoodItem{.id = u"pork"_s, .foodType = u"pork-shoulder"_s, .label = u"Pork shoulder"_s, .probeIndex = 0, .target = 195}};
    second.stalls.clear();
    scene.smoke = smokeOf(u"day-smoke"_s, u"Saturday brisket"_s, start,
                          {phase(u"p1"_s, PhaseKind::preheat, u"Preheat"_s, 0.5, start),
                           phase(u"p2"_s, PhaseKind::smoke, u"Smoke"_s, 10, hoursAfter(start, 0.5)),
                           phase(u"p3"_s, PhaseKind::tenderize, u"Wrap"_s, 8, hoursAfter(start, 11)),
                           phase(u"p4"_s, PhaseKind::rest, u"Rest"_s, 2, std::nullopt)},
                          {smoker(u"d1"_s, 0, u"Pro Series"_s, lead.id, DeviceState::recording),
                           smoker(u"d2"_s, 1, u"Kamado"_s, second.id, DeviceState::recording)});
    // Index 1 is the second smoker in the list above; it takes its cook's later start instead of
    // the smoke's.
    scene.smoke.devices[1].startedAt = second.startedAt;
    addNotes(scene.smoke, start, {1, 5.5, 9, 11, 16});
    scene.cooks.insert(lead.id, lead);
    scene.cooks.insert(second.id, second);
    scene.smokes.insert(scene.smoke.id, scene.smoke);
    return scene;
}

Scene threeDays(std::chrono::seconds every)
{
    const Date now = fixtureNow();
    // The recording lasts 72 of these 80 hours, so the smoke ended eight hours before `now`.
    const Date start = now - 80h;
    Scene scene;
    scene.title = u"Three days, finished"_s;
    scene.now = now;
    scene.layout = SmokeDetailLayout::wide;
    Cook lead = brisketCook(u"three"_s, start, 72, every, 4, CookState::stopped);
    lead.stoppedAt = hoursAfter(start, 72);
    Cook second = brisketCook(u"three-2"_s, hoursAfter(start, 30), 40, every, 1, CookState::stopped);
    second.stoppedAt = hoursAfter(start, 70);
    second.foodItems = {FoodItem{.id = u"pork"_s, .foodType = u"pork-shoulder"_s, .label = u"Pork shoulder"_s, .probeIndex = 0, .target = 195}};
    second.stalls.clear();
    // The smoke phase is planned for 30 hours from hour 1 but the wrap starts at hour 34, so the
    // plan and the actual course differ by three hours.
    scene.smoke = smokeOf(u"three-smoke"_s, u"Competition brisket"_s, start,
                          {phase(u"p1"_s, PhaseKind::preheat, u"Preheat"_s, 1, start),
                           phase(u"p2"_s, PhaseKind::smoke, u"Smoke"_s, 30, hoursAfter(start, 1)),
                           phase(u"p3"_s, PhaseKind::tenderize, u"Wrap"_s, 30, hoursAfter(start, 34)),
                           phase(u"p4"_s, PhaseKind::rest, u"Rest"_s, 8, hoursAfter(start, 64))},
                          {smoker(u"d1"_s, 0, u"Pro Series"_s, lead.id, DeviceState::stopped),
                           smoker(u"d2"_s, 1, u"Kamado"_s, second.id, DeviceState::stopped)});
    // Replaces the active status that smokeOf() sets.
    scene.smoke.serverStatus = SmokeStatus::done;
    scene.smoke.finishedAt = hoursAfter(start, 72);
    scene.smoke.devices[1].startedAt = second.startedAt;
    scene.smoke.devices[1].stoppedAt = second.stoppedAt;
    addNotes(scene.smoke, start, {2, 12, 24, 33, 40, 52, 66});
    scene.cooks.insert(lead.id, lead);
    scene.cooks.insert(second.id, second);
    scene.smokes.insert(scene.smoke.id, scene.smoke);
    return scene;
}

Scene plannedCopy()
{
    Scene source = threeDays();
    const Date now = fixtureNow();
    // 08:00 the next morning in Chicago.
    const Date start = now + 14h;
    Scene scene;
    scene.title = u"Planned from last time"_s;
    scene.now = now;
    scene.layout = SmokeDetailLayout::phone;
    scene.smoke = smokeOf(u"planned-smoke"_s, u"Brisket again"_s, start,
                          {phase(u"p1"_s, PhaseKind::preheat, u"Preheat"_s, 1, std::nullopt),
                           phase(u"p2"_s, PhaseKind::smoke, u"Smoke"_s, 30, std::nullopt),
                           phase(u"p3"_s, PhaseKind::tenderize, u"Wrap"_s, 30, std::nullopt),
                           phase(u"p4"_s, PhaseKind::rest, u"Rest"_s, 8, std::nullopt)},
                          {});
    scene.smoke.serverStatus = SmokeStatus::planned;
    // This id has to be a key of `smokes`, and the earlier smoke's cooks have to be in `cooks`;
    // both are copied from the source below, as the plan has no recordings of its own.
    scene.smoke.sourceSmokeID = source.smoke.id;
    scene.cooks = source.cooks;
    scene.smokes = source.smokes;
    scene.smokes.insert(scene.smoke.id, scene.smoke);
    return scene;
}

} // namespace cinderly::chartfixtures
