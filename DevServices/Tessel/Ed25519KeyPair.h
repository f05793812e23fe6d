#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qbytearrayview.h>

#include <memory>

namespace devservices {

// A signing key made when the development service starts, or the one it kept from an earlier run.
class Ed25519KeyPair
{
public:
    Ed25519KeyPair();
    // The key of these 32 raw private bytes; throws std::invalid_argument for bytes that are not one.
    explicit Ed25519KeyPair(QByteArrayView privateKey);
    ~Ed25519KeyPair();
    // Takes the other's key.
    void replace(Ed25519KeyPair &&other);
    Ed25519KeyPair(const Ed25519KeyPair &) = delete;
    Ed25519KeyPair &operator=(const Ed25519KeyPair &) = delete;

    // The raw 32-byte public key.
    QByteArray publicKey() const;
    // The raw 32-byte private key, for the service's kept state only.
    QByteArray privateKey() const;
    // The 64-byte signature of the message.
    QByteArray sign(QByteArrayView message) const;

private:
    struct Key;
    std::unique_ptr<Key> m_key;
};

} // namespace devservices
