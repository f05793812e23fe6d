/*
 * Tests KeychainItem against the in-memory keychain, checking three things: what is returned or
 * thrown, what each store holds afterwards, and which calls or log lines were made on the way.
 * Most tests put copies in one or both stores, script a status if they need one, and then read,
 * set or clear the item. Together they pin down the order of the stores: data protection comes
 * first, and the login keychain serves as the older place and the fallback.
 */
#include "InMemoryKeychain.h"
#include "KeychainFailureOf.h"
#include "LogRecorder.h"

#include "TesselCore/SafeLogDescription.h"
#include "TesselDevice/KeychainFailure.h"
#include "TesselDevice/KeychainItem.h"

#include <QtCore/qset.h>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using devicetest::failureOf;
using devicetest::InMemoryKeychain;
using devicetest::LogRecorder;
using tessel::KeychainFailure;
using tessel::KeychainItem;
namespace Status = tessel::KeychainStatus;

namespace {

const QString service = u"com.halvo.Cinderly.account"_s;
const QString account = u"session"_s;

class KeychainItemTest : public ::testing::Test
{
protected:
    // Each item gets its own copy of the calls, but all copies work on the fixture's one store, so
    // put() and failWith() reach items made before or after.
    KeychainItem item(const QString &label = u"Account"_s) const { return {service, account, label, keychain.calls()}; }

    void put(bool dataProtection, const QByteArray &bytes, const QString &label = u"Account"_s)
    {
        keychain.put(dataProtection, service, account, {bytes, label});
    }
    // Gives nothing both for a missing item and for one that holds no byte blob; tests that must
    // tell them apart ask the keychain itself.
    std::optional<QByteArray> stored(bool dataProtection) const
    {
        const auto found = keychain.item(dataProtection, service, account);
        return found ? found->data : std::nullopt;
    }

    InMemoryKeychain keychain;
    // Made before the test body runs, so it also holds the lines of the first call.
    LogRecorder log{u"tessel.keychain"_s};
};

// One row of the read test: what each store holds, what the read returns or throws, and the calls
// it may make. A row that expects a failure expects no bytes.
struct ReadCase
{
    const char *name;
    std::optional<InMemoryKeychain::Item> dataProtection;
    std::optional<InMemoryKeychain::Item> login;
    qint32 dataProtectionStatus; // what copyMatching answers there, 0 for the store's own answer
    std::optional<QByteArray> expected;
    qint32 expectedFailure;
    QStringList expectedCalls;
};

TEST_F(KeychainItemTest, ReadsTheDataProtectionKeychainFirstThenTheLoginKeychain)
{
    const InMemoryKeychain::Item fresh{"fresh"_ba, u"Account"_s};
    const InMemoryKeychain::Item old{"old"_ba, u"Account"_s};
    const InMemoryKeychain::Item notABlob{std::nullopt, u"Account"_s};
    const QStringList both{u"copyMatching data-protection"_s, u"copyMatching login"_s};
    const QStringList first{u"copyMatching data-protection"_s};

    // The login store is asked when the first one has no usable bytes or is closed to the build.
    // Any other failure ends the read: in the last row -25308 is thrown and the login store is not
    // asked, though "old" lies there.
    const ReadCase cases[] = {
        {"in both keychains", fresh, old, 0, "fresh"_ba, 0, first},
        {"only in the login keychain", std::nullopt, old, 0, "old"_ba, 0, both},
        {"in neither keychain", std::nullopt, std::nullopt, 0, std::nullopt, 0, both},
        {"a result that is no byte blob", notABlob, std::nullopt, 0, std::nullopt, 0, both},
        {"no data-protection entitlement", std::nullopt, old, Status::missingEntitlement, "old"_ba, 0, both},
        {"a failing data-protection read", fresh, old, -25308, std::nullopt, -25308, first},
    };
    for (const ReadCase &row : cases) {
        SCOPED_TRACE(row.name);
        // A store for each row, since items, scripted statuses and the log would otherwise carry
        // over to the next.
        InMemoryKeychain store;
        if (row.dataProtection)
            store.put(true, service, account, *row.dataProtection);
        if (row.login)
            store.put(false, service, account, *row.login);
        if (row.dataProtectionStatus != 0)
            store.failWith(InMemoryKeychain::Call::copyMatching, true, row.dataProtectionStatus);
        const KeychainItem subject(service, account, u"Account"_s, store.calls());

        // Stays empty when the read throws, which is what the failing row expects.
        std::optional<QByteArray> read;
        EXPECT_EQ(failureOf([&] { read = subject.read(); }), row.expectedFailure);
        EXPECT_EQ(read, row.expected);
        EXPECT_EQ(store.log(), row.expectedCalls);
    }
}

TEST_F(KeychainItemTest, ReadLogsNameTheAccountAndKeychainButNeverTheBytes)
{
    put(false, "secret-bytes"_ba);
    EXPECT_EQ(item().read(), "secret-bytes"_ba);

    // The login copy is still there, but the error has to surface instead of being hidden by the
    // older bytes. It accounts for the third log line; the first two come from the read above.
    keychain.failWith(InMemoryKeychain::Call::copyMatching, true, -25293);
    EXPECT_EQ(failureOf([&] { (void)item().read(); }), -25293);

    EXPECT_EQ(log.lines(), (QStringList{
                               u"debug No session in the data-protection keychain OSStatus=-25300"_s,
                               u"debug Read session from the login keychain"_s,
                               u"error Reading session from the data-protection keychain failed Keychain OSStatus=-25293"_s,
                           }));
}

// The new bytes are saved first and the login copy is removed after that, as the order of the log
// lines shows, so at no point are both copies missing.
TEST_F(KeychainItemTest, SavingMovesTheItemToTheDataProtectionKeychain)
{
    put(false, "old"_ba);

    item().set("new"_ba);

    EXPECT_EQ(stored(true), "new"_ba);
    EXPECT_EQ(keychain.item(true, service, account)->label, u"Account"_s);
    EXPECT_FALSE(keychain.item(false, service, account));
    EXPECT_EQ(log.lines(), (QStringList{
                               u"debug Saved session in the data-protection keychain"_s,
                               u"debug Removed session from the login keychain"_s,
                           }));
}

TEST_F(KeychainItemTest, SavingAnExistingItemChangesOnlyItsBytes)
{
    put(true, "old"_ba, u"First label"_s);

    item(u"Second label"_s).set("new"_ba);

    const auto saved = keychain.item(true, service, account);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->data, "new"_ba);
    EXPECT_EQ(saved->label, u"First label"_s);
    // The update is tried first, and an item is added only when there is none to update. Adding
    // here would have replaced the label too.
    EXPECT_FALSE(keychain.log().contains(u"add data-protection"_s));
}

