#pragma once

#include <QtCore/qstring.h>

namespace tessel {

// The service's statement-signing public keys of each environment, fixed when the build is
// configured: a key id and the raw Ed25519 key as unpadded base64url.
struct TesselSigningKeyConfiguration
{
    static QString productionKeyID();
    static QString productionPublicKey();
    static QString stagingKeyID();
    static QString stagingPublicKey();
};

} // namespace tessel
