#pragma once

// Made-up smokes for looking at the charts and timing them: recordings of brisket and pork over
// one, 24 and 72 hours with a stall, a wrap, notes and a second smoker, and a planned smoke copied
// from the 72-hour one. Never part of the application.

#include "Cinderly/Analysis/SmokeChartModel.h"
#include "Cinderly/Charts/ChartMetrics.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Smoke.h"

#include <QtCore/qhash.h>

#include <chrono>

namespace cinderly::chartfixtures {

// When every fixture is looked at: 2025-06-14 18:00 in Chicago.
Date fixtureNow();

// A brisket's recording of `hours` from `start`, a reading every `every`: the grill ramps to 225
// and wobbles around it; probe 0 rises through a stall; further probes (up to four) follow it more
// slowly, the third joining an hour in. A half-hour gap lies in the middle of recordings of a day
// or more.
Cook brisketCook(const QString &id, Date start, double hours, std::chrono::seconds every, int probes, CookState state);

struct Scene
{
    QString title;
    Smoke smoke;
    // The cooks of the smoke's devices, by id.
    QHash<QString, Cook> cooks;
    // The smoke and any it was copied from.
    QHash<QString, Smoke> smokes;
    Date now;
    SmokeDetailLayout layout = SmokeDetailLayout::column;

    SmokeChartModel model(const QSet<ChartSeriesKey> &hidden = {}, TemperatureUnit unit = TemperatureUnit::fahrenheit) const;
};

// Started an hour ago on one smoker, live.
Scene oneHour(std::chrono::seconds every = std::chrono::seconds(15));
// A day on two smokers, the lead one live with a projection to its target.
Scene oneDay(std::chrono::seconds every = std::chrono::seconds(15));
// Three days on two smokers with four probes, finished: the wrap and the final temperature.
Scene threeDays(std::chrono::seconds every = std::chrono::seconds(15));
// Planned for tomorrow from the three-day smoke, whose curve it shows as last time's.
Scene plannedCopy();

} // namespace cinderly::chartfixtures
