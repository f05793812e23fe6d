#pragma once

#include "DevServices/Tessel/Ed25519KeyPair.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselTransport/SpaceJoinRequest.h"

#include <QtCore/qstring.h>

#include <chrono>

namespace devservices {

// The key with which the service signs its statements about join requests, published under
// "remote/keys". It is made when the service starts and never leaves memory.
class SigningKeysArea final : public DevArea
{
public:
    void registerRoutes(TesselDevService &service) override;
    std::optional<devhttp::StatePart> statePart() override;

    QString keyID() const;
    QByteArray publicKey() const { return m_key.publicKey(); }

    // The service's statement that the request's device, of the space's own account, asks to join
    // with these keys, valid until the request lapses.
    tessel::SpaceJoinRequest::Statement statement(const QString &projectID, const QString &spaceID,
                                                  const tessel::SpaceJoinRequest &request,
                                                  std::chrono::system_clock::time_point issuedAt) const;

private:
    Ed25519KeyPair m_key;
};

} // namespace devservices
