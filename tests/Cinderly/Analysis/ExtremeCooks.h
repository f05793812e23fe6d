#pragma once

// Cooks whose readings, targets or dates lie as far out as a reply from the wire can put them: the
// rows of the tables that check that every chart and summary still comes out sound and at once.

#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Smoke.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace cinderly::extreme_test {

struct ExtremeCook
{
    std::string name;
    Cook cook;
    // Its last reading, or its start without readings.
    Date now;
};

inline void PrintTo(const ExtremeCook &row, std::ostream *out)
{
    *out << row.name;
}

// A live cook of an hour read every 30 s: grill and setpoint at 225, probe 0 climbing from 150 and
// probe 1 from 100, half a degree a reading, each probe under a food with a target of 203.
inline Cook ordinaryCook(Date start, int readings = 121)
{
    using namespace std::chrono_literals;
    Cook cook;
    cook.id = QStringLiteral("cook");
    cook.smokerID = QStringLiteral("smoker");
    cook.state = CookState::live;
    cook.startedAt = start;
    cook.probeLabels = {QStringLiteral("Flat"), QStringLiteral("Point")};
    cook.foodItems = {FoodItem{.id = QStringLiteral("f0"), .foodType = QStringLiteral("brisket"), .probeIndex = 0, .target = 203},
                      FoodItem{.id = QStringLiteral("f1"), .foodType = QStringLiteral("brisket"), .probeIndex = 1, .target = 203}};
    cook.marks = {Mark{.id = QStringLiteral("m0"), .time = start, .kind = QStringLiteral("on-smoker")},
                  Mark{.id = QStringLiteral("m1"), .time = start + 30min, .kind = QStringLiteral("wrapped")}};
    for (int i = 0; i < readings; ++i) {
        Reading reading;
        reading.time = start + i * 30s;
        reading.grill = 225;
        reading.setpoint = 225;
        reading.probes = {150 + 0.5 * i, 100 + 0.5 * i};
        cook.readings.append(reading);
    }
    return cook;
}

// The cook with its readings as `edit` leaves them.
template<class Edit>
Cook edited(Cook cook, Edit edit)
{
    QList<Reading> readings(cook.readings.begin(), cook.readings.end());
    edit(readings);
    cook.readings = ReadingList(readings.cbegin(), readings.cend());
    return cook;
}

inline ExtremeCook row(std::string name, Cook cook)
{
    const Date now = cook.readings.isEmpty() ? cook.startedAt : cook.readings.back().time;
    return ExtremeCook{std::move(name), std::move(cook), now};
}

