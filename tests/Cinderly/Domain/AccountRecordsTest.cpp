/*
 * Pins the rules of the account and alert records: equality, which grills may be added, export
 * file names and captions, device names, and the auto-stop limits. The larger cases are tables
 * whose row name is printed with a failure. Dates, zones and elapsed times are passed in, so
 * results do not depend on the clock or the local time zone. The host name is the one value read
 * from the machine, and the expected title is derived from the same reading.
 */
#include "Cinderly/Domain/AccountExport.h"
#include "Cinderly/Domain/ActiveAlert.h"
#include "Cinderly/Domain/AlertDevice.h"
#include "Cinderly/Domain/AutoStop.h"
#include "Cinderly/Domain/LinkedAccount.h"

#include <QtCore/qsysinfo.h>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

// Each pair differs in one respect, so a comparison that skipped it would fail: a symbol, a sync
// time against none, the order of the grills, a flag.
TEST(AccountRecords, valuesDifferInAnyField)
{
    ActiveAlert alert{u"a1"_s, u"grill-off"_s, u"smk"_s, std::nullopt, u"Grill off"_s, u"It went off."_s,
                      AlertLevel::active, Date(1000ms), u"power"_s};
    ActiveAlert other = alert;
    other.symbol = u"bell"_s;
    EXPECT_NE(alert, other);

    VendorAccount account{u"va"_s, u"j***@example.com"_s, VendorAccount::Health::working, u"Working"_s,
                          u"checkmark.circle.fill"_s, std::nullopt, u"Working"_s, Date(5000ms), 2};
    VendorAccount neverSynced = account;
    neverSynced.lastSyncAt.reset();
    EXPECT_NE(account, neverSynced);

    DiscoveredGrill grill;
    grill.id = u"g1"_s;
    DiscoveredGrill second = grill;
    second.id = u"g2"_s;
    // The same two grills in another order make a different account; the list is not compared as a
    // set.
    EXPECT_NE((LinkedAccount{account, {grill, second}}), (LinkedAccount{account, {second, grill}}));

    AlertDevice device{u"d"_s, u"Kitchen"_s, u"macos"_s, Date(0ms), true, true};
    AlertDevice notCurrent = device;
    notCurrent.isCurrent = false;
    EXPECT_NE(device, notCurrent);
}

// A grill on another account can still be added; one already added, removed or not supported
// cannot.
TEST(DiscoveredGrill, onlyReadyOrClaimedElsewhereMayBeAdded)
{
    using S = DiscoveredGrill::Status;
    const std::pair<S, bool> rows[] = {
        {S::ready, true}, {S::onAnotherAccount, true}, {S::alreadyAdded, false},
        {S::removedFromAccount, false}, {S::notSupported, false},
    };
    for (const auto &[status, addable] : rows) {
        // Only the status is set, so the answer cannot depend on an id or another field. A failure
        // prints the status by its JSON name.
        DiscoveredGrill grill;
        grill.status = status;
        EXPECT_EQ(grill.canAdd(), addable) << platform::json::rawValue(status).toStdString();
    }
}

// Builds a job with the fields that file names and captions are tested on, under a fixed id; the
// rest keep their defaults.
AccountExport exportOf(AccountExport::Scope scope, const QString &format, Date createdAt)
{
    AccountExport job;
    job.id = u"exp"_s;
    job.scope = std::move(scope);
    job.format = format;
    job.createdAt = createdAt;
    return job;
}

// The day in the name is the creation time seen in the zone passed in: 23:30 UTC on 31 December is
// 00:30 on 1 January one hour ahead. The format is lower-cased, and a smoke's id does not appear,
// so the last two rows expect the same name.
TEST(AccountExport, fileNameByDayInTheZoneScopeAndFormat)
{
    using Scope = AccountExport::Scope;
    // 2026-12-31 23:30 UTC.
    const Date lateOnNewYearsEve = Date(1'798'759'800'000ms);
    struct Row
    {
        const char *name;
        AccountExport job;
        QTimeZone zone;
        QString fileName;
    };
    const Row rows[] = {
        {"all smokes as JSON", exportOf(Scope::all(), u"json"_s, lateOnNewYearsEve), QTimeZone::utc(),
         u"Cinderly-2026-12-31-all-smokes-json.zip"_s},
        {"an hour ahead it is the next year", exportOf(Scope::all(), u"json"_s, lateOnNewYearsEve), QTimeZone(3600),
         u"Cinderly-2027-01-01-all-smokes-json.zip"_s},
        {"one recording as CSV", exportOf(Scope::recording(), u"CSV"_s, Date(1'804'032'000'000ms)), QTimeZone::utc(),
         u"Cinderly-2027-03-03-recording-csv.zip"_s},
        {"a smoke with an id", exportOf(Scope::smoke(u"smk_9"_s), u"json"_s, lateOnNewYearsEve), QTimeZone::utc(),
         u"Cinderly-2026-12-31-smoke-json.zip"_s},
        {"a smoke without an id", exportOf(Scope::smoke(std::nullopt), u"Json"_s, lateOnNewYearsEve), QTimeZone::utc(),
         u"Cinderly-2026-12-31-smoke-json.zip"_s},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.job.fileName(row.zone), row.fileName) << row.name;
}

