#pragma once

// The accessible data table of a chart: one row at each whole multiple of a step, counted in Unix
// time, holding each series' sample nearest to it when that lies within half a step.

#include "Cinderly/Domain/Date.h"

#include <QtCore/qlist.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>

namespace cinderly::ChartTable {

struct Row
{
    Date time;
    // One cell per input series, in input order; none without a sample near the row's time.
    QList<std::optional<double>> values;

    bool operator==(const Row &) const = default;
};

// A time-ordered list of samples.
using Series = QList<std::pair<Date, double>>;

// How the service thinned the history a series' samples came from (Cook::historyResolutionMs and
// Cook::historyEnd): by its end a sample stands for a row two and a half intervals away.
struct Thinning
{
    std::int64_t resolutionMs = 0;
    std::optional<Date> end;

    bool operator==(const Thinning &) const = default;
};

// No rows when no series has a sample; at most a year of quarter hours' worth (35,136) from the
// first. `step` is positive. `thinning` goes with the series by position; a series without one was
// not thinned.
QList<Row> rows(const QList<Series> &series, std::chrono::milliseconds step, const QList<Thinning> &thinning = {});

} // namespace cinderly::ChartTable
