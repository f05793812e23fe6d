#pragma once

// The snapshot the application writes into the shared container ("snapshot.json") so that the
// widget program and the intents can show smokers without the application's state. Temperatures
// are °F as stored; `unit` tells readers what to show.

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/CookState.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/MarkPreset.h"
#include "Platform/Json/RecordOptions.h"
#include "Platform/WholeFileWrite.h"

#include <boost/describe/class.hpp>

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly {

// One food probe of a smoker; identified by its index.
struct ProbeSnapshot
{
    std::int64_t index = 0;
    QString name;
    std::optional<double> value;
    bool connected = false;
    std::optional<double> target;
    // When the probe is expected to reach its target.
    std::optional<Date> etaAt;
    bool stalled = false;
    // The first value the probe reported in the current recording.
    std::optional<double> startValue;

    bool operator==(const ProbeSnapshot &) const = default;
};

// One point of a smoker's sparkline; points of different segments are not joined.
struct SparkPoint
{
    Date time;
    std::optional<double> grill;
    std::optional<double> setpoint;
    // One per probe channel; absent where the probe had no value.
    QList<std::optional<double>> probes;
    std::int64_t segment = 0;

    bool operator==(const SparkPoint &) const = default;
};

struct SparkMark
{
    Date time;
    QString label;
    QString kind;
    bool isAutomatic = false;

    bool operator==(const SparkMark &) const = default;
};

struct RecentSmokeSnapshot
{
    QString id;
    QString title;
    QString headline;
    Date startedAt;

    bool operator==(const RecentSmokeSnapshot &) const = default;
};

// One smoker as the widget shows it; identified by its id.
struct SmokerSnapshot
{
    QString id;
    QString name;
    // The smoker's current recording: its newest in state waiting, live, stale or offline.
    std::optional<QString> cookID;
    std::optional<QString> cookTitle;
    // notMonitoring when there is no current recording.
    CookState state = CookState::notMonitoring;
    std::optional<double> grill;
    std::optional<double> setpoint;
    double setpointStep = 0;
    double setpointMin = 0;
    double setpointMax = 0;
    QList<ProbeSnapshot> probes;
    std::optional<Date> lastReadingAt;
    std::optional<Date> startedAt;
    std::optional<Date> autoStopAt;
    // The title of the smoker's foremost active alert.
    std::optional<QString> alarmTitle;
    std::optional<QString> lastCookTitle;
    std::optional<Date> lastCookDate;
    bool hasOnSmokerMark = false;
    QList<SparkPoint> sparkline;
    QList<SparkMark> marks;
    // The status line of a setpoint command the fleet store follows.
    std::optional<QString> commandLine;

    // The probe the cook-check answer talks about: of those with a value and a target the one
    // closest to its target, else the first with a value, else the first. None without probes.
    const ProbeSnapshot *focusProbe() const;
    // At most two probes: those with a target first, then the others, each in file order.
    QList<ProbeSnapshot> shownProbes() const;
    bool isLiveOrStale() const { return state == CookState::live || state == CookState::stale; }

    bool operator==(const SmokerSnapshot &) const = default;
};

// The whole of "snapshot.json".
struct SharedSnapshot
{
    Date generatedAt;
    TemperatureUnit unit = TemperatureUnit::fahrenheit;
    bool signedIn = false;
    // In the fleet store's order.
    QList<SmokerSnapshot> smokers;
    // At most five finished smokes, newest first.
    QList<RecentSmokeSnapshot> recentSmokes;
    // The user's quick-note presets, given only when exactly two are chosen.
    std::optional<QList<MarkPreset>> quickMarks;

    // A snapshot holds a few smokers' two-hour sparklines; anything near this is not one, and no
    // write makes one.
    static constexpr qint64 largestFileBytes = 16 * 1024 * 1024;

    // What a reader gets when nothing can be read: long ago, not signed in, no smokers, in the
    // unit of the locale at first use. Made once per process.
    static const SharedSnapshot &empty();
    // The current snapshot, or empty() when the file is missing, unreadable or does not decode.
    static SharedSnapshot load();
    // Replaces the file whole in one step, so a reader sees the old snapshot or the new one, never
    // a mix. A failure (among them a snapshot larger than load() reads) is logged, says why, and
    // leaves the old file.
    platform::FileWriteResult write() const;

    // The compact JSON form, and back. Decoding is all or nothing: a missing required key, a value
    // of the wrong type, an unknown state, unit or preset or a date more than 100,000,000 days
    // from 1970 fails the whole snapshot (platform::json::DecodeError); unknown keys are passed over.
    QByteArray encoded() const;
    static SharedSnapshot decoded(const QByteArray &json);

    // The smokers whose recording is under way, in file order.
    QList<SmokerSnapshot> activeSmokers() const;
    // The smoker a reader shows when none was chosen: alarms first, then live, stale, offline,
    // waiting, then the latest start. None when no recording is under way.
    std::optional<SmokerSnapshot> defaultSmoker() const;
    // With an id the first smoker that has it, whatever its state; without one the default smoker.
    std::optional<SmokerSnapshot> smoker(const std::optional<QString> &id) const;

    bool operator==(const SharedSnapshot &) const = default;
};

// The file's form: keys in declaration order, dates as milliseconds since 1970. Coded only by
// SharedSnapshot::encoded() and decoded(), so the coders compile there alone.
BOOST_DESCRIBE_STRUCT(ProbeSnapshot, (), (index, name, value, connected, target, etaAt, stalled, startValue))
size_t qHash(const ProbeSnapshot &value, size_t seed = 0);
constexpr auto jsonOptions(const ProbeSnapshot *)
{
    return platform::json::Options{}.keepDeclarationOrder().millisecondsSince1970({"etaAt"});
}
BOOST_DESCRIBE_STRUCT(SparkPoint, (), (time, grill, setpoint, probes, segment))
size_t qHash(const SparkPoint &value, size_t seed = 0);
constexpr auto jsonOptions(const SparkPoint *)
{
    return platform::json::Options{}.keepDeclarationOrder().millisecondsSince1970({"time"});
}
BOOST_DESCRIBE_STRUCT(SparkMark, (), (time, label, kind, isAutomatic))
size_t qHash(const SparkMark &value, size_t seed = 0);
constexpr auto jsonOptions(const SparkMark *)
{
    return platform::json::Options{}.keepDeclarationOrder().millisecondsSince1970({"time"});
}
BOOST_DESCRIBE_STRUCT(RecentSmokeSnapshot, (), (id, title, headline, startedAt))
size_t qHash(const RecentSmokeSnapshot &value, size_t seed = 0);
constexpr auto jsonOptions(const RecentSmokeSnapshot *)
{
    return platform::json::Options{}.keepDeclarationOrder().millisecondsSince1970({"startedAt"});
}
BOOST_DESCRIBE_STRUCT(SmokerSnapshot, (),
    (id, name, cookID, cookTitle, state, grill, setpoint, setpointStep, setpointMin, setpointMax, probes, lastReadingAt,
     startedAt, autoStopAt, alarmTitle, lastCookTitle, lastCookDate, hasOnSmokerMark, sparkline, marks, commandLine))
size_t qHash(const SmokerSnapshot &value, size_t seed = 0);
constexpr auto jsonOptions(const SmokerSnapshot *)
{
    return platform::json::Options{}.keepDeclarationOrder().millisecondsSince1970(
        {"lastReadingAt", "startedAt", "autoStopAt", "lastCookDate"});
}
BOOST_DESCRIBE_STRUCT(SharedSnapshot, (), (generatedAt, unit, signedIn, smokers, recentSmokes, quickMarks))
constexpr auto jsonOptions(const SharedSnapshot *)
{
    return platform::json::Options{}.keepDeclarationOrder().millisecondsSince1970({"generatedAt"});
}

} // namespace cinderly
