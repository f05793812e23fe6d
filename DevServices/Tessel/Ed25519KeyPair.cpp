/*
 * Wraps an OpenSSL Ed25519 key that is either generated or loaded from raw bytes. Both
 * constructors throw unless they end with a usable key, so the reading and signing methods use it
 * without checking. Failures inside OpenSSL surface as exceptions.
 */
#include "DevServices/Tessel/Ed25519KeyPair.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace devservices {

// Defined here so that the header needs no OpenSSL. It owns the handle, and EVP_PKEY_free accepts
// null, so a constructor that throws still cleans up.
struct Ed25519KeyPair::Key
{
    EVP_PKEY *pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

Ed25519KeyPair::Ed25519KeyPair()
    : m_key(std::make_unique<Key>())
{
    m_key->pkey = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    if (!m_key->pkey)
        throw std::runtime_error("cannot make an Ed25519 key");
}

Ed25519KeyPair::Ed25519KeyPair(QByteArrayView privateKey)
    : m_key(std::make_unique<Key>())
{
    // A wrong length leaves the handle null and ends in the same exception as bytes OpenSSL
    // rejects.
    if (privateKey.size() == 32)
        m_key->pkey = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                                   reinterpret_cast<const unsigned char *>(privateKey.data()), 32);
    if (!m_key->pkey)
        throw std::invalid_argument("not an Ed25519 private key");
}

// Defaulted here because unique_ptr needs the complete Key to destroy it.
Ed25519KeyPair::~Ed25519KeyPair() = default;

void Ed25519KeyPair::replace(Ed25519KeyPair &&other)
{
    // The old key is freed, and the other object is left without one: it must not read or sign
    // afterwards.
    m_key = std::move(other.m_key);
}

QByteArray Ed25519KeyPair::privateKey() const
{
    QByteArray key(32, Qt::Uninitialized);
    // Goes in as the buffer's capacity and comes back as the number of bytes written.
    size_t length = std::size_t(key.size());
    if (EVP_PKEY_get_raw_private_key(m_key->pkey, reinterpret_cast<unsigned char *>(key.data()), &length) != 1)
        throw std::runtime_error("cannot read the Ed25519 private key");
    key.resize(qsizetype(length));
    return key;
}

QByteArray Ed25519KeyPair::publicKey() const
{
    QByteArray key(32, Qt::Uninitialized);
    size_t length = std::size_t(key.size());
    if (EVP_PKEY_get_raw_public_key(m_key->pkey, reinterpret_cast<unsigned char *>(key.data()), &length) != 1)
        throw std::runtime_error("cannot read the Ed25519 public key");
    key.resize(qsizetype(length));
    return key;
}

QByteArray Ed25519KeyPair::sign(QByteArrayView message) const
{
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    QByteArray signature(64, Qt::Uninitialized);
    size_t length = std::size_t(signature.size());
    // Ed25519 does its own hashing, so no digest is named and the message is signed in a single
    // call.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, m_key->pkey) != 1
        || EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &length,
                          reinterpret_cast<const unsigned char *>(message.data()), std::size_t(message.size())) != 1)
        throw std::runtime_error("cannot sign with the Ed25519 key");
    signature.resize(qsizetype(length));
    return signature;
}

} // namespace devservices
