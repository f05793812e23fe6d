#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qbytearrayview.h>

#include <memory>

namespace devservices {

// A signing key made when the development service starts; it lives only in memory.
class Ed25519KeyPair
{
public:
    Ed25519KeyPair();
    ~Ed25519KeyPair();
    Ed25519KeyPair(const Ed25519KeyPair &) = delete;
    Ed25519KeyPair &operator=(const Ed25519KeyPair &) = delete;

    // The raw 32-byte public key.
    QByteArray publicKey() const;
    // The 64-byte signature of the message.
    QByteArray sign(QByteArrayView message) const;

private:
    struct Key;
    std::unique_ptr<Key> m_key;
};

} // namespace devservices
