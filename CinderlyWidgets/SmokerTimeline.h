#pragma once

// What the widget shows over time. The application writes the snapshot only while it runs, so the
// widget ages the last one itself: a smoker whose readings stop turns stale, then offline, then
// finished, at moments known in advance. A timeline is the entry for now plus one for each of the
// next such moments, and the moment at which the snapshot is read again.

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/SharedSnapshot.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <chrono>
#include <optional>

namespace cinderly::widgets {

// How old a recording smoker's data is at some moment.
enum class SnapshotAge { fresh, stale, offline, ended };

// Each bound is inclusive: a reading exactly 180 s old is stale.
inline constexpr std::chrono::seconds staleAfter{180};
inline constexpr std::chrono::seconds offlineAfter{600};
// Without a reading this long after the last one, or after the start when none came, the recording
// counts as over.
inline constexpr std::chrono::seconds endedAfter{10800};
inline constexpr qsizetype maximumFutureEntries = 6;
inline constexpr std::chrono::seconds reloadWhileRecording{300};
inline constexpr std::chrono::seconds reloadOtherwise{1800};

// The age class of a smoker that is recording; only meaningful for one (isMonitoring).
SnapshotAge ageClass(const SmokerSnapshot &smoker, Date at, Date generatedAt);

// The state a recording state becomes at an age. States only move forward: stale never returns to
// live, and states that are not recording never change.
CookState agedState(CookState state, SnapshotAge age);

// The smoker as it stands at `at` if no newer snapshot came. One that becomes not recording keeps
// its cook's title and start as the last smoke and loses its probes, sparkline, marks and alarm; one
// whose state changed loses its command line.
SmokerSnapshot agedSmoker(const SmokerSnapshot &smoker, Date at, Date generatedAt);

// Every smoker aged to `at`, in the same order.
SharedSnapshot agedSnapshot(const SharedSnapshot &snapshot, Date at);

// The moments after `now` at which some recording smoker changes state, ascending, each once.
QList<Date> changeDates(const SharedSnapshot &snapshot, Date now);

// One picture of the widget: the snapshot aged to `date` and the smoker shown, if any.
struct SmokerEntry
{
    Date date;
    SharedSnapshot snapshot;
    std::optional<SmokerSnapshot> smoker;
    // The widget's configuration names a smoker, found or not.
    bool choseSmoker = false;

    bool operator==(const SmokerEntry &) const = default;
};

struct SmokerTimeline
{
    // The entry for now first, then at most six more, in date order.
    QList<SmokerEntry> entries;
    // When to read the snapshot again.
    Date reloadAfter;

    bool operator==(const SmokerTimeline &) const = default;
};

// The made-up smoker a widget shows before it has data of its own (widget pickers, previews).
SmokerSnapshot sampleSmoker(Date now);

// The entry for a placeholder: the empty snapshot with the sample smoker.
SmokerEntry placeholderEntry(Date now);

// The entry for now from the snapshot as read; a preview without a smoker shows the sample.
// `smokerID` is the configured smoker, none for the default one.
SmokerEntry currentEntry(const SharedSnapshot &read, const std::optional<QString> &smokerID, Date now,
                         bool preview = false);

// The entries from now on and the reload moment: soon while the smoker shown now is recording,
// rarely otherwise.
SmokerTimeline smokerTimeline(const SharedSnapshot &read, const std::optional<QString> &smokerID, Date now);

} // namespace cinderly::widgets
