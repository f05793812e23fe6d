#pragma once

// One recorded cook in the figures shown during and after it: time on the smoker, coverage of the
// recording, how steadily the pit held its setpoint, setpoint changes, rest, and per probe its time
// to target, peak, wrap, final and stall; and those figures as labelled metrics.

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/Date.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly {

struct Cook;

// Temperatures °F, durations in seconds.
struct CookSummary
{
    struct ItemFacts
    {
        QString name;
        std::optional<QString> weight;
        // From the start to the first sample at or above the target.
        std::optional<double> timeToTarget;
        std::optional<double> target;
        std::optional<double> peak;
        // At the first "wrapped" mark.
        std::optional<double> wrap;
        // At the pull, else the last sample.
        std::optional<double> final;
        std::optional<double> stallStart;
        std::optional<double> stallLength;

        bool operator==(const ItemFacts &) const = default;
    };

    // One figure as shown: identified by its label.
    struct Metric
    {
        QString label;
        QString value;
        // A symbol name.
        QString symbol;

        bool operator==(const Metric &) const = default;
    };

    // The cook is no longer monitored.
    bool isFinal = false;
    // From the on-smoker mark (else the start) to the pull (else the last activity); not clamped.
    double cookTime = 0;
    // From the start to the last activity.
    double monitored = 0;
    // Share of the recording with readings, 0 to 1.
    double coverage = 1;
    // Time-weighted over at least half an hour of grill readings; none with less.
    std::optional<double> pitAverage;
    std::optional<double> pitDeviation;
    std::optional<double> withinFifteen;
    std::int64_t setpointChanges = 0;
    // From the first "pulled" or "resting" mark to the first "served" mark.
    std::optional<double> rest;
    // One per labelled probe with a value in the window, by probe index.
    QList<ItemFacts> items;

    // Reads only the cook, never the clock.
    static CookSummary fromCook(const Cook &cook);

    // The figures in display order, rows without a value left out.
    QList<Metric> metrics(TemperatureUnit unit) const;
};

size_t qHash(const CookSummary::ItemFacts &facts, size_t seed = 0);
size_t qHash(const CookSummary::Metric &metric, size_t seed = 0);

// Seconds of the whole cook without readings: its recorded gaps, and the silences over 30 seconds
// (or two and a half intervals of a thinned history) between readings that no recorded gap covers.
double unrecordedTime(const Cook &cook);

// The probe's value in the reading nearest the date, when that lies within two minutes of it (or
// two and a half intervals of a thinned history).
std::optional<double> probeValue(const Cook &cook, std::optional<Date> at, std::int64_t probe);

} // namespace cinderly
