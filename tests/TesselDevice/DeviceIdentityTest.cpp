/*
 * Checks how a device gets its identifier and the model, system and locale reported with it. With
 * a machine ID the identifier is a hash of that ID and the bundle, and the keychain stays
 * untouched; without one, a random identifier is kept in the keychain and reused. The first tests
 * call the single functions with values or temporary files, while the fixture feeds
 * DeviceIdentity::current() from replaceable sources and an in-memory keychain. Failure cases show
 * that an identifier is still returned when the keychain cannot be read or written.
 */
#include "InMemoryKeychain.h"
#include "LogRecorder.h"

#include "TestSupport/TemporaryFolder.h"
#include "TesselDevice/DeviceIdentity.h"
#include "TesselDevice/KeychainItem.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using devicetest::InMemoryKeychain;
using devicetest::LogRecorder;
namespace DeviceIdentity = tessel::DeviceIdentity;

namespace {

const QString bundleID = u"com.halvo.Cinderly"_s;
// The service is the bundle identifier plus ".device". The tests look items up under this service
// and account, so both must match what DeviceIdentity::current() uses.
const QString itemService = u"com.halvo.Cinderly.device"_s;
const QString itemAccount = u"identifier"_s;
// The form expected of platformUUID(): the 32 digits of the machine ID in upper case, grouped
// 8-4-4-4-12.
const QString uuid = u"1B4E28BA-2FA1-11D2-883F-0016D3CCA427"_s;

// Both spellings of the UUID must give one digest, or the identifier would change with the case
// its source happens to use. Another bundle on the same machine gets a different one.
TEST(DeviceIdentity, HashedIdentifierIsTheDigestOfBundleAndUpperCaseUUID)
{
    struct Row
    {
        const char *name;
        QString uuid;
        QString bundleID;
        QString expected;
    };
    const Row rows[] = {
        {"upper-case UUID", uuid, bundleID, u"o2bYGD4Ee7QyS9Gw7wQZ-oc1E9BGX99OUiXjJ93P4jU"_s},
        {"lower-case UUID", uuid.toLower(), bundleID, u"o2bYGD4Ee7QyS9Gw7wQZ-oc1E9BGX99OUiXjJ93P4jU"_s},
        {"another bundle", uuid, u"com.halvo.Other"_s, u"NddGfBSw7v8xw46IJONo0_pvDuqUCuSLH6WItiUUGHI"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DeviceIdentity::hashedIdentifier(row.uuid, row.bundleID), row.expected);
    }
}

TEST(DeviceIdentity, PlatformUUIDIsTheMachineIDInUUIDForm)
{
    struct Row
    {
        const char *name;
        std::optional<QByteArray> contents; // none: no file
        std::optional<QString> expected;
    };
    // Exactly 32 hexadecimal digits are accepted, in either case and with or without the line
    // break. Anything else gives nullopt, which sends the caller to the stored identifier instead
    // of hashing a bad value.
    const Row rows[] = {
        {"as systemd writes it", "1b4e28ba2fa111d2883f0016d3cca427\n"_ba, uuid},
        {"without a line break", "1B4E28BA2FA111D2883F0016D3CCA427"_ba, uuid},
        {"no file", std::nullopt, std::nullopt},
        {"empty file", ""_ba, std::nullopt},
        {"not yet set up", "uninitialized\n"_ba, std::nullopt},
        {"one digit short", "1b4e28ba2fa111d2883f0016d3cca42\n"_ba, std::nullopt},
        {"one digit too many", "1b4e28ba2fa111d2883f0016d3cca4271\n"_ba, std::nullopt},
        {"not hexadecimal", "1b4e28ba2fa111d2883f0016d3cca42g\n"_ba, std::nullopt},
        {"already a UUID", "1b4e28ba-2fa1-11d2-883f-0016d3cca427\n"_ba, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new folder for each row, so that the "no file" row cannot find the file of an earlier
        // one.
        const testsupport::TemporaryFolder folder;
        if (row.contents)
            folder.write(u"machine-id"_s, *row.contents);
        EXPECT_EQ(DeviceIdentity::platformUUID(folder.filePath(u"machine-id"_s)), row.expected);
    }
}

TEST(DeviceIdentity, HardwareModelIsTheFirmwareProductName)
{
    struct Row
    {
        const char *name;
        std::optional<QByteArray> contents; // none: no file
        QString expected;
    };
    // The _ba literal keeps its full size, so "junk" after the zero byte really is in the file and
    // has to be cut. A name that is missing or blank after trimming falls back to "Linux".
    const Row rows[] = {
        {"as the kernel gives it", "ThinkPad X1 Carbon Gen 9\n"_ba, u"ThinkPad X1 Carbon Gen 9"_s},
        {"padded with blanks", "  Standard PC  \n"_ba, u"Standard PC"_s},
        {"cut at a zero byte", "Model\0junk\n"_ba, u"Model"_s},
        {"invalid UTF-8 replaced", "Caf\xff\n"_ba, u"Caf\uFFFD"_s},
        {"no file", std::nullopt, u"Linux"_s},
        {"empty", ""_ba, u"Linux"_s},
        {"only a line break", "\n"_ba, u"Linux"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const testsupport::TemporaryFolder folder;
        if (row.contents)
            folder.write(u"product_name"_s, *row.contents);
        EXPECT_EQ(DeviceIdentity::hardwareModel(folder.filePath(u"product_name"_s)), row.expected);
    }
}

class DeviceIdentityCurrent : public ::testing::Test
{
protected:
    // Builds the sources for one call. Passing nullopt plays a machine without an ID. The locale
    // is read through this when the source is called, so a test may change it beforehand; the
    // keychain is the fixture's, so successive calls see what earlier ones stored.
    DeviceIdentity::Sources sources(std::optional<QString> platformUUID) const
    {
        return {
            [platformUUID] { return platformUUID; },
            [] { return u"Standard PC"_s; },
            [] { return u"Debian GNU/Linux 12 (bookworm)"_s; },
            [this] { return locale; },
            keychain.calls(),
        };
    }
    // Gives nullopt both when there is no item and when the item holds no data. The flag picks the
    // data protection keychain (true) or the login keychain (false).
    std::optional<QByteArray> stored(bool dataProtection) const
    {
        const auto found = keychain.item(dataProtection, itemService, itemAccount);
        return found ? found->data : std::nullopt;
    }

    // The test framework makes a new fixture for each test, so stored items, set failures and log
    // lines do not carry over.
    InMemoryKeychain keychain;
    QString locale = u"de_CH"_s;
    LogRecorder log{u"tessel.device"_s};
};

TEST_F(DeviceIdentityCurrent, WithAMachineIDTheIdentifierIsDerivedAndNothingIsStored)
{
    const tessel::DeviceDescription first = DeviceIdentity::current(bundleID, sources(uuid));
    const tessel::DeviceDescription second = DeviceIdentity::current(bundleID, sources(uuid));
    const tessel::DeviceDescription other = DeviceIdentity::current(u"com.halvo.Other"_s, sources(uuid));

    EXPECT_EQ(first, (tessel::DeviceDescription{u"o2bYGD4Ee7QyS9Gw7wQZ-oc1E9BGX99OUiXjJ93P4jU"_s, u"Standard PC"_s,
                                                u"Debian GNU/Linux 12 (bookworm)"_s, u"de_CH"_s}));
    EXPECT_EQ(second, first);
    EXPECT_NE(other.id, first.id);
    // Not even a lookup may reach the keychain when the identifier can be derived.
    EXPECT_EQ(keychain.log(), QStringList());
    EXPECT_EQ(log.lines(), QStringList());
}

TEST_F(DeviceIdentityCurrent, ALongLocaleIsCutToFortyCharacters)
{
    locale = u"en_US@calendar=gregorian;collation=phonebook;numbers=latn"_s;

    // The cut is by count, not at a separator: the 57 characters here end in the middle of a word,
    // at "collation=phone".
    EXPECT_EQ(DeviceIdentity::current(bundleID, sources(uuid)).locale, locale.left(40));
}

TEST_F(DeviceIdentityCurrent, WithoutAMachineIDARandomIdentifierIsStoredAndReused)
{
    const QString first = DeviceIdentity::current(bundleID, sources(std::nullopt)).id;
    // The second call stands for a later launch: it must find the item stored by the first rather
    // than make another.
    const QString second = DeviceIdentity::current(bundleID, sources(std::nullopt)).id;

    // The same length as a hashed identifier, so users of the identifier need not tell the two
    // kinds apart.
    EXPECT_EQ(first.size(), 43);
    EXPECT_EQ(second, first);
    const auto item = keychain.item(true, itemService, itemAccount);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->data, first.toUtf8());
    EXPECT_EQ(item->label, u"Device identifier"_s);
    EXPECT_EQ(log.lines().first(), u"warning No hardware UUID from /etc/machine-id; using a stored random device identifier"_s);
}

TEST_F(DeviceIdentityCurrent, AStoredValueOfTheWrongFormIsReplaced)
{
    const QByteArray valid(43, 'A');
    struct Row
    {
        const char *name;
        QByteArray stored;
    };
    // In the last row the length is right but the final byte is not UTF-8. Decoding would turn it
    // into one replacement character and still give 43, so a check of the decoded length alone
    // would let it through.
    const Row rows[] = {
        {"42 bytes", valid.left(42)},
        {"44 bytes", valid + 'A'},
        {"43 bytes that are not UTF-8", valid.left(42) + '\xff'},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A separate keychain for each row, so that an identifier stored by one row cannot satisfy
        // the next.
        InMemoryKeychain store;
        store.put(true, itemService, itemAccount, {row.stored, u"Device identifier"_s});
        const tessel::KeychainItem item(itemService, itemAccount, u"Device identifier"_s, store.calls());

        const QString id = DeviceIdentity::storedIdentifier(item, bundleID);

        EXPECT_EQ(id.size(), 43);
        // The new identifier must overwrite the bad value; otherwise each launch would find it
        // again and make another identifier.
        EXPECT_EQ(store.item(true, itemService, itemAccount)->data, id.toUtf8());
    }
}

TEST_F(DeviceIdentityCurrent, AnIdentifierFoundOnlyInTheLoginKeychainIsUsedWhereItIs)
{
    // Any 43-character value of the right form would do; the UUID differs from the one above so
    // that the result cannot come from a derived identifier.
    const QByteArray kept = DeviceIdentity::hashedIdentifier(u"00000000-0000-0000-0000-000000000001"_s, bundleID).toUtf8();
    keychain.put(false, itemService, itemAccount, {kept, u"Device identifier"_s});

    EXPECT_EQ(DeviceIdentity::current(bundleID, sources(std::nullopt)).id, QString::fromUtf8(kept));

    // The item is neither moved nor copied to the other keychain.
    EXPECT_EQ(stored(false), kept);
    EXPECT_FALSE(stored(true));
}

TEST_F(DeviceIdentityCurrent, AKeychainThatCannotBeReadGivesAnIdentifierForThisLaunchOnly)
{
    // A failed read is not the same as a missing item: an identifier may exist, so none may be
    // written in its place.
    keychain.failWith(InMemoryKeychain::Call::copyMatching, true, -25293);

    const QString first = DeviceIdentity::current(bundleID, sources(std::nullopt)).id;
    const QString second = DeviceIdentity::current(bundleID, sources(std::nullopt)).id;

    EXPECT_EQ(first.size(), 43);
    // Nothing was kept, so two calls give two different identifiers.
    EXPECT_NE(second, first);
    EXPECT_FALSE(stored(true));
    EXPECT_TRUE(log.lines().contains(
        u"error Could not read the device identifier; this launch uses one it will not keep Keychain OSStatus=-25293"_s));
}

TEST_F(DeviceIdentityCurrent, AnIdentifierThatCannotBeStoredIsStillUsed)
{
    // Reading works and finds nothing; only adding the new item fails. The identifier is still
    // returned, and the log says that it will not be reused.
    keychain.failWith(InMemoryKeychain::Call::add, true, -128);

    const QString id = DeviceIdentity::current(bundleID, sources(std::nullopt)).id;

    EXPECT_EQ(id.size(), 43);
    EXPECT_FALSE(stored(true));
    EXPECT_TRUE(log.lines().contains(
        u"error Could not store the device identifier; this launch's identifier will not be reused Keychain OSStatus=-128"_s));
}

} // namespace
