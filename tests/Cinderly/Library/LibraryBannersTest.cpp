// The banners over the smoke screens, from the store's state, and the reconnecting banner that
// waits out 5 seconds of reconnecting on the clock it is given.

#include "LibraryFixture.h"

#include "Cinderly/Library/LibraryBanners.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace librarytest {
namespace {

using cinderly::FleetStore;
using cinderly::LibraryBanners;
using Connection = FleetStore::ClientConnection;

// Keeps the order of the banners, so comparing the whole list checks how they stack as well as
// which ones show.
QStringList kinds(const LibraryBanners &banners)
{
    QStringList kinds;
    for (const QVariant &banner : banners.banners())
        kinds.append(banner.toMap().value(u"kind"_s).toString());
    return kinds;
}

// Reads one field of the first banner of that kind. A missing banner gives an empty string, so
// comparing with an expected text fails when the banner is not there.
QString field(const LibraryBanners &banners, const QString &kind, const QString &name)
{
    for (const QVariant &banner : banners.banners()) {
        if (banner.toMap().value(u"kind"_s) == kind)
            return banner.toMap().value(name).toString();
    }
    return {};
}

class Banners : public testing::Test
{
protected:
    Banners()
    {
        // The clock is the fixture's, so time moves only when a test advances it and no test has
        // to wait for real seconds.
        banners.setClock(fixture.clock);
        banners.setStore(fixture.store.get());
    }

    // Declared before the banners, so it is built first and destroyed last: the store and clock
    // they are given outlive them.
    StoreFixture fixture;
    LibraryBanners banners;
};

TEST_F(Banners, OfflineCountsTheNotesWaitingToSend)
{
    // Without loaded smokes the offline banner would hold back, and there would be no message to
    // read.
    fixture.store->setSmokesLoaded(true);
    fixture.store->setConnection(Connection::offline(fixtureNow));
    const struct { int pending; QString message; } rows[] = {
        {0, u"Notes you add are saved and sent when you're back online."_s},
        {1, u"1 note is waiting to send."_s},
        {2, u"2 notes are waiting to send."_s},
    };
    for (const auto &row : rows) {
        fixture.store->setPendingNoteCount(row.pending);
        EXPECT_EQ(field(banners, u"offline"_s, u"message"_s), row.message);
    }
    // Only the start is compared, as the time of the last update follows it.
    EXPECT_TRUE(field(banners, u"offline"_s, u"title"_s).startsWith(u"You're offline. Showing what Cinderly sent at "_s));
}

// The first stretch breaks off after 4 seconds. The second has also run 4 when the banner is still
// absent, although 8 seconds have passed in all, and it shows once that stretch alone reaches 5.
TEST_F(Banners, ReconnectingShowsOnlyAfterFiveUnbrokenSeconds)
{
    fixture.store->setConnection(Connection::reconnecting());
    EXPECT_TRUE(banners.banners().isEmpty());
    fixture.clock.advance(std::chrono::seconds(4));
    fixture.store->setConnection(Connection::online());
    fixture.store->setConnection(Connection::reconnecting());
    fixture.clock.advance(std::chrono::seconds(4));
    EXPECT_TRUE(banners.banners().isEmpty()) << "a new stretch waits the full delay";
    fixture.clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(kinds(banners), QStringList{u"reconnecting"_s});
    EXPECT_EQ(field(banners, u"reconnecting"_s, u"title"_s), u"Reconnecting…"_s);
    // Coming back online removes the banner at once, without the clock moving.
    fixture.store->setConnection(Connection::online());
    EXPECT_TRUE(banners.banners().isEmpty());
}

// Sets off five banners together and checks their order from top to bottom, then that the grill
// count picks singular or plural and that a count of 0 takes its banner away while the others'
// causes remain.
TEST_F(Banners, AccountBannersStackBelowOffline)
{
    fixture.store->setSmokesLoaded(true);
    fixture.store->setConnection(Connection::offline(fixtureNow));
    fixture.store->setNewGrillsOnAccount(2);
    cinderly::VendorAccount account;
    account.id = u"pitboss-1"_s;
    account.health = cinderly::VendorAccount::Health::needsNewPassword;
    fixture.store->setVendorAccounts({account});
    cinderly::AccountState state;
    state.adapterPaused = true;
    fixture.store->setAccount(state);
    fixture.store->setLoadProblem(u"Cinderly couldn't reach its service."_s);
    EXPECT_EQ(kinds(banners),
              (QStringList{u"offline"_s, u"newGrills"_s, u"signIn"_s, u"paused"_s, u"loadProblem"_s}));
    EXPECT_EQ(field(banners, u"newGrills"_s, u"title"_s), u"2 new grills on your Pit Boss account"_s);
    EXPECT_EQ(field(banners, u"loadProblem"_s, u"title"_s), u"Cinderly couldn't reach its service."_s);

    fixture.store->setNewGrillsOnAccount(1);
    EXPECT_EQ(field(banners, u"newGrills"_s, u"title"_s), u"1 new grill on your Pit Boss account"_s);
    fixture.store->setNewGrillsOnAccount(0);
    EXPECT_FALSE(kinds(banners).contains(u"newGrills"_s));
}

// An offline start has nothing on screen to date: the load problem says it alone, until the smokes
// load, and the offline banner then stays for as long as the connection is down.
TEST_F(Banners, OfflineWaitsForSomethingLoadedInThisRun)
{
    // The smokes are not marked as loaded here, unlike in the tests above, so being offline gives
    // no banner of its own yet.
    fixture.store->setConnection(Connection::offline(fixtureNow));
    fixture.store->setLoadProblem(u"You're offline. Nothing was sent."_s);
    fixture.store->setNewGrillsOnAccount(1);
    EXPECT_EQ(kinds(banners), (QStringList{u"newGrills"_s, u"loadProblem"_s}));

    // Loading alone brings the offline banner up, above those already showing, with no new change
    // of the connection.
    fixture.store->setSmokesLoaded(true);
    EXPECT_EQ(kinds(banners), (QStringList{u"offline"_s, u"newGrills"_s, u"loadProblem"_s}));
    // Only the offline banner follows the connection. The load problem stays, since it is a
    // separate value in the store that going online does not clear.
    fixture.store->setConnection(Connection::online());
    EXPECT_EQ(kinds(banners), (QStringList{u"newGrills"_s, u"loadProblem"_s}));
}

} // namespace
} // namespace librarytest