// The title counts only for a smoke; for all smokes it is ignored. A title that is blank after
// trimming reads like a missing one, but a line break is kept and ends up inside the caption.
TEST(AccountExport, scopeCaptionTrimsSpacesAndTabsOnly)
{
    using Scope = AccountExport::Scope;
    const AccountExport smoke = exportOf(Scope::smoke(u"s"_s), u"json"_s, Date(0ms));
    struct Row
    {
        const char *name;
        AccountExport job;
        std::optional<QString> title;
        QString caption;
    };
    const Row rows[] = {
        {"all", exportOf(Scope::all(), u"csv"_s, Date(0ms)), u"ignored"_s, u"All smokes"_s},
        {"recording", exportOf(Scope::recording(), u"csv"_s, Date(0ms)), std::nullopt, u"One recording"_s},
        {"spaces only", smoke, u"   "_s, u"One smoke, with photos"_s},
        {"trimmed around", smoke, u"  Brisket  "_s, u"Brisket, with photos"_s},
        {"a trailing line break stays", smoke, u"Brisket\n"_s, u"Brisket\n, with photos"_s},
        {"no title", smoke, std::nullopt, u"One smoke, with photos"_s},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.job.scopeCaption(row.title), row.caption) << row.name;

    // Expiry takes part in equality, and so does a smoke scope's id: two scopes without one are
    // equal, but one without differs from one with.
    AccountExport withExpiry = smoke;
    withExpiry.expiresAt = Date(1ms);
    EXPECT_NE(smoke, withExpiry);
    EXPECT_EQ(Scope::smoke(std::nullopt), Scope::smoke(std::nullopt));
    EXPECT_NE(Scope::smoke(std::nullopt), Scope::smoke(u"s"_s));
}

// Client names are matched by exact case, and an unknown one is returned as it is, so "macOS" does
// not become "Mac". A name of only spaces gives way to the client name; any other is shown
// untrimmed, and a lone line break counts as a name.
TEST(AlertDevice, platformNameAndDisplayName)
{
    // The last flag is false, so these rows stand for devices other than this one.
    const auto device = [](const QString &name, const QString &client) {
        return AlertDevice{u"d"_s, name, client, Date(0ms), true, false};
    };
    EXPECT_EQ(device(QString(), u"macos"_s).clientName(), u"Mac"_s);
    EXPECT_EQ(device(QString(), u"ipados"_s).clientName(), u"iPad"_s);
    EXPECT_EQ(device(QString(), u"macOS"_s).clientName(), u"macOS"_s);
    EXPECT_EQ(device(QString(), u"linux"_s).clientName(), u"linux"_s);
    EXPECT_EQ(device(u"   "_s, u"web"_s).displayName(), u"Web browser"_s);
    EXPECT_EQ(device(u" Kitchen "_s, u"web"_s).displayName(), u" Kitchen "_s);
    EXPECT_EQ(device(u"\n"_s, u"web"_s).displayName(), u"\n"_s);
}

// For the current device a blank name gives way to the host name instead of the client name, and
// the client reads "Computer" even though "macos" is stored.
TEST(AlertDevice, thisComputersRowNamesItsHostAndNoMac)
{
    struct Row
    {
        const char *name;
        QString stored;
        QString title;
    };
    // Goes through the same fallback as the code under test, so the rows also hold on a machine
    // without a host name.
    const QString host = AlertDevice::thisComputerName(QSysInfo::machineHostName());
    const Row rows[] = {
        {"no name", QString(), host},
        {"blank", u" \t"_s, host},
        {"a name of its own", u"Patio laptop"_s, u"Patio laptop"_s},
    };
    for (const Row &row : rows) {
        const AlertDevice thisComputer{u"d"_s, row.stored, u"macos"_s, Date(0ms), true, true};
        EXPECT_EQ(thisComputer.displayName(), row.title) << row.name;
        EXPECT_EQ(thisComputer.clientName(), u"Computer"_s) << row.name;
    }
    EXPECT_EQ(AlertDevice::thisComputerName(u"kitchen-pc"_s), u"kitchen-pc"_s);
    EXPECT_EQ(AlertDevice::thisComputerName(u" "_s), u"This computer"_s);
    EXPECT_EQ(AlertDevice::thisComputerName(QString()), u"This computer"_s);
}

// Limits are whole hours but elapsed time is in seconds. A choice must lie strictly ahead: at
// 14,400 seconds, exactly 4 hours, the 4 is gone, and at 72 hours nothing is left.
TEST(AutoStop, choicesStillAheadAndTheFourHourExtension)
{
    const auto hours = [](double h) { return h * 3600; };
    EXPECT_EQ(autoStopChoices(0), (QList<std::int64_t>{4, 8, 12, 24, 48, 72}));
    EXPECT_EQ(autoStopChoices(14'400), (QList<std::int64_t>{8, 12, 24, 48, 72}));
    EXPECT_EQ(autoStopChoices(hours(71.5)), (QList<std::int64_t>{72}));
    EXPECT_EQ(autoStopChoices(hours(72)), QList<std::int64_t>{});

    struct Row
    {
        const char *name;
        std::int64_t current;
        double elapsed;
        std::optional<std::int64_t> extended;
    };
    // Four hours are added to the later of the limit and the elapsed time, rounded up and held to
    // 72: 26.1 hours in, 26.1 + 4 = 30.1 gives 31, and 70 + 4 gives 72. Only a limit already at 72
    // yields no extension. A negative or not-a-number elapsed time leaves the limit as the base,
    // so 8 becomes 12.
    const Row rows[] = {
        {"24 hours, 2 in", 24, hours(2), 28},
        {"24 hours, 26.1 in", 24, hours(26.1), 31},
        {"70 hours", 70, hours(1), 72},
        {"71 hours", 71, hours(1), 72},
        {"at the ceiling", 72, hours(1), std::nullopt},
        {"a start in the future", 24, -hours(5), 28},
        {"far longer than any recording", 8, 1e300, 72},
        {"elapsed not a number", 8, std::numeric_limits<double>::quiet_NaN(), 12},
    };
    for (const Row &row : rows)
        EXPECT_EQ(autoStopExtension(row.current, row.elapsed), row.extended) << row.name;
}

} // namespace

} // namespace cinderly
