/*
 * Pins down the value types of Bluetooth setup: how availability is read from text and numbers,
 * which sentence the user sees for each error, and how errors, grills and scan events compare and
 * hash. No radio or service takes part; each test builds its values and compares them at once. The
 * grill tests all start from one sample builder, whose results are equal but independent, so a
 * test can change one field and know that it alone makes the difference.
 */
#include "CinderlySetup/BluetoothAvailability.h"
#include "CinderlySetup/BluetoothScanEvent.h"
#include "CinderlySetup/BluetoothSetupError.h"
#include "CinderlySetup/NearbyGrill.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using cinderly::setup::BluetoothAvailability;
using cinderly::setup::BluetoothScanEvent;
using cinderly::setup::BluetoothSetupError;
using cinderly::setup::NearbyGrill;

// Shared by three errors in the table below: a failed connection, a disconnection and a timeout
// all ask the user to move closer.
const QString lostConnection = u"Lost the Bluetooth connection to the grill. Move closer and try again."_s;
const QString noAnswer = u"The grill didn't answer over Bluetooth. Move closer and try again."_s;

TEST(BluetoothAvailability, RawValuesAreTheCaseNamesExactly)
{
    EXPECT_EQ(platform::json::fromRawValue<BluetoothAvailability>(u"poweredOn"), BluetoothAvailability::poweredOn);
    // Text that is not exactly a case name gives no value rather than unknown; a difference in
    // letter case, as in the next line, is enough.
    EXPECT_FALSE(platform::json::fromRawValue<BluetoothAvailability>(u"on"));
    EXPECT_FALSE(platform::json::fromRawValue<BluetoothAvailability>(u"poweredon"));
    EXPECT_EQ(cinderly::setup::bluetoothAvailabilityFromState(4), BluetoothAvailability::poweredOff);
    // Numbers outside the known states, above or below, fall back to unknown instead of failing.
    EXPECT_EQ(cinderly::setup::bluetoothAvailabilityFromState(6), BluetoothAvailability::unknown);
    EXPECT_EQ(cinderly::setup::bluetoothAvailabilityFromState(-1), BluetoothAvailability::unknown);
}

TEST(BluetoothSetupError, TextsForTheUser)
{
    // Several errors share a sentence on purpose. The text a grill sends with an rpcError is not
    // shown to the user: the row with code 500 expects the general sentence.
    const std::vector<std::pair<BluetoothSetupError, QString>> rows{
        {BluetoothSetupError::unavailable(BluetoothAvailability::unsupported), u"This device doesn't support Bluetooth."_s},
        {BluetoothSetupError::unavailable(BluetoothAvailability::unauthorized),
         u"Cinderly doesn't have Bluetooth access. Allow it in Settings › Privacy & Security › Bluetooth."_s},
        {BluetoothSetupError::unavailable(BluetoothAvailability::poweredOff), u"Bluetooth is off. Turn it on in Control Center or Settings."_s},
        {BluetoothSetupError::unavailable(BluetoothAvailability::poweredOn), u"Bluetooth isn't ready."_s},
        {BluetoothSetupError::unavailable(BluetoothAvailability::resetting), u"Bluetooth isn't ready."_s},
        {BluetoothSetupError::grillNotFound(),
         u"No grill found nearby. Make sure the grill is on, its Wi-Fi is connected, and you're within about 10 meters (30 feet)."_s},
        {BluetoothSetupError::connectionFailed(), lostConnection},
        {BluetoothSetupError::disconnected(), lostConnection},
        {BluetoothSetupError::timedOut(), lostConnection},
        {BluetoothSetupError::passwordRejected(), u"The grill didn't accept that password."_s},
        {BluetoothSetupError::busy(), noAnswer},
        {BluetoothSetupError::rpcUnavailable(), noAnswer},
        {BluetoothSetupError::rpcError(500, u"grill's own words"_s), noAnswer},
        {BluetoothSetupError::invalidReply(), noAnswer},
    };
    // As rows share texts, what() is printed to tell which error failed.
    for (const auto &[error, text] : rows)
        EXPECT_EQ(error.message(), text) << error.what();
    EXPECT_FALSE(cinderly::setup::message(BluetoothAvailability::unknown));
}

TEST(BluetoothSetupError, EqualityAndHashGoByCaseAndPayload)
{
    const auto withMessage = BluetoothSetupError::rpcError(500, u"bad"_s);
    EXPECT_NE(withMessage, BluetoothSetupError::invalidReply());
    // A missing code is not code 0: the two must differ in equality and, by the next line, in
    // hash.
    EXPECT_NE(BluetoothSetupError::rpcError(std::nullopt, std::nullopt), BluetoothSetupError::rpcError(0, std::nullopt));
    // Unequal values may in general share a hash, so a new hash function could fail this line by
    // collision while equality is still right.
    EXPECT_NE(qHash(BluetoothSetupError::rpcError(std::nullopt, std::nullopt)), qHash(BluetoothSetupError::rpcError(0, std::nullopt)));
    EXPECT_EQ(withMessage, BluetoothSetupError::rpcError(500, u"bad"_s));
    EXPECT_EQ(qHash(withMessage), qHash(BluetoothSetupError::rpcError(500, u"bad"_s)));
    EXPECT_NE(BluetoothSetupError::unavailable(BluetoothAvailability::poweredOff),
              BluetoothSetupError::unavailable(BluetoothAvailability::unknown));
}

// Leaves rssi unset, which the signal test relies on. The fixed identifier makes two calls give
// equal grills.
NearbyGrill sampleGrill()
{
    NearbyGrill grill;
    grill.id = QUuid(u"{0b5c8f6e-1a2b-4c3d-8e9f-001122334455}"_s);
    grill.controllerID = u"PBM2-ABCDEF12"_s;
    grill.board = u"PBM2"_s;
    grill.support.supported = true;
    return grill;
}

TEST(NearbyGrill, TitleMaskAndSignal)
{
    NearbyGrill grill = sampleGrill();
    EXPECT_EQ(grill.title(), u"Pit Boss PBM2 controller"_s);
    // The mask keeps the part up to the dash and the last three characters: ABCDEF12 is cut to
    // F12.
    EXPECT_EQ(grill.maskedControllerID(), u"PBM2-…F12"_s);
    EXPECT_EQ(grill.signal(), cinderly::setup::SignalStrength::weak) << "never reported";
    grill.rssi = -65;
    EXPECT_EQ(grill.signal(), cinderly::setup::SignalStrength::strong);
}

TEST(NearbyGrill, EveryFieldCounts)
{
    const NearbyGrill grill = sampleGrill();
    // Each copy differs from the sample in one field, the last one in a field of the nested
    // support value.
    NearbyGrill louder = grill;
    louder.rssi = -99;
    NearbyGrill said = grill;
    said.connectable = false;
    NearbyGrill unsupported = grill;
    unsupported.support.detail = u"why"_s;
    for (const NearbyGrill &other : {louder, said, unsupported}) {
        EXPECT_NE(other, grill);
        EXPECT_NE(qHash(other), qHash(grill));
    }
    // Built by a separate call, so the hash must come from the contents and not from the object.
    EXPECT_EQ(qHash(sampleGrill()), qHash(grill));
    // The same grill in both events: the kind of event alone must set them apart.
    EXPECT_NE(BluetoothScanEvent::found(grill), BluetoothScanEvent::updated(grill));
    EXPECT_NE(qHash(BluetoothScanEvent::found(grill)), qHash(BluetoothScanEvent::updated(grill)));
}

} // namespace
