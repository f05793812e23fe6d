/*
 * Seeds the harness's development service with smokers and smokes dated relative to the harness's
 * clock, then starts the model and waits for the store to report its smokes loaded. Seeding comes
 * first so that the load finds the whole fleet.
 */
#include "DashboardFixture.h"

#include "DevServices/Cinderly/SmokesArea.h"

namespace dashboardbench {

namespace {

namespace models = cinderly::models;

void addSmoke(apptest::AppHarness &harness, const QString &title, int hours, bool started, bool finished)
{
    auto &stored = harness.cinderly.area<devservices::SmokesArea>().addSmoke(harness.accountID, title);
    // Negative hours lie in the past: -3 anchors the smoke 10,800,000 ms before wallNow.
    const auto start = models::Timestamp{cinderly::millisecondsSince1970(harness.wallNow) + qint64(hours) * 3'600'000};
    stored.smoke.anchorAt = start;
    if (started)
        stored.phases.front().startedAt = start;
    // The latest finished smoke, begun 24 hours ago, therefore ended 20 hours ago.
    if (finished)
        stored.finishedAt = start.advanced(std::chrono::hours(4));
}

} // namespace

bool startDashboardFleet(apptest::AppHarness &harness)
{
    for (int number = 1; number <= 10; ++number)
        harness.addSmoker(QStringLiteral("Smoker %1").arg(number), true);
    for (int number = 1; number <= 7; ++number)
        addSmoke(harness, QStringLiteral("On the smoker %1").arg(number), -number, true, false);
    addSmoke(harness, QStringLiteral("Next plan"), 30, false, false);
    for (int number = 1; number <= 6; ++number)
        addSmoke(harness, QStringLiteral("Finished %1").arg(number), -24 * number, true, true);
    return harness.startAndLoad() && apptest::waitUntil([&] { return harness.model().store()->smokesLoaded(); });
}

} // namespace dashboardbench
