#pragma once

#include <QtCore/qbytearray.h>

namespace tessel {

// Whether the 64-byte signature is the Ed25519 signature of the message under the raw 32-byte
// public key. Any malformed input is simply false.
bool ed25519SignatureHolds(const QByteArray &publicKey, const QByteArray &signature, const QByteArray &message);

} // namespace tessel
