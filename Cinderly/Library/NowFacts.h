#pragma once

// The facts of one smoke in progress at one moment, as the compact views show it: which device
// they follow (the lead pair), which alert is its alarm, its schedule and its wording.

#include "Cinderly/Analysis/FleetRecords.h"
#include "Cinderly/Analysis/SmokeText.h"
#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/ActiveAlert.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Smoke.h"

#include <QtCore/qlocale.h>
#include <QtCore/qtimezone.h>

#include <functional>
#include <optional>

namespace cinderly {

// The lead probe's line: its name, then its target and how it stands (" → 203° · stalled"), which
// a caption too narrow for the whole line keeps while it cuts the name.
struct ProbeLine
{
    QString name;
    QString end;

    QString text() const { return name + end; }
};

struct NowFacts
{
    // The alerts of a smoker, time-sensitive first, then newest first.
    using AlertsOfSmoker = std::function<QList<ActiveAlert>(const QString &smokerID)>;

    Smoke smoke;
    SmokeSchedule schedule;
    SmokeText words;
    std::optional<std::pair<SmokeDevice, Cook>> lead;
    std::optional<ActiveAlert> alarm;
    Date now;

    static NowFacts make(const FleetRecords &fleet, const AlertsOfSmoker &alerts, const Smoke &smoke, Date now);

    bool lostContact() const;
    std::optional<Date> lastContactAt() const;
    // Probe 1 of the lead cook's last reading.
    std::optional<double> latestReading() const;
    std::optional<QString> probeName() const;
    QString headline() const;
    QString subline() const;
    std::optional<ProbeLine> probeLine(TemperatureUnit unit) const;
    // The sentence a screen reader speaks for the smoke: its title, its state or alarm, then the
    // lead probe's temperature where there is one. A last reading's time is the viewer's clock.
    QString spokenSummary(TemperatureUnit unit, const QLocale &locale = QLocale(),
                          const QTimeZone &zone = QTimeZone::systemTimeZone()) const;

private:
    const Cook *leadCook() const { return lead ? &lead->second : nullptr; }
    // A stall on probe 1 still going on, while the lead cook is monitored.
    const Stall *ongoingStall() const;
};

} // namespace cinderly
