/*
 * Checks a signature with OpenSSL's one-shot verification, reporting every failure along the way
 * as false.
 */
#include "TesselTransport/Ed25519Signature.h"

#include <openssl/evp.h>

#include <memory>

namespace tessel {

namespace {

constexpr qsizetype ed25519SignatureBytes = 64;

} // namespace

bool ed25519SignatureHolds(const QByteArray &publicKey, const QByteArray &signature, const QByteArray &message)
{
    if (signature.size() != ed25519SignatureBytes)
        return false;
    // OpenSSL checks the key length itself and returns null unless it is 32 bytes.
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char *>(publicKey.constData()),
                                    std::size_t(publicKey.size())),
        &EVP_PKEY_free);
    if (!key)
        return false;
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The digest stays null because Ed25519 does its own hashing; naming one makes the
    // initialisation fail.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Compared with 1 because errors can be negative, which would convert to true.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            std::size_t(signature.size()),
                            reinterpret_cast<const unsigned char *>(message.constData()),
                            std::size_t(message.size()))
        == 1;
}

} // namespace tessel
