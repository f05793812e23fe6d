#pragma once

// The times of a smoke entered after the fact: its finish stays fixed and its phases' starts and
// durations follow each edit. A phase with a start took place; one without was skipped and
// occupies no time, but keeps its length for when it is marked started again. Pure functions.

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/SmokePhase.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

namespace cinderly::PastSmokeTiming {

inline constexpr std::chrono::milliseconds minimumPhase{60'000};
inline constexpr std::chrono::milliseconds maximumPhase{259'200'000};
inline constexpr std::chrono::milliseconds maximumSpan{604'800'000};

// How an edited list differs from the one before; tested in this order.
enum class EditKind { structure, duration, participation, start, unchanged };

// "structure", "duration", "participation", "start", "unchanged".
QString editKindName(EditKind kind);

EditKind editKind(const QList<SmokePhase> &from, const QList<SmokePhase> &to);
// The edited list with its times made to fit the finish, by the kind of the edit.
QList<SmokePhase> retime(const QList<SmokePhase> &previous, QList<SmokePhase> edited, Date finish);
// Every started phase's start laid back from the finish by the durations; skipped ones stay so.
QList<SmokePhase> fillStartsBackward(QList<SmokePhase> phases, Date finish);
QList<SmokePhase> markAllStarted(QList<SmokePhase> phases, Date finish);
// Where the start of the phase at `position` may be set: within a minute to 72 hours of its
// started neighbours and at most 7 days before the finish; where those bounds cross, its current
// start alone (the finish when it has none).
DateInterval startRange(qsizetype position, const QList<SmokePhase> &phases, Date finish);

// Down to the whole minute, also before 1970.
Date truncatedToMinute(Date instant);

} // namespace cinderly::PastSmokeTiming
