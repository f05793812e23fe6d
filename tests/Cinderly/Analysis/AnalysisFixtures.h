#pragma once

// Small records for the analysis tests: instants on a fixed day, readings, cooks, phases, devices
// and smokes with only the fields a test sets.

#include "Cinderly/Analysis/FleetRecords.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Smoke.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qhash.h>
#include <QtCore/qtimezone.h>

#include <chrono>

namespace cinderly::analysis_test {

// 2025-06-15T12:00:00Z.
inline const Date noon{std::chrono::milliseconds(1'749'988'800'000)};

inline Date utc(int year, int month, int day, int hour, int minute = 0, int second = 0)
{
    return Date(std::chrono::milliseconds(
        QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc()).toMSecsSinceEpoch()));
}

inline QTimeZone zone(const char *id)
{
    return QTimeZone(QByteArray(id));
}

inline Reading reading(Date time, std::optional<double> grill, QList<std::optional<double>> probes = {},
                       std::optional<double> setpoint = std::nullopt)
{
    Reading made;
    made.time = time;
    made.grill = grill;
    made.probes = std::move(probes);
    made.setpoint = setpoint;
    return made;
}

inline Cook cook(const QString &id, Date startedAt, QList<Reading> readings = {}, CookState state = CookState::stopped)
{
    Cook made;
    made.id = id;
    made.startedAt = startedAt;
    made.state = state;
    made.readings = ReadingList(readings.cbegin(), readings.cend());
    return made;
}

// Readings every `every` from `from`, `count` of them; probe 0 and the grill from the functions of
// the reading's index.
template<class Probe, class Grill>
Cook steadyCook(const QString &id, Date from, std::chrono::seconds every, qsizetype count, Probe probe, Grill grill,
                CookState state = CookState::stopped)
{
    Cook made = cook(id, from, {}, state);
    for (qsizetype i = 0; i < count; ++i)
        made.readings.append(reading(from + every * i, grill(i), {probe(i)}));
    return made;
}

inline SmokePhase phase(const QString &id, PhaseKind kind, std::chrono::seconds planned,
                        std::optional<Date> startedAt = std::nullopt, const QString &name = {})
{
    return SmokePhase{id, kind, name.isEmpty() ? defaultName(kind) : name, double(planned.count()), startedAt};
}

inline SmokeDevice device(const QString &id, std::int64_t position, std::optional<QString> cookID,
                          DeviceState state = DeviceState::recording)
{
    SmokeDevice made;
    made.id = id;
    made.position = position;
    made.kind = QStringLiteral("smoker");
    made.name = QStringLiteral("Smoker ") + id;
    made.cookID = std::move(cookID);
    made.state = state;
    return made;
}

// A loaded smoke in UTC, anchored at its start.
inline Smoke smoke(const QString &id, Date anchorAt, QList<SmokePhase> phases = {}, QList<SmokeDevice> devices = {})
{
    Smoke made;
    made.id = id;
    made.title = QStringLiteral("Smoke ") + id;
    made.timeZoneID = QStringLiteral("UTC");
    made.anchor = ScheduleAnchor::start;
    made.anchorAt = anchorAt;
    made.isLoaded = true;
    made.phases = std::move(phases);
    made.devices = std::move(devices);
    return made;
}

// Cooks and smokes by id, as the fleet store holds them.
struct Fleet
{
    QHash<QString, Cook> cooks;
    QHash<QString, Smoke> smokes;

    Fleet &add(const Cook &cook)
    {
        cooks.insert(cook.id, cook);
        return *this;
    }
    Fleet &add(const Smoke &smoke)
    {
        smokes.insert(smoke.id, smoke);
        return *this;
    }
    FleetRecords records(Date now) const { return FleetRecords{&cooks, &smokes, now}; }
};

} // namespace cinderly::analysis_test
