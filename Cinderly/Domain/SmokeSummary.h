#pragma once

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/Mark.h"
#include "Cinderly/Domain/SmokeEnums.h"

#include <boost/describe/class.hpp>

#include <QtCore/qstring.h>

#include <optional>

namespace cinderly {

// The schedule summary of a smoke: start, end and length from a full detail; from a list entry
// also the running and next phase and what a search matched.
struct SmokeSummary
{
    Date startAt;
    Date endAt;
    // Seconds.
    double duration = 0;
    std::optional<QString> activePhaseName;
    std::optional<PhaseKind> activePhaseKind;
    // The projected end of the running phase.
    std::optional<Date> activePhaseEndsAt;
    std::optional<QString> nextPhaseName;
    std::optional<PhaseKind> nextPhaseKind;
    std::optional<Date> nextPhaseStartsAt;
    // The text the service matched when the list was a search.
    std::optional<QString> match;

    bool operator==(const SmokeSummary &) const = default;
};

BOOST_DESCRIBE_STRUCT(SmokeSummary, (),
    (startAt, endAt, duration, activePhaseName, activePhaseKind, activePhaseEndsAt, nextPhaseName, nextPhaseKind,
     nextPhaseStartsAt, match))
size_t qHash(const SmokeSummary &value, size_t seed = 0);

// The smoke a smoke was copied from.
struct SmokeSource
{
    QString id;
    QString title;
    Date startAt;

    bool operator==(const SmokeSource &) const = default;
};

BOOST_DESCRIBE_STRUCT(SmokeSource, (), (id, title, startAt))
size_t qHash(const SmokeSource &value, size_t seed = 0);

// A mark of one of a smoke's cooks; identified by the mark's id.
struct DeviceMark
{
    QString cookID;
    Mark mark;

    const QString &id() const { return mark.id; }

    bool operator==(const DeviceMark &) const = default;
};

BOOST_DESCRIBE_STRUCT(DeviceMark, (), (cookID, mark))
size_t qHash(const DeviceMark &value, size_t seed = 0);

} // namespace cinderly
