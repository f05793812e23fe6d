#pragma once

#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Live/LiveSnapshot.h"
#include "CinderlyModels/Live/Reading.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

#include <chrono>
#include <optional>

namespace cinderly::models {

// Where one probe stands against its target. The prediction itself is the service's; this only
// decides whether it can be shown.
struct ProbeEstimate
{
    enum class Kind {
        estimate,     // eta and remaining are set
        stalled,      // the service reports the temperature as stalled
        noEstimate,   // a target is set, but no usable prediction exists yet
        reached,      // at or above the target
        none,         // nothing to estimate: no reading, unplugged, no temperature or no target
    };

    Kind kind = Kind::none;
    Timestamp eta;
    std::chrono::milliseconds remaining{0};

    static constexpr QStringView footnote = u"Based on the last 20 minutes";

    static ProbeEstimate estimate(Timestamp eta, std::chrono::milliseconds remaining) { return {Kind::estimate, eta, remaining}; }
    static ProbeEstimate of(Kind kind) { return {kind, {}, {}}; }

    // target is in the probe's unit; cookStart is absent without a current cook; now is on the
    // service's clock.
    static ProbeEstimate make(const std::optional<ProbeReading> &probe, std::optional<double> target,
                              const std::optional<Estimate> &estimate, std::optional<Timestamp> cookStart, Timestamp now);

    // "≈ 25 min", "Stalled", "No estimate yet", "Reached", or empty.
    QString text() const;

    bool operator==(const ProbeEstimate &other) const
    {
        return kind == other.kind && (kind != Kind::estimate || (eta == other.eta && remaining == other.remaining));
    }
};

inline size_t qHash(const ProbeEstimate &estimate, size_t seed = 0)
{
    seed = qHashMulti(seed, int(estimate.kind));
    if (estimate.kind == ProbeEstimate::Kind::estimate)
        seed = qHashMulti(seed, estimate.eta.milliseconds, qint64(estimate.remaining.count()));
    return seed;
}

} // namespace cinderly::models
