#pragma once

#include "CinderlyModels/Live/CookEvent.h"
#include "CinderlyModels/Live/Reading.h"
#include "CinderlyModels/Live/ReadingSeries.h"
#include "CinderlyModels/Presentation/ChartData.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace cinderly::models {

// Accumulates a cook's reading history, the live readings after it and the gap events of the
// live stream, and builds chart data from them. Samples stay sorted by time (a live reading is
// only appended when newer) and gaps by start, so a build is one pass per line, and a rebuild of
// the visible window after each live reading only walks that window.
class ChartSeriesBuilder
{
public:
    // One reading as the builder keeps it.
    struct Sample
    {
        Timestamp t;
        std::int64_t intervalMs = 0;   // the interval at which this sample's source reports
        std::optional<TemperatureUnit> unit;
        std::optional<double> grill;
        std::optional<double> setpoint;
        std::map<QString, double> probes;
        std::set<QString> reportedChannels;   // the channels that carry a value here

        bool operator==(const Sample &) const = default;
    };

    ChartSeriesBuilder(TemperatureUnit displayUnit, std::int64_t liveIntervalMs);
    ChartSeriesBuilder(const ReadingSeries &series, TemperatureUnit displayUnit, std::int64_t liveIntervalMs);

    TemperatureUnit displayUnit() const { return m_displayUnit; }
    void setDisplayUnit(TemperatureUnit unit) { m_displayUnit = unit; }
    std::int64_t liveIntervalMs() const { return m_liveIntervalMs; }
    void setLiveIntervalMs(std::int64_t interval) { m_liveIntervalMs = interval; }

    // Replaces samples, channels and gaps from one page of history.
    void load(const ReadingSeries &series);
    // False, changing nothing, when the reading is not newer than the newest sample.
    bool append(const Reading &reading);
    // Only "gap-started" and "gap-ended" change anything. An event whose numbers do not fit a
    // time is ignored.
    void apply(const CookEvent &event);
    // Forgets samples before the cutoff and closed gaps that ended before it.
    void trim(Timestamp before);

    std::optional<Timestamp> lastSampleAt() const;
    ChartData build(std::optional<ClosedRange<Timestamp>> range = std::nullopt) const;

    // The probe channels known so far, in line order.
    std::vector<QString> channels() const;
    const std::vector<Gap> &gaps() const { return m_gaps; }
    std::size_t sampleCount() const { return m_t.size() - m_first; }
    Sample sample(std::size_t index) const;

private:
    // Samples are kept column by column; a missing value is NaN (wire values are finite).
    std::size_t slotOf(const QString &channel);
    void pushRow(Timestamp t, std::int64_t intervalMs, std::optional<TemperatureUnit> unit, std::optional<double> grill,
                 std::optional<double> setpoint);
    void clearSamples();
    void sortChannels();
    void upsertGap(Gap gap);

    TemperatureUnit m_displayUnit;
    std::int64_t m_liveIntervalMs;

    std::size_t m_first = 0;   // samples before this index are trimmed and wait to be compacted
    std::vector<std::int64_t> m_t;
    std::vector<std::int64_t> m_interval;
    std::vector<std::int8_t> m_unit;   // -1 without a unit
    std::vector<double> m_grill;
    std::vector<double> m_setpoint;
    std::vector<std::vector<double>> m_probeColumns;   // by slot
    std::vector<QString> m_slotNames;                  // slots in order of first appearance
    std::vector<std::size_t> m_channels;               // slots in line order

    std::vector<Gap> m_gaps;
};

} // namespace cinderly::models