inline std::vector<ExtremeCook> extremeCooks()
{
    using namespace std::chrono_literals;
    // 2025-06-15T12:00:00Z.
    const Date start{std::chrono::milliseconds(1'749'988'800'000)};
    constexpr double infinity = std::numeric_limits<double>::infinity();
    std::vector<ExtremeCook> rows;

    // One reading halfway holds the value everywhere, and probe 1's food aims at it.
    constexpr double largest = std::numeric_limits<double>::max();
    const std::pair<const char *, double> values[] = {{"FarAbove", 1e300},          {"FarBelow", -1e300},
                                                      {"PlusInfinity", infinity},   {"MinusInfinity", -infinity},
                                                      {"NotANumber", std::nan("")}, {"Above1e308", 1e308},
                                                      {"LargestDouble", largest},   {"LowestDouble", -largest}};
    for (const auto &[name, value] : values) {
        Cook cook = edited(ordinaryCook(start), [value](QList<Reading> &readings) {
            Reading &wild = readings[60];
            wild.grill = value;
            wild.setpoint = value;
            wild.probes = {value, value};
        });
        cook.foodItems[1].target = value;
        cook.stalls = {Stall{.probeIndex = 0, .startedAt = start, .startTemperature = value, .endedAt = start + 10min}};
        rows.push_back(row(name, cook));
    }

    // Probe 0 aims so high that it arrives in nearly two thousand years.
    Cook farTarget = ordinaryCook(start);
    farTarget.foodItems[0].target = 1e9;
    rows.push_back(row("TargetFarAbove", farTarget));

    // Huge but whole degrees within 64 bits, so they count: one reading halfway, or a target.
    for (const auto &[name, value] : {std::pair{"OneReadingAt1e9", 1e9}, std::pair{"OneReadingAt9e18", 9e18}}) {
        rows.push_back(row(name, edited(ordinaryCook(start), [value](QList<Reading> &readings) {
                               Reading &wild = readings[60];
                               wild.grill = value;
                               wild.probes = {value, value};
                           })));
    }
    Cook hugeTarget = ordinaryCook(start);
    hugeTarget.foodItems[0].target = 9e18;
    rows.push_back(row("TargetAt9e18", hugeTarget));

    rows.push_back(row("SingleReading", ordinaryCook(start, 1)));

    rows.push_back(row("IdenticalReadings", edited(ordinaryCook(start), [](QList<Reading> &readings) {
                           for (Reading &reading : readings)
                               reading.probes = {225.0, 225.0};
                       })));

    Cook identicalFar = edited(ordinaryCook(start), [](QList<Reading> &readings) {
        for (Reading &reading : readings)
            reading = Reading{.time = reading.time, .grill = 1e300, .setpoint = 1e300, .probes = {1e300, 1e300}};
    });
    for (FoodItem &food : identicalFar.foodItems)
        food.target = 1e300;
    rows.push_back(row("IdenticalFarReadings", identicalFar));

    Cook everyLargest = edited(ordinaryCook(start), [largest](QList<Reading> &readings) {
        for (Reading &reading : readings)
            reading = Reading{.time = reading.time, .grill = largest, .setpoint = largest, .probes = {largest, largest}};
    });
    for (FoodItem &food : everyLargest.foodItems)
        food.target = largest;
    rows.push_back(row("EveryValueAtTheLargestDouble", everyLargest));

    // Probe 0 climbs fast enough to be projected to its target, from far below every grid line.
    rows.push_back(row("ProbeClimbingFarBelowZero", edited(ordinaryCook(start), [](QList<Reading> &readings) {
                           for (qsizetype i = 0; i < readings.size(); ++i)
                               readings[i].probes[0] = -1e301 + 5e298 * double(i);
                       })));
    // Slower, so that its projection enters the chart so far along its line that a step of a few
    // points no longer moves a double.
    rows.push_back(row("ProbeRisingSlowlyFarBelowZero", edited(ordinaryCook(start), [](QList<Reading> &readings) {
                           for (qsizetype i = 0; i < readings.size(); ++i)
                               readings[i].probes[0] = -1e301 + 2.5e298 * double(i);
                       })));

    // A recording that starts in 1970 and reads for ten more hours 10^8 days later, as far as a
    // date reaches.
    const Date epoch{std::chrono::milliseconds(0)};
    const Date farEnd = epoch + std::chrono::days(100'000'000);
    Cook far = edited(ordinaryCook(epoch), [farEnd](QList<Reading> &readings) {
        const Reading last = readings.back();
        for (int i = 1200; i >= 0; --i) {
            Reading later = last;
            later.time = farEnd - i * 30s;
            readings.append(later);
        }
    });
    far.marks.append(Mark{.id = QStringLiteral("m2"), .time = farEnd, .kind = QStringLiteral("pulled")});
    far.stalls = {Stall{.probeIndex = 0, .startedAt = epoch, .startTemperature = 160}};
    far.gaps = {DateInterval{epoch + 1h, farEnd}};
    rows.push_back(row("DatesFarApart", far));

    // From the first instant a date reaches to the last: an hour of readings at each end.
    const Date first{-storedDateReach};
    const Date last{storedDateReach};
    rows.push_back(row("DatesWholeReach", edited(ordinaryCook(first), [last](QList<Reading> &readings) {
                           const Reading late = readings.back();
                           for (int i = 120; i >= 0; --i) {
                               Reading later = late;
                               later.time = last - i * 30s;
                               readings.append(later);
                           }
                       })));
    rows.push_back(row("TwoReadingsWholeReach", edited(ordinaryCook(first, 1), [last](QList<Reading> &readings) {
                           Reading later = readings.back();
                           later.time = last;
                           readings.append(later);
                       })));
    return rows;
}

// The cook with every temperature that a read-out shows as a dash, in either unit, left out: what
// every chart, axis, estimate and summary of the cook must come out as.
inline Cook withoutDashes(Cook cook)
{
    const auto shown = [](std::optional<double> &value) {
        const QString dash = QStringLiteral("\u2014");
        if (degreesText(value, TemperatureUnit::fahrenheit) == dash || degreesText(value, TemperatureUnit::celsius) == dash)
            value.reset();
    };
    cook = edited(cook, [&](QList<Reading> &readings) {
        for (Reading &reading : readings) {
            shown(reading.grill);
            shown(reading.setpoint);
            for (std::optional<double> &probe : reading.probes)
                shown(probe);
        }
    });
    for (FoodItem &food : cook.foodItems)
        shown(food.target);
    return cook;
}

// A smoke on the cook's smoker: 30 minutes of preheat and six hours of smoke from the cook's start,
// then an hour of rest.
inline Smoke smokeOf(const Cook &cook)
{
    using namespace std::chrono_literals;
    Smoke smoke;
    smoke.id = QStringLiteral("smoke");
    smoke.title = QStringLiteral("Brisket");
    smoke.timeZoneID = QStringLiteral("UTC");
    smoke.anchor = ScheduleAnchor::start;
    smoke.anchorAt = cook.startedAt;
    smoke.isLoaded = true;
    smoke.phases = {SmokePhase{QStringLiteral("pre"), PhaseKind::preheat, QStringLiteral("Preheat"), 1800, cook.startedAt},
                    SmokePhase{QStringLiteral("smk"), PhaseKind::smoke, QStringLiteral("Smoke"), 21600, cook.startedAt + 30min},
                    SmokePhase{QStringLiteral("rst"), PhaseKind::rest, QStringLiteral("Rest"), 3600, std::nullopt}};
    SmokeDevice device;
    device.id = QStringLiteral("device");
    device.position = 0;
    device.kind = QStringLiteral("smoker");
    device.name = QStringLiteral("Backyard");
    device.cookID = cook.id;
    device.state = DeviceState::recording;
    smoke.devices = {device};
    return smoke;
}

} // namespace cinderly::extreme_test