// The save, the read and the removal each meet -34018 in the first store and go on to the login
// keychain. Only the save gives a notice: the read notes the code at debug level, and the removal
// reports just what it removed.
TEST_F(KeychainItemTest, ABuildWithoutTheDataProtectionKeychainUsesTheLoginKeychain)
{
    keychain.withoutDataProtection();

    item().set("bytes"_ba);
    EXPECT_EQ(stored(false), "bytes"_ba);
    EXPECT_EQ(item().read(), "bytes"_ba);
    item().set(std::nullopt);
    EXPECT_FALSE(keychain.item(false, service, account));

    EXPECT_EQ(log.lines(), (QStringList{
                               u"notice Data-protection keychain unavailable to this build; using the login keychain for session"_s,
                               u"debug Saved session in the login keychain"_s,
                               u"debug No session in the data-protection keychain OSStatus=-34018"_s,
                               u"debug Read session from the login keychain"_s,
                               u"debug Removed session from the login keychain"_s,
                           }));
}

// By the time the removal is refused the new bytes are stored, so the save counts as done and the
// leftover is only a warning. Later reads find "new" first and don't reach "old".
TEST_F(KeychainItemTest, ALoginCopyThatCannotBeRemovedDoesNotFailTheSave)
{
    put(false, "old"_ba);
    keychain.failWith(InMemoryKeychain::Call::delete_, false, -25293);

    item().set("new"_ba);

    EXPECT_EQ(stored(true), "new"_ba);
    EXPECT_EQ(stored(false), "old"_ba);
    EXPECT_EQ(log.lines().last(), u"warning A stale login-keychain copy of session remains; the saved item is unaffected"_s);
}

