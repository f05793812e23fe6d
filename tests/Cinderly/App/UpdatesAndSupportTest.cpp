/*
 * Drives the update check, crash reporting and the support contexts without a network. The update
 * tests hand AppUpdates two coroutines, one answering with the service's status and one with the
 * app catalogue, and read the resulting state once the check has run; a test clock holds one check
 * open so that a second request can meet it. The crash reporting test reads what was started from
 * isRunning() and the log. The support tests compare a demo context, which refuses to send, with
 * one built over a running model's account and smoker lines.
 */
#include "AppFixture.h"

#include "Cinderly/App/AppUpdates.h"
#include "Cinderly/App/CrashReporting.h"
#include "Cinderly/App/SupportContexts.h"

#include "TesselCore/TesselError.h"

#include <gtest/gtest.h>

namespace apptest {
namespace {

using cinderly::AppUpdates;

// One case of the version comparison. An empty `released` stands for a service that names no
// production version, which is its own outcome and not a failure.
struct UpdateRow
{
    const char *name;
    QString running;
    std::optional<QString> released;
    QString channel;
    QList<tessel::PromotedApp> apps;
    AppUpdates::State expected;
};

// With a null bundleID the entry can be matched only by its platforms, and with an empty platform
// list only by its bundleID, so a row picks the matching route by what it leaves out.
tessel::PromotedApp app(std::optional<QString> bundleID, QList<QString> platforms, QString store)
{
    tessel::PromotedApp made;
    made.project = QStringLiteral("cinderly");
    made.bundleID = std::move(bundleID);
    made.platforms = std::move(platforms);
    made.appStoreURL = QUrl(store);
    return made;
}

// The destination depends on the channel: direct channels get the release page, the store channel
// a catalogue link. When that link is refused the update is still available, only without a
// destination.
TEST(AppUpdates, ComparesVersionsAsNumbersAndNamesWhereToGetANewerOne)
{
    const QUrl page(QStringLiteral("https://cinderly.example.invalid/releases/latest"));
    const QString store = QStringLiteral("https://apps.apple.com/app/id1");
    using Kind = AppUpdates::State;
    const AppUpdates::Destination download{AppUpdates::Destination::Where::download, page};
    const AppUpdates::Destination appStore{AppUpdates::Destination::Where::appStore, QUrl(store)};
    // Kind names the whole State here, so Kind{AppUpdates::Kind::failed} sets just the first
    // member. In the second row 1.10 beats 1.2.9 because 10 > 2 in the second part, while as text
    // "1.10" would sort first. 1234567890 fails although it fits a 32-bit int, so the limit is not
    // that of the integer type.
    const UpdateRow rows[] = {
        {"missing parts count as zero", QStringLiteral("1.2"), QStringLiteral("1.2.0"), QStringLiteral("direct"), {}, Kind{AppUpdates::Kind::current}},
        {"numbers not texts", QStringLiteral("1.2.9"), QStringLiteral("1.10"), QStringLiteral("direct"), {},
         Kind{AppUpdates::Kind::available, QStringLiteral("1.10"), download}},
        {"trimmed", QStringLiteral("1.0"), QStringLiteral(" 2.0\n"), QStringLiteral("mac-direct"), {},
         Kind{AppUpdates::Kind::available, QStringLiteral("2.0"), download}},
        {"letters", QStringLiteral("1.0"), QStringLiteral("2.0 beta"), QStringLiteral("direct"), {}, Kind{AppUpdates::Kind::failed}},
        {"four parts", QStringLiteral("1.0"), QStringLiteral("1.2.3.4"), QStringLiteral("direct"), {}, Kind{AppUpdates::Kind::failed}},
        {"empty part", QStringLiteral("1.0"), QStringLiteral("1..2"), QStringLiteral("direct"), {}, Kind{AppUpdates::Kind::failed}},
        {"ten digits", QStringLiteral("1.0"), QStringLiteral("1234567890"), QStringLiteral("direct"), {}, Kind{AppUpdates::Kind::failed}},
        {"unreleased", QStringLiteral("1.0"), std::nullopt, QStringLiteral("direct"), {}, Kind{AppUpdates::Kind::unreleased}},
        {"store link by platform", QStringLiteral("1.0"), QStringLiteral("2.0"), QStringLiteral("app-store"),
         {app(std::nullopt, {QStringLiteral("macos")}, store)}, Kind{AppUpdates::Kind::available, QStringLiteral("2.0"), appStore}},
        {"store link over http", QStringLiteral("1.0"), QStringLiteral("2.0"), QStringLiteral("app-store"),
         {app(QStringLiteral("com.halvo.Cinderly"), {}, QStringLiteral("http://apps.apple.com/app/id1"))},
         Kind{AppUpdates::Kind::available, QStringLiteral("2.0"), std::nullopt}},
        {"store link elsewhere", QStringLiteral("1.0"), QStringLiteral("2.0"), QStringLiteral("app-store"),
         {app(QStringLiteral("com.halvo.Cinderly"), {}, QStringLiteral("https://user@apps.apple.com/app/id1"))},
         Kind{AppUpdates::Kind::available, QStringLiteral("2.0"), std::nullopt}},
    };
    for (const UpdateRow &row : rows) {
        SCOPED_TRACE(row.name);
        // Declared inside the loop so that each row counts from zero. The catalogue lambda holds
        // it by reference, so it must be declared before `updates` and outlive it.
        int catalogueAsked = 0;
        const tessel::ClientIdentity identity{QStringLiteral("com.halvo.Cinderly"), row.running, QStringLiteral("1"),
                                              tessel::DistributionChannel{row.channel}, tessel::ClientPlatform::macos};
        AppUpdates updates(
            identity,
            [released = row.released]() -> platform::Task<tessel::ServiceStatus> {
                tessel::ServiceStatus status;
                status.productionVersion = released;
                co_return status;
            },
            [&catalogueAsked, apps = row.apps]() -> platform::Task<QList<tessel::PromotedApp>> {
                ++catalogueAsked;
                co_return apps;
            },
            page);
        runTask(updates.check());
        EXPECT_EQ(updates.state(), row.expected);
        // Matches both "direct" and "mac-direct": these channels must finish without asking for
        // the catalogue, even when an update is found.
        if (row.channel.contains(QStringLiteral("direct"))) {
            EXPECT_EQ(catalogueAsked, 0);
        }
    }
}

// The status call suspends before it throws, which leaves a window in which the check is under way
// and a second request can be made.
TEST(AppUpdates, AnUnreachableServiceFailsTheCheckAndOneCheckRunsAtATime)
{
    int asked = 0;
    platform::TestClock clock;
    AppUpdates updates(
        {QStringLiteral("com.halvo.Cinderly"), QStringLiteral("1.0"), QStringLiteral("1"), tessel::DistributionChannel::direct(),
         tessel::ClientPlatform::macos},
        [&asked, &clock]() -> platform::Task<tessel::ServiceStatus> {
            ++asked;
            // Only clock.advance() ends this sleep, so the check stays in `checking` for as long
            // as the test wants.
            co_await clock.sleep(std::chrono::seconds(1));
            throw tessel::TesselError::transport(QStringLiteral("unreachable"));
        },
        []() -> platform::Task<QList<tessel::PromotedApp>> { co_return QList<tessel::PromotedApp>(); },
        QUrl(QStringLiteral("https://cinderly.example.invalid/releases/latest")));
    AppLog log;
    updates.requestCheck();
    platform::runPendingTasks();
    EXPECT_EQ(updates.kind(), AppUpdates::Kind::checking);
    // Made while the first check sleeps, so it must be dropped: `asked` stays 1 and the failure is
    // logged once. A queued or parallel check would raise `asked` to 2.
    updates.requestCheck();
    platform::runPendingTasks();
    // Advancing makes the sleep due; the pending tasks must then run for the coroutine to resume,
    // throw and turn the state to failed.
    clock.advance(std::chrono::seconds(1));
    platform::runPendingTasks();
    EXPECT_EQ(updates.kind(), AppUpdates::Kind::failed);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(log.matching(QStringLiteral("Update check could not reach Tessel.")).size(), 1);
}

// Two separate reasons keep reporting off: no address in the first call, a test run's environment
// in the second.
TEST(CrashReporting, NoBuildCarriesAReportingAddressSoNothingStarts)
{
    AppLog log;
    QProcessEnvironment environment;
    cinderly::CrashReporting::start(environment, {});
    EXPECT_FALSE(cinderly::CrashReporting::isRunning());
    EXPECT_EQ(log.matching(QStringLiteral("Crash reporting is off")).size(), 1);

    // An address is given this time, so the variable alone has to stop the start. The log count
    // stays at 1 from the first call, which shows that this refusal is silent.
    environment.insert(QStringLiteral("XCTestConfigurationFilePath"), QStringLiteral("x"));
    cinderly::CrashReporting::start(environment, {}, QStringLiteral("https://reports.example.invalid"));
    EXPECT_FALSE(cinderly::CrashReporting::isRunning());
    EXPECT_EQ(log.matching(QStringLiteral("Crash reporting is off")).size(), 1);
}

TEST(SupportContexts, TheDemoContextHasNoAccountAndSendsNothing)
{
    cinderly::DemoSupportContext demo;
    EXPECT_FALSE(demo.diagnosticsEnabled());
    EXPECT_FALSE(demo.isOnline());
    EXPECT_FALSE(demo.isSignedIn());
    EXPECT_EQ(demo.accountDescription(), QStringLiteral("Not signed in"));
    EXPECT_TRUE(demo.accountEmail().isEmpty());
    EXPECT_EQ(demo.reportHeader(), QStringLiteral("Cinderly support report"));
    EXPECT_TRUE(runTask(demo.attachments()).isEmpty());
    // Caught by hand because the message itself is checked, being the text that tells the user
    // what to do. ADD_FAILURE() does not throw, so a submission that succeeds is reported and does
    // not reach the handler.
    try {
        runTask(demo.submitDiagnostics({}, QString(), QString()));
        ADD_FAILURE() << "the demo context sent diagnostics";
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "Exit demo mode to send logs to Support.");
    }
}

TEST(SupportContexts, TheReportHeaderCountsTheSmokersAndListsThem)
{
    AppHarness harness;
    harness.addSmoker(QStringLiteral("Left"), false);
    harness.addSmoker(QStringLiteral("Right"), false);
    ASSERT_TRUE(harness.startAndLoad());
    // The lines come through a callback, so the header's count and list follow what the callback
    // returns and not the account.
    cinderly::AppSupportContext context(*harness.model().account(), [&] { return harness.model().smokerReportLines(); }, {});
    const QStringList lines = context.reportHeader().split(u'\n');
    const qsizetype count = lines.indexOf(QStringLiteral("Smokers: 2"));
    // indexOf() gives -1 when the line is absent; requiring at least 1 also proves that something
    // precedes the count.
    ASSERT_GE(count, 1);
    EXPECT_EQ(lines.size(), count + 3);
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Smoker smk-")));
    // With no smokers the count is still written, as the very last text, with no line break or
    // empty list after it.
    cinderly::AppSupportContext none(*harness.model().account(), [] { return QStringList(); }, {});
    EXPECT_TRUE(none.reportHeader().endsWith(QStringLiteral("\nSmokers: 0")));
}

} // namespace
} // namespace apptest
