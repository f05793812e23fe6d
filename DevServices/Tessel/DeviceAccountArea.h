#pragma once

#include "DevServices/Tessel/Ed25519KeyPair.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/AccountRecords.h"

#include <QtCore/qhash.h>

namespace devservices {

// Device check-in, sign-in with an Apple identity token, the account, account assertions, the end of
// a session and the deletion of an account.
class DeviceAccountArea final : public DevArea
{
public:
    void registerRoutes(TesselDevService &service) override;
    std::optional<devhttp::StatePart> statePart() override;

    // The devices that checked in, by device id, as they last described themselves.
    const QHash<QString, tessel::DeviceDescription> &devices() const { return m_devices; }
    // The key that signs assertions, for a service that checks them.
    QString assertionKeyID() const;
    QByteArray assertionPublicKey() const { return m_assertionKey.publicKey(); }

private:
    DevResponse checkIn(TesselDevService &service, const DevRequest &request);
    DevResponse signIn(TesselDevService &service, const DevRequest &request);
    DevResponse assertion(TesselDevService &service, const DevRequest &request) const;

    Ed25519KeyPair m_assertionKey;
    QHash<QString, tessel::DeviceDescription> m_devices;
};

} // namespace devservices
