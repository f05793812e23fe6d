#pragma once

// The short sentences in which the smoke page, the cards and the editors talk about a smoke: what
// comes next and when, how far it runs behind, when to serve, what the food is; the check of
// entered phase times; and the smoke's schedule in words for assistive technologies. English,
// built by concatenation; times in the smoke's own zone.

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/Smoke.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly {

struct SmokeText
{
    Smoke smoke;
    // The smoke's schedule at `now`.
    SmokeSchedule schedule;
    Date now;
    SmokeTimeText text;

    // Seconds until the active phase's projected end, 0 once past it; none without one.
    std::optional<double> activePhaseRemaining() const;
    // "Wrap at 2:30 PM, in 1 h 5 min" for the next phase of a running smoke, else "Smoke until
    // Sat 6:00 AM" for the active phase; none otherwise.
    std::optional<QString> phaseLine(bool withCountdown) const;
    // "on schedule", "10 min behind", "5 min ahead", in steps of five minutes; none without lateness.
    std::optional<QString> behindAheadText() const;
    // "Serve about 6:30 PM, 10 min behind" while the smoke runs; none otherwise.
    std::optional<QString> serveText() const;
};

// The first food's type name, after its weight when it has one ("12.5 lb brisket"); none without
// foods.
std::optional<QString> smokeFoodLine(const Smoke &smoke);

// The first sentence or line of the smoke's notes, first letter in lower case, when it has at most
// 48 characters; none otherwise.
std::optional<QString> smokeNotesSnippet(const Smoke &smoke);

// Why entered phase times cannot be saved, as the message to show; none when they can. Phase starts
// and the finish may run five minutes ahead of now.
std::optional<QString> phaseTimesProblem(const QList<SmokePhase> &phases, std::optional<Date> finishedAt, Date now);

// Every phase in words: "Smoke, planned 6:00 AM to 2:00 PM, 8 hours, upcoming", joined by ". ".
QString spokenSchedule(const Smoke &smoke, const SmokeSchedule &schedule, const SmokeTimeText &text);

} // namespace cinderly
