// The keychain against a real Secret Service: gnome-keyring on a private bus, read back with
// secret-tool, which goes through libsecret and so shares no code with ours.

#include "GnomeKeyring.h"
#include "PrivateSessionBus.h"

#include "TesselDevice/DeviceIdentity.h"
#include "TesselDevice/KeychainFailure.h"
#include "TesselDevice/KeychainItem.h"
#include "TesselDevice/SecretServiceOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using devicetest::GnomeKeyring;
using devicetest::PrivateSessionBus;
using tessel::KeychainFailure;
using tessel::KeychainItem;
namespace Status = tessel::KeychainStatus;

namespace {

const QString savedService = u"com.halvo.Cinderly.account"_s;
const QString savedAccount = u"session"_s;

// Each test gets a bus, a daemon and a keyring of its own, so no item outlives its test.
class GnomeKeyringKeychain : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the keyring takes its address from the bus, so the bus has to be up
        // before the keyring is made.
        DEVICETEST_NEED(bus.problem());
        keyring.emplace(bus);
        DEVICETEST_NEED(keyring->problem());
        tessel::SecretServiceOptions options;
        // Points the calls under test at the private bus, where the daemon answers, instead of the
        // session's own.
        options.busAddress = bus.address();
        calls = tessel::KeychainCalls::secretService(options);
    }

    // Makes a new item for each use, so a value read back can't come from the object that saved
    // it.
    KeychainItem item(const QString &label = u"Account"_s) const { return {savedService, savedAccount, label, calls}; }

    // secret-tool's view of the item: its label, schema, attributes and secret.
    QString lookedUp(const QString &itemService = savedService, const QString &itemAccount = savedAccount) const
    {
        return keyring->secretTool({u"search"_s, u"--all"_s, u"service"_s, itemService, u"account"_s, itemAccount});
    }
    QString secretOf(const QString &itemService = savedService, const QString &itemAccount = savedAccount) const
    {
        // Unlike the search above, a lookup prints the secret alone, so tests can compare the
        // whole output.
        return keyring->secretTool({u"lookup"_s, u"service"_s, itemService, u"account"_s, itemAccount});
    }

    // Members go in reverse order: the calls first, then the keyring with its daemon, and last the
    // bus that both use.
    PrivateSessionBus bus;
    std::optional<GnomeKeyring> keyring;
    tessel::KeychainCalls calls;
};

TEST_F(GnomeKeyringKeychain, SavesReadsUpdatesAndRemovesAnItem)
{
    EXPECT_EQ(item().read(), std::nullopt);

    item().set("first token"_ba);
    EXPECT_EQ(item().read(), "first token"_ba);
    const QString saved = lookedUp();
    // The newline at the end makes the whole value count: a label such as "Account 2" would not
    // match.
    EXPECT_TRUE(saved.contains(u"label = Account\n"_s)) << qPrintable(saved);
    EXPECT_TRUE(saved.contains(u"schema = com.halvo.Tessel.KeychainItem\n"_s)) << qPrintable(saved);
    EXPECT_TRUE(saved.contains(u"attribute.service = com.halvo.Cinderly.account\n"_s)) << qPrintable(saved);
    EXPECT_TRUE(saved.contains(u"attribute.account = session\n"_s)) << qPrintable(saved);
    EXPECT_EQ(secretOf(), u"first token"_s);

    // An update changes the bytes only: the label the item was made with stays.
    item(u"Another label"_s).set("second token"_ba);
    EXPECT_EQ(item().read(), "second token"_ba);
    EXPECT_EQ(secretOf(), u"second token"_s);
    EXPECT_TRUE(lookedUp().contains(u"label = Account\n"_s));
    // A second item with the same attributes would be listed too, because the search asks for all,
    // and the count would be 2.
    EXPECT_EQ(lookedUp().count(u"attribute.account = "_s), 1);

    item().set(std::nullopt);
    EXPECT_EQ(item().read(), std::nullopt);
    EXPECT_EQ(lookedUp(), QString());
    // Removing what is already gone is no failure.
    EXPECT_NO_THROW(item().set(std::nullopt));
}

TEST_F(GnomeKeyringKeychain, EveryByteValueSurvivesTheEncryptedTransfer)
{
    // Holds zero bytes and sequences that are not UTF-8. The check goes through read() because
    // secretOf() decodes the output as UTF-8 and would change such bytes.
    QByteArray everyByte;
    for (int value = 0; value < 256; ++value)
        everyByte.append(char(value));

    item().set(everyByte);

    EXPECT_EQ(item().read(), everyByte);
}

TEST_F(GnomeKeyringKeychain, TheStoredDeviceIdentifierCarriesItsLabel)
{
    const KeychainItem identifier(u"com.halvo.Cinderly.device"_s, u"identifier"_s, u"Device identifier"_s, calls);

    const QString id = tessel::DeviceIdentity::storedIdentifier(identifier, u"com.halvo.Cinderly"_s);

    // The first call made and stored the identifier; this one has to find it instead of making
    // another.
    EXPECT_EQ(tessel::DeviceIdentity::storedIdentifier(identifier, u"com.halvo.Cinderly"_s), id);
    EXPECT_EQ(secretOf(u"com.halvo.Cinderly.device"_s, u"identifier"_s), id);
    EXPECT_TRUE(lookedUp(u"com.halvo.Cinderly.device"_s, u"identifier"_s).contains(u"label = Device identifier\n"_s));
}

TEST_F(GnomeKeyringKeychain, ALockedKeyringThatStaysLockedFailsEveryCallAndKeepsTheItem)
{
    struct Row
    {
        const char *name;
        std::function<void(const KeychainItem &)> action;
    };
    const Row rows[] = {
        {"read", [](const KeychainItem &item) { (void)item.read(); }},
        {"save", [](const KeychainItem &item) { item.set("replaced"_ba); }},
        {"delete", [](const KeychainItem &item) { item.set(std::nullopt); }},
    };
    // Saved while the keyring is open, so that each row has an item to lose.
    item().set("kept"_ba);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        keyring->lock();

        // Nothing can show the unlock prompt here, so the service ends it as dismissed.
        try {
            row.action(item());
            // Not fatal, so the unlock below still runs and the next row starts from an open
            // keyring.
            ADD_FAILURE() << "the call succeeded on a locked keyring";
        } catch (const KeychainFailure &failure) {
            EXPECT_EQ(failure.status(), Status::userCanceled);
        }

        // The item can be checked only once the keyring is open again. Reading "kept" shows that
        // neither the refused save nor the refused delete took effect later.
        keyring->unlock();
        EXPECT_EQ(item().read(), "kept"_ba);
    }
}

} // namespace
