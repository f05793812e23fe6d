/*
 * Checks, without a radio, how an adapter's presence, its host mode and a discovery error become
 * one availability, and how a Bluetooth address becomes a stable identifier. The first check is a
 * single parameterized test run over a table, so a new case needs just a new row. The second
 * compares identifiers of equal and nearly equal addresses.
 */
#include "CinderlySetup/QtBluetoothRadio.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using cinderly::setup::BluetoothAvailability;
using Agent = QBluetoothDeviceDiscoveryAgent;
using Local = QBluetoothLocalDevice;

// The table fills these fields by position, so their order must match the rows.
struct RadioCase
{
    // Becomes the suffix of the test's name, so it must be unique in the table and hold just
    // letters, digits or underscores.
    const char *name;
    bool adapterPresent;
    Local::HostMode hostMode;
    std::optional<Agent::Error> discoveryError;
    BluetoothAvailability expected;
};

class RadioAvailability : public ::testing::TestWithParam<RadioCase>
{
};

TEST_P(RadioAvailability, MapsWhatQtBluetoothTells)
{
    const RadioCase &row = GetParam();
    EXPECT_EQ(cinderly::setup::radioAvailability(row.adapterPresent, row.hostMode, row.discoveryError), row.expected);
}

// One error can mean two things: InputOutputError gives unsupported without an adapter but
// unauthorized with one. PoweredOffError wins over a host mode that still says connectable.
INSTANTIATE_TEST_SUITE_P(Table, RadioAvailability, ::testing::Values(
    // What Qt 6.4 reports on a computer without an adapter: not "Bluetooth is off".
    RadioCase{"noAdapter", false, Local::HostPoweredOff, Agent::InputOutputError, BluetoothAvailability::unsupported},
    RadioCase{"noAdapterBeforeDiscovery", false, Local::HostPoweredOff, std::nullopt, BluetoothAvailability::unsupported},
    RadioCase{"turnedOff", true, Local::HostPoweredOff, std::nullopt, BluetoothAvailability::poweredOff},
    RadioCase{"turnedOffDuringDiscovery", true, Local::HostConnectable, Agent::PoweredOffError, BluetoothAvailability::poweredOff},
    RadioCase{"ready", true, Local::HostConnectable, std::nullopt, BluetoothAvailability::poweredOn},
    RadioCase{"readyAndVisible", true, Local::HostDiscoverable, std::nullopt, BluetoothAvailability::poweredOn},
    RadioCase{"refusedByBlueZ", true, Local::HostConnectable, Agent::InputOutputError, BluetoothAvailability::unauthorized},
    RadioCase{"missingPermissions", true, Local::HostConnectable, Agent::MissingPermissionsError, BluetoothAvailability::unauthorized},
    RadioCase{"noLowEnergy", true, Local::HostConnectable, Agent::UnsupportedDiscoveryMethod, BluetoothAvailability::unsupported},
    RadioCase{"unknownFault", true, Local::HostConnectable, Agent::UnknownError, BluetoothAvailability::unknown}),
    [](const ::testing::TestParamInfo<RadioCase> &info) { return std::string(info.param.name); });

TEST(PeripheralIdentifier, OneNameBasedIdentifierPerAddress)
{
    const QUuid first = cinderly::setup::peripheralIdentifier(QBluetoothAddress(u"C4:DE:E2:10:20:30"_s));
    // The case of the hex digits is lost when the address is parsed, so both spellings must give
    // one identifier.
    EXPECT_EQ(first, cinderly::setup::peripheralIdentifier(QBluetoothAddress(u"c4:de:e2:10:20:30"_s)));
    EXPECT_NE(first, cinderly::setup::peripheralIdentifier(QBluetoothAddress(u"C4:DE:E2:10:20:31"_s)));
    // A version 5 UUID is a hash of a name, so the same address gives the same identifier in a
    // later run too.
    EXPECT_EQ(first.version(), QUuid::Sha1);
}

} // namespace
