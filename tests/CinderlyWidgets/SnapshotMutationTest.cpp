/*
 * Runs the widget's reading, timeline, text and layout code over 3000 randomly damaged copies of
 * one well-filled snapshot. A copy is either refused by the decoder with a DecodeError or handed
 * to showEverything, which builds timelines from it and calls the functions that draw on their
 * entries. Most results are dropped, because the test looks for crashes and for timelines that
 * break their limits, not for particular texts.
 */
#include "CinderlyWidgets/GlanceGeometry.h"
#include "CinderlyWidgets/SmokerTimeline.h"
#include "CinderlyWidgets/WidgetTexts.h"

#include "Platform/Json/Errors.h"
#include "TestSupport/JsonMutations.h"
#include "WidgetFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly::widgets {

namespace {

using widgettest::clockNow;

// Everything the widget makes of one snapshot as it reads it, for a while.
void showEverything(const SharedSnapshot &snapshot)
{
    // Two hours on, the first smoker's undamaged reading is 7200 s old and counts as offline, so
    // the same file is also shown in a later state.
    for (const Date now : {clockNow, clockNow + 2h}) {
        // Choosing by id makes the timeline look the smoker up, with whatever id the damage has
        // left it.
        const std::optional<QString> chosen = snapshot.smokers.isEmpty() ? std::nullopt : std::optional(snapshot.smokers.back().id);
        const SmokerTimeline timeline = smokerTimeline(snapshot, chosen, now);
        ASSERT_FALSE(timeline.entries.isEmpty());
        // One entry for now and the later ones up to their limit, however many dates the file
        // brings.
        ASSERT_LE(timeline.entries.size(), 1 + maximumFutureEntries);
        ASSERT_TRUE(std::is_sorted(timeline.entries.begin(), timeline.entries.end(),
                                   [](const SmokerEntry &a, const SmokerEntry &b) { return a.date < b.date; }));
        // A reload due now or earlier would wake the widget again at once, without end.
        ASSERT_GT(timeline.reloadAfter, now);
        (void)extraLargeSmokers(snapshot);
        for (const SmokerEntry &entry : timeline.entries) {
            (void)widgetMessage(entry);
            if (!entry.smoker)
                continue;
            const SmokerSnapshot &smoker = *entry.smoker;
            (void)headerLine(smoker, true);
            (void)ageLine(smoker, entry.date, QTimeZone::utc());
            (void)heroText(smoker, snapshot.unit, entry.date, QTimeZone::utc());
            (void)readingRows(smoker, snapshot.unit, 4);
            (void)setpointAccessibilityLabel(smoker, snapshot.unit);
            (void)quickMarkList(snapshot.quickMarks, smoker.hasOnSmokerMark);
            (void)glanceChartLayout(smoker, snapshot.unit, QSizeF(300, 108));
            for (const ProbeSnapshot &probe : smoker.probes) {
                (void)probeAccessibilityLabel(probe, snapshot.unit, smoker.name, smoker.state, entry.date, QTimeZone::utc());
                const QList<SparkValue> points = sparklinePoints(smoker, probe.index, probe.value, smoker.lastReadingAt);
                (void)sparklineLayout(points, probe.target, probe.etaAt, true, false, QSizeF(120, 40));
            }
        }
    }
}

// Damaged snapshot files: each is refused whole or shown, and whatever the file holds the widget
// neither crashes nor grows without bound.
TEST(SnapshotMutations, EveryDamagedSnapshotIsRefusedOrShown)
{
    SmokerSnapshot stale = widgettest::cookingSmoker(u"s2"_s);
    stale.state = CookState::stale;
    stale.lastReadingAt = clockNow - 5min;
    stale.autoStopAt = clockNow + 3h;
    stale.alarmTitle = u"Flat reached 203°"_s;
    stale.commandLine = u"Sending 250°…"_s;
    SharedSnapshot seed = widgettest::signedInSnapshot({widgettest::cookingSmoker(u"s1"_s), stale});
    seed.recentSmokes = {RecentSmokeSnapshot{u"r1"_s, u"Ribs"_s, u"6 h"_s, clockNow - 48h}};
    seed.quickMarks = QList<MarkPreset>{MarkPreset::wrapped, MarkPreset::note};
    const QByteArray seedText = seed.encoded();
    // The undamaged seed goes first. An exception here is not caught and fails the test.
    showEverything(SharedSnapshot::decoded(seedText));

    // The fixed seed gives the same random sequence in each run, so a failure can be repeated.
    std::mt19937 random(20261218);
    int shown = 0;
    for (int round = 0; round < 3000; ++round) {
        const QByteArray text = testsupport::mutatedJson(seedText, random);
        std::optional<SharedSnapshot> snapshot;
        // DecodeError is the one accepted way to refuse a file; another exception leaves the loop
        // and fails the test.
        try {
            snapshot = SharedSnapshot::decoded(text);
        } catch (const platform::json::DecodeError &) {
            continue;
        }
        ++shown;
        SCOPED_TRACE(text.toStdString());
        showEverything(*snapshot);
        // A fatal assertion ends only showEverything, so the loop has to ask for it and stop
        // itself.
        if (::testing::Test::HasFatalFailure())
            return;
    }
    // Without this the test would also pass if the decoder refused all the copies and nothing was
    // ever shown.
    EXPECT_GT(shown, 100) << "enough of the damaged files still read to exercise the widget";
}

} // namespace

} // namespace cinderly::widgets
