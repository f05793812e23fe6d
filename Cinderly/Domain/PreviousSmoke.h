#pragma once

#include "Cinderly/Domain/Date.h"

#include <boost/describe/class.hpp>

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly {

// An earlier smoke of the same food, or a single recording that belongs to no smoke, with the
// facts the smoke page shows about it.
struct PreviousSmoke
{
    QString cookID;
    // Absent for a recording outside any smoke.
    std::optional<QString> smokeID;
    QString title;
    QString smokerName;
    Date startedAt;
    // Seconds.
    double duration = 0;
    std::optional<std::int64_t> rating;
    // Of the recording's first food, in `weightUnit`.
    std::optional<double> weight;
    // "lb" or "kg".
    QString weightUnit;
    // Seconds.
    std::optional<double> timeToTarget;
    std::optional<double> stall;
    // °F.
    std::optional<double> wrapTemperature;
    std::optional<double> finalTemperature;
    QString notesExcerpt;

    // The smoke's id, else the recording's: all recordings of one smoke share it.
    const QString &id() const { return smokeID ? *smokeID : cookID; }

    // At most `limit` entries, one per identity (the longest recording; the first met on equal
    // length), newest start first.
    static QList<PreviousSmoke> latestDistinct(const QList<PreviousSmoke> &smokes, qsizetype limit);

    bool operator==(const PreviousSmoke &) const = default;
};

BOOST_DESCRIBE_STRUCT(PreviousSmoke, (),
    (cookID, smokeID, title, smokerName, startedAt, duration, rating, weight, weightUnit, timeToTarget, stall,
     wrapTemperature, finalTemperature, notesExcerpt))
size_t qHash(const PreviousSmoke &value, size_t seed = 0);

} // namespace cinderly
