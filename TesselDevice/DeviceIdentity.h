#pragma once

#include "TesselCore/AccountRecords.h"
#include "TesselDevice/KeychainCalls.h"

#include <QtCore/qstring.h>

#include <functional>
#include <optional>

namespace tessel {

class KeychainItem;

// This machine as the Tessel service sees it. The identifier is a digest of the machine id bound to
// the bundle identifier, so it stays the same across launches and reinstallations while the machine
// id itself never leaves the process. Without a machine id, a random identifier kept in the keychain
// stands in.
namespace DeviceIdentity {

// Where the description comes from; tests put their own sources in place.
struct Sources
{
    std::function<std::optional<QString>()> platformUUID;
    std::function<QString()> hardwareModel;
    std::function<QString()> systemVersion;
    std::function<QString()> localeIdentifier;
    KeychainCalls keychain;

    // This machine's files and settings, and the Secret Service.
    static Sources system();
};

// Never fails. Blocks on the keychain when there is no machine id, so run it through CredentialWork.
DeviceDescription current(const QString &bundleID);
DeviceDescription current(const QString &bundleID, const Sources &sources);

// The identifier kept in `item`, or a fresh one that is stored there when none usable is.
QString storedIdentifier(const KeychainItem &item, const QString &bundleID);

// The machine id as an upper-case UUID, or none when the file holds no machine id.
std::optional<QString> platformUUID(const QString &machineIDFile = QStringLiteral("/etc/machine-id"));

// 43 characters of unpadded base64url: the SHA-256 digest of "<bundle id>:<UPPER-CASE UUID>".
QString hashedIdentifier(const QString &uuid, const QString &bundleID);

// The firmware's product name, or "Linux" when it gives none.
QString hardwareModel(const QString &productNameFile = QStringLiteral("/sys/class/dmi/id/product_name"));

// The distribution's name and version, as it presents itself.
QString systemVersion();

// The user's locale, as "en_US".
QString localeIdentifier();

} // namespace DeviceIdentity

} // namespace tessel
