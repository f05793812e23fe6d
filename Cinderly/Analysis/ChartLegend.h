#pragma once

// The identity of one line of a smoke chart, and the legend that names the lines and lets the user
// hide and show them by key.

#include <QtCore/qhashfunctions.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly {

struct ChartSeriesKey
{
    // Which line of a device: one probe by its index, or the grill.
    class Channel
    {
    public:
        static Channel probe(std::int64_t index) { return Channel(index); }
        static Channel grill() { return Channel(std::nullopt); }

        bool isGrill() const { return !m_probe; }
        // None for the grill.
        std::optional<std::int64_t> probeIndex() const { return m_probe; }

        bool operator==(const Channel &) const = default;

    private:
        explicit Channel(std::optional<std::int64_t> probe) : m_probe(probe) {}
        std::optional<std::int64_t> m_probe;
    };

    // The device's position within the smoke.
    std::int64_t device = 0;
    Channel channel = Channel::grill();

    bool operator==(const ChartSeriesKey &) const = default;
};

inline size_t qHash(const ChartSeriesKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.device, key.channel.isGrill(), key.channel.probeIndex().value_or(0));
}

namespace ChartLegend {

// One legend line, identified by its key.
struct Entry
{
    ChartSeriesKey key;
    QString name;
    // The line's current value as recorded, °F; none when there is none.
    std::optional<double> value;

    bool operator==(const Entry &) const = default;
};

// The legend of one device, identified by its position.
struct Group
{
    std::int64_t device = 0;
    QString name;
    QList<Entry> entries;
    // A short remark shown with the group.
    std::optional<QString> note;

    bool operator==(const Group &) const = default;
};

} // namespace ChartLegend

} // namespace cinderly
