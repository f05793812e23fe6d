#pragma once

// What the comparison page of the library plots for two to four recorded cooks: each cook's probe
// (and, when asked, its grill) thinned out and shifted to a common time zero, and a pin for each
// mark. The application's own overlay of app-side cooks, apart from the service's comparison
// record.

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/Date.h"
#include "Platform/Json/RawValues.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <cstdint>

namespace cinderly {

struct Cook;

namespace CompareChart {

// How the cooks are given a common time zero. Identified by its raw value, the case's name.
enum class AlignMode { onSmoker, start };

constexpr auto jsonRawValues(AlignMode)
{
    using enum AlignMode;
    return platform::json::rawValues<AlignMode>({{onSmoker, "onSmoker"}, {start, "start"}});
}

// One plotted point of a comparison line.
struct Line
{
    // The cook's position in the list passed in.
    std::int64_t cookIndex = 0;
    // "probe" or "grill".
    QString series;
    // The continuous piece of the cook's lines the point belongs to.
    std::int64_t segment = 0;
    // Since the cook's time zero, never negative.
    double hours = 0;
    // In the requested unit.
    double value = 0;

    // "1-probe-0-2.5": the fields joined by "-", the hours in their shortest exact form with a
    // fraction part.
    QString id() const;

    bool operator==(const Line &) const = default;
};

// One mark on the comparison chart.
struct Pin
{
    // The cook's position, "-" and the mark's id.
    QString id;
    std::int64_t cookIndex = 0;
    // From the cook's time zero to the mark, never negative.
    double hours = 0;
    // The symbol name of the mark's kind, "bookmark" for a kind it does not know.
    QString symbol;
    bool isAutomatic = false;

    bool operator==(const Pin &) const = default;
};

// The cook's first "on-smoker" mark when aligning on the smoker and it has one, else its start.
Date alignmentStart(const Cook &cook, AlignMode mode);

// Cook by cook, reading by reading, the probe point before the grill point. Each cook plots the
// probe of its food of the first cook's food type (else its first food's probe, else probe 0),
// from every n-th reading so that a line stays below 800 points; a line breaks where its sampled
// readings lie further apart than the gap limit. A value not finite in the unit is left out.
QList<Line> lines(const QList<Cook> &cooks, AlignMode align, bool showGrill, TemperatureUnit unit);

// A pin for every mark at or after its cook's time zero; automatic marks only when asked.
QList<Pin> pins(const QList<Cook> &cooks, AlignMode align, bool showAutomatic);

} // namespace CompareChart

} // namespace cinderly
