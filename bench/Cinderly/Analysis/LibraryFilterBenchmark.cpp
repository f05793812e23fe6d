// One keystroke of the library's search over 600 smokes: the filter made ready, every smoke
// matched, and the matching ones grouped under their months.

#include "Cinderly/Analysis/SmokeCollection.h"
#include "Cinderly/Analysis/SmokeFilter.h"

#include <benchmark/benchmark.h>

using namespace std::chrono_literals;

namespace cinderly {

namespace {

// Fills a list with generated smokes whose texts, ratings, foods and dates vary by index, then
// times search passes over it with a different query for each registered case. The list, filter,
// locale and zone are made once per run, outside the timed loop. Each pass makes a matcher from
// the filter, collects the matches in a new list and hands that list to the month grouping.
// Nothing carries over between passes, so the count reported at the end is the same for each of
// them.
const Date libraryNow = Date(1'750'000'000'000ms);

QList<Smoke> librarySmokes()
{
    const QString foods[] = {QStringLiteral("brisket"), QStringLiteral("pork-shoulder"), QStringLiteral("spare-ribs"),
                             QStringLiteral("whole-chicken"), QStringLiteral("salmon")};
    QList<Smoke> smokes;
    for (int i = 0; i < 600; ++i) {
        Smoke smoke;
        smoke.id = QStringLiteral("smoke-%1").arg(i);
        smoke.title = QStringLiteral("Weekend cook number %1 for the neighbours").arg(i);
        smoke.notes = QStringLiteral("Trimmed the fat cap and rubbed with salt and pepper the night before. Wrapped in "
                                     "butcher paper at the stall, rested in a cooler for two hours. Cook %1.").arg(i);
        smoke.headline = QStringLiteral("12.5 lb %1 · 11 h 20 min").arg(foods[i % 5]);
        smoke.timeZoneID = QStringLiteral("America/Chicago");
        smoke.anchor = ScheduleAnchor::start;
        // Each smoke starts 20 hours before the one ahead of it, so the list runs newest first and
        // the last, 599 × 20 h back, lies about 499 days before now. That spread gives the
        // grouping many months to fill.
        smoke.anchorAt = libraryNow - std::chrono::hours(20 * i);
        smoke.isLoaded = true;
        // Ratings cycle from 0 to 5, which leaves 100 of the 600 smokes at 0, below the minimum of
        // 1 the benchmark's filter asks for.
        smoke.rating = i % 6;
        smoke.foodTypes = {foods[i % 5]};
        smoke.foods = {FoodItem{.id = QStringLiteral("f"), .foodType = foods[i % 5], .label = QStringLiteral("Main"),
                                .notes = QStringLiteral("From the butcher on Main Street")}};
        for (const PhaseKind kind : {PhaseKind::preheat, PhaseKind::smoke, PhaseKind::tenderize, PhaseKind::rest})
            smoke.phases.append(SmokePhase{QString::number(int(kind)), kind, defaultName(kind), 3600, smoke.anchorAt});
        smoke.finishedAt = smoke.anchorAt + 5h;
        // Notes at 0, 1, 2 and 3 hours after the start, all before the finish at 5 hours.
        for (int n = 0; n < 4; ++n)
            smoke.smokeNotes.append(SmokeNote{.id = QString::number(n), .time = smoke.anchorAt + n * 1h,
                                              .text = QStringLiteral("Spritzed and checked the bark"), .preset = MarkPreset::spritzed});
        SmokeDevice device;
        device.name = QStringLiteral("Backyard Pro Series");
        smoke.devices = {device};
        smokes.append(smoke);
    }
    return smokes;
}

void BM_LibrarySearchKeystroke(benchmark::State &state, const QString &query)
{
    const QList<Smoke> smokes = librarySmokes();
    // Stays empty, so no smoke is marked as found by the server and the local texts have to
    // decide.
    const QSet<QString> serverMatches;
    const SmokeFilter filter{.minimumRating = 1, .query = query};
    const QLocale locale(QStringLiteral("en_US"));
    const QTimeZone zone("America/Chicago");
    qsizetype shown = 0;
    for (auto _ : state) {
        // Made inside the loop because preparing the query is part of what a keystroke costs.
        const SmokeFilterMatcher matcher = filter.matcher(libraryNow, zone, locale);
        QList<Smoke> matching;
        for (const Smoke &smoke : smokes) {
            if (matcher.matches(smoke, serverMatches))
                matching.append(smoke);
        }
        const QList<MonthGroup> groups = groupedByMonth(matching, libraryNow, locale, zone);
        shown = matching.size();
        benchmark::DoNotOptimize(groups);
    }
    state.counters["shown"] = double(shown);
}
// Found early in the title, found deep in the note titles, and found nowhere (every text read).
BENCHMARK_CAPTURE(BM_LibrarySearchKeystroke, inTitle, QStringLiteral("neighb"))->Unit(benchmark::kMillisecond);
// The word stands only in the text of the four smoke notes, not in a title, headline or food.
BENCHMARK_CAPTURE(BM_LibrarySearchKeystroke, inNotes, QStringLiteral("bark"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LibrarySearchKeystroke, nowhere, QStringLiteral("kebab"))->Unit(benchmark::kMillisecond);
// A query with a letter outside ASCII; the generated texts hold neither this word nor its
// unaccented spelling.
BENCHMARK_CAPTURE(BM_LibrarySearchKeystroke, accented, QStringLiteral("café"))->Unit(benchmark::kMillisecond);

} // namespace

} // namespace cinderly