TEST_F(KeychainItemTest, FailedWritesThrowAndLogOnce)
{
    struct Row
    {
        const char *name;
        bool withoutDataProtection;
        InMemoryKeychain::Call call;
        bool dataProtection;
        qint32 status;
        QString logLine;
    };
    // The store starts empty in each row. In the first the update is refused outright, and no add
    // follows. In the second the update finds nothing, so the add is tried and refused with -128.
    // In the third data protection is unavailable, the login update finds nothing, and the add
    // there is refused with -25291.
    const Row rows[] = {
        {"update refused", false, InMemoryKeychain::Call::update, true, -25293,
         u"error Writing session to the data-protection keychain failed Keychain OSStatus=-25293"_s},
        {"add refused", false, InMemoryKeychain::Call::add, true, -128,
         u"error Writing session to the data-protection keychain failed Keychain OSStatus=-128"_s},
        {"login fallback refused", true, InMemoryKeychain::Call::add, false, -25291,
         u"error Writing session to the login keychain failed Keychain OSStatus=-25291"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        InMemoryKeychain store;
        if (row.withoutDataProtection)
            store.withoutDataProtection();
        store.failWith(row.call, row.dataProtection, row.status);
        // A recorder for each row keeps out the lines of the rows before it.
        const LogRecorder lines(u"tessel.keychain"_s);

        EXPECT_EQ(failureOf([&] { KeychainItem(service, account, u"Account"_s, store.calls()).set("bytes"_ba); }), row.status);
        EXPECT_FALSE(store.item(true, service, account));
        // The filter leaves out the notice that the fallback row logs before its error, so the
        // check is for exactly one error line.
        EXPECT_EQ(lines.lines().filter(u"error "_s), QStringList{row.logLine});
    }
}

TEST_F(KeychainItemTest, SettingNothingWhenNothingIsStoredSucceedsQuietly)
{
    item().set(std::nullopt);

    // Both stores are asked, since either could hold a copy; two answers of "not found" are
    // neither thrown nor logged.
    EXPECT_EQ(keychain.log(), (QStringList{u"delete data-protection"_s, u"delete login"_s}));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(KeychainItemTest, SettingNothingRemovesBothCopies)
{
    put(true, "new"_ba);
    put(false, "old"_ba);

    item().set(std::nullopt);

    EXPECT_FALSE(keychain.item(true, service, account));
    EXPECT_FALSE(keychain.item(false, service, account));
}

// The removal goes through the stores in order and throws at the first real failure, so the login
// copy is neither asked for nor changed.
TEST_F(KeychainItemTest, AFailedRemovalStopsBeforeTheLoginCopy)
{
    put(true, "new"_ba);
    put(false, "old"_ba);
    keychain.failWith(InMemoryKeychain::Call::delete_, true, -25293);

    EXPECT_EQ(failureOf([&] { item().set(std::nullopt); }), -25293);

    EXPECT_EQ(stored(false), "old"_ba);
    EXPECT_FALSE(keychain.log().contains(u"delete login"_s));
    EXPECT_EQ(log.lines(), QStringList{u"error Deleting session from the data-protection keychain failed Keychain OSStatus=-25293"_s});
}

TEST(KeychainFailure, TextsCarryOnlyTheCode)
{
    // The three texts for logs and exceptions are the same and hold just the number. The text for
    // the user adds a reason where the code is known, and "unknown error" where it isn't, as with
    // 12345.
    const KeychainFailure denied(-25293);
    EXPECT_EQ(denied.safeDescription(), u"Keychain OSStatus=-25293"_s);
    EXPECT_EQ(tessel::safeLogDescription(denied), u"Keychain OSStatus=-25293"_s);
    EXPECT_STREQ(denied.what(), "Keychain OSStatus=-25293");
    EXPECT_EQ(denied.localizedDescription(), u"Keychain: access to the keychain was denied (-25293)"_s);
    EXPECT_EQ(KeychainFailure(12345).localizedDescription(), u"Keychain: unknown error (12345)"_s);
}

TEST(KeychainFailure, FailuresWithTheSameCodeAreEqual)
{
    EXPECT_EQ(KeychainFailure(-25300), KeychainFailure(-25300));
    EXPECT_NE(KeychainFailure(-25300), KeychainFailure(-25293));
    // Equal codes have to hash alike as well: the two failures with -4 become one entry, and with
    // -128 that makes 2.
    const QSet<KeychainFailure> failures{KeychainFailure(-4), KeychainFailure(-4), KeychainFailure(-128)};
    EXPECT_EQ(failures.size(), 2);
}

} // namespace
