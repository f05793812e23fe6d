/*
 * Opens a session with the service, agrees on a key for it and converts secrets to and from the
 * form that session uses. The constructor tries an encrypted session up to four times, with a new
 * key pair each time, and turns to a plain one only when the service reports the algorithm as not
 * supported. From then on an empty key is what marks the session as plain, and both encoding and
 * decoding branch on it. Closing wipes the key and tells the service, at the latest in the
 * destructor.
 */
#include "TesselDevice/detail/SecretServiceSession.h"

#include "Platform/SecureRandom.h"
#include "TesselDevice/KeychainCalls.h"
#include "TesselDevice/detail/SecretServiceBus.h"

#include <QtDBus/qdbusargument.h>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace tessel::detail {

namespace {

namespace Names = SecretServiceNames;

// The one encrypted transfer every Secret Service offers: 1024-bit MODP group of RFC 2409,
// HKDF-SHA256 without salt or info, AES-128-CBC with PKCS#7 padding.
constexpr auto encryptedAlgorithm = "dh-ietf1024-sha256-aes128-cbc-pkcs7";
// The length of the prime, 1024 bits, and so the length a shared secret must have to be accepted.
constexpr int primeBytes = 128;
constexpr int aesKeyBytes = 16;
constexpr int aesBlockBytes = 16;
// A shared secret with a leading zero byte is written with or without it, depending on the
// service; a new key pair avoids the question. Four tries fail only about once in 2^32.
constexpr int agreementAttempts = 4;
constexpr auto secretContentType = "application/octet-stream";

// Carries an empty error name, so the constructor's test for NotSupported never matches it and a
// local failure cannot lead to a plain session.
[[noreturn]] void failInternally()
{
    throw SecretServiceFailure(KeychainStatus::internalComponent, QString());
}

struct BignumFree
{
    // The clearing variant overwrites the number before freeing it; private keys and shared
    // secrets are held in this type.
    void operator()(BIGNUM *number) const { BN_clear_free(number); }
};
using Bignum = std::unique_ptr<BIGNUM, BignumFree>;

struct BignumContextFree
{
    void operator()(BN_CTX *context) const { BN_CTX_free(context); }
};

struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};

// Takes ownership of a number fresh from OpenSSL and turns a null result into an exception, so
// that code holding a Bignum need not test it.
Bignum checked(BIGNUM *number)
{
    if (!number)
        failInternally();
    return Bignum(number);
}

const unsigned char *bytePointer(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

// Big-endian without leading zero bytes: 258 gives the two bytes 01 02. The result can therefore
// be shorter than the prime.
QByteArray bytesOf(const BIGNUM *number)
{
    QByteArray data(BN_num_bytes(number), Qt::Uninitialized);
    BN_bn2bin(number, reinterpret_cast<unsigned char *>(data.data()));
    return data;
}

// One side of a Diffie-Hellman agreement in the group above.
class KeyAgreement
{
public:
    KeyAgreement()
        : m_context(BN_CTX_new())
        , m_prime(checked(BN_get_rfc2409_prime_1024(nullptr)))
        , m_private(checked(BN_new()))
    {
        // BN_priv_rand_range draws from 0 up to but not including its limit. With the limit p - 2
        // and 1 added afterwards, a prime of 23 would give draws of 0 to 20 and keys of 1 to 21.
        Bignum range = checked(BN_dup(m_prime.get()));
        Bignum generator = checked(BN_new());
        Bignum publicKey = checked(BN_new());
        // A private key in [1, p - 2].
        if (!m_context || !BN_sub_word(range.get(), 2) || !BN_priv_rand_range(m_private.get(), range.get())
            || !BN_add_word(m_private.get(), 1) || !BN_set_word(generator.get(), 2))
            failInternally();
        // Has to be set before the exponentiations, here and in sharedSecret(), so that their
        // timing does not depend on the private key.
        BN_set_flags(m_private.get(), BN_FLG_CONSTTIME);
        if (!BN_mod_exp(publicKey.get(), generator.get(), m_private.get(), m_prime.get(), m_context.get()))
            failInternally();
        m_publicKey = bytesOf(publicKey.get());
    }

    const QByteArray &publicKey() const { return m_publicKey; }

    // The shared secret, or none when the peer's key is out of range or the secret is short.
    std::optional<QByteArray> sharedSecret(const QByteArray &peerKey) const
    {
        // An empty key reads as 0 and an overlong one usually as a number above p; the range test
        // below turns both away. For a prime of 23 it would let 2 to 21 through.
        Bignum peer = checked(BN_bin2bn(bytePointer(peerKey), int(peerKey.size()), nullptr));
        Bignum upper = checked(BN_dup(m_prime.get()));
        Bignum secret = checked(BN_new());
        if (!BN_sub_word(upper.get(), 1))
            failInternally();
        // 1 and p - 1 would give away the secret.
        if (BN_cmp(peer.get(), BN_value_one()) <= 0 || BN_cmp(peer.get(), upper.get()) >= 0)
            return std::nullopt;
        if (!BN_mod_exp(secret.get(), peer.get(), m_private.get(), m_prime.get(), m_context.get()))
            failInternally();
        // BN_num_bytes leaves out leading zeros, so a secret whose top byte is zero counts 127
        // bytes or fewer and is refused; openEncrypted() then reports failure and the constructor
        // tries again.
        if (BN_num_bytes(secret.get()) != primeBytes)
            return std::nullopt;
        return bytesOf(secret.get());
    }

private:
    std::unique_ptr<BN_CTX, BignumContextFree> m_context;
    Bignum m_prime;
    Bignum m_private;
    QByteArray m_publicKey;
};

// Stretches nothing and stores nothing: HKDF condenses the 128-byte shared secret into the 16
// bytes AES-128 needs. Both sides must use the same digest, salt and absent info, or they end up
// with different keys.
QByteArray derivedKey(const QByteArray &sharedSecret)
{
    EVP_KDF *kdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
    EVP_KDF_CTX *context = kdf ? EVP_KDF_CTX_new(kdf) : nullptr;
    // The context holds its own reference to the algorithm, so this one can go at once; freeing
    // null is allowed.
    EVP_KDF_free(kdf);
    if (!context)
        failInternally();
    // No salt is a salt of as many zero bytes as the digest is long.
    QByteArray salt(32, '\0');
    char digest[] = "SHA256";
    const OSSL_PARAM parameters[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, const_cast<char *>(sharedSecret.constData()), size_t(sharedSecret.size())),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, salt.data(), size_t(salt.size())),
        OSSL_PARAM_construct_end(),
    };
    QByteArray key(aesKeyBytes, Qt::Uninitialized);
    const bool derived = EVP_KDF_derive(context, reinterpret_cast<unsigned char *>(key.data()), size_t(key.size()), parameters) == 1;
    EVP_KDF_CTX_free(context);
    if (!derived)
        failInternally();
    return key;
}

// AES-128-CBC with PKCS#7 padding; none when decryption finds the padding wrong.
std::optional<QByteArray> aes(bool encrypt, const QByteArray &key, const QByteArray &iv, const QByteArray &input)
{
    const std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    if (!context || !EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, bytePointer(key), bytePointer(iv), encrypt ? 1 : 0))
        failInternally();
    // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes encrypt to 32, and 16
    // bytes also to 32, because a full block of padding is added.
    QByteArray output(input.size() + aesBlockBytes, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    if (!EVP_CipherUpdate(context.get(), out, &written, bytePointer(input), int(input.size())))
        failInternally();
    // The final step writes behind what the update step produced. When decrypting, this is where
    // wrong padding shows, which is an answer about the input and not an internal failure.
    if (!EVP_CipherFinal_ex(context.get(), out + written, &finalWritten))
        return std::nullopt;
    output.truncate(written + finalWritten);
    return output;
}

} // namespace

SecretServiceSession::SecretServiceSession(SecretServiceBus &bus)
    : m_bus(bus)
{
    // An exception leaving a constructor means the destructor does not run, so a session the
    // service has already opened must be closed here.
    try {
        for (int attempt = 0; attempt < agreementAttempts; ++attempt) {
            try {
                if (openEncrypted())
                    return;
            } catch (const SecretServiceFailure &failure) {
                if (failure.errorName() != u"org.freedesktop.DBus.Error.NotSupported"_s)
                    throw;
                openPlain();
                return;
            }
        }
        failInternally();
    } catch (...) {
        close();
        throw;
    }
}

SecretServiceSession::~SecretServiceSession()
{
    close();
}

// Can run more than once: the path is reset at the end, so a later call sends nothing until
// another session is opened. Uses send(), which does not wait for a reply, so closing is not held
// up by a slow service.
void SecretServiceSession::close()
{
    m_key.fill('\0');
    m_key.clear();
    if (m_path.path() != Names::none)
        m_bus.send(m_path.path(), Names::sessionInterface, u"Close"_s, {});
    m_path = QDBusObjectPath(Names::none);
}

bool SecretServiceSession::openEncrypted()
{
    const KeyAgreement agreement;
    const QList<QVariant> reply = m_bus.call(Names::servicePath, Names::serviceInterface, u"OpenSession"_s,
                                             {QString::fromLatin1(encryptedAlgorithm), QVariant::fromValue(QDBusVariant(agreement.publicKey()))},
                                             QLatin1String("vo"));
    // Stored before the peer's key is examined, so that close() can end the session on the
    // service's side if the key turns out to be unusable.
    m_path = objectPath(reply.at(1));
    const QVariant peerKey = qvariant_cast<QDBusVariant>(reply.at(0)).variant();
    std::optional<QByteArray> secret;
    // A key of another type is treated like one out of range: the session is closed and the caller
    // may try again.
    if (peerKey.metaType() == QMetaType::fromType<QByteArray>())
        secret = agreement.sharedSecret(peerKey.toByteArray());
    if (!secret) {
        close();
        return false;
    }
    m_key = derivedKey(*secret);
    secret->fill('\0');
    return true;
}

void SecretServiceSession::openPlain()
{
    const QList<QVariant> reply = m_bus.call(Names::servicePath, Names::serviceInterface, u"OpenSession"_s,
                                             {u"plain"_s, QVariant::fromValue(QDBusVariant(QString()))}, QLatin1String("vo"));
    m_path = objectPath(reply.at(1));
}

SecretServiceSecret SecretServiceSession::encode(const QByteArray &value) const
{
    if (!isEncrypted())
        return {m_path, {}, value, QString::fromLatin1(secretContentType)};
    // A new IV for each secret, so that equal values do not encrypt to equal bytes. It travels in
    // the parameters field, where decode() expects it.
    const QByteArray iv = platform::SecureRandom::bytes(aesBlockBytes);
    return {m_path, iv, *aes(true, m_key, iv, value), QString::fromLatin1(secretContentType)};
}

QByteArray SecretServiceSession::decode(const SecretServiceSecret &secret) const
{
    if (!isEncrypted())
        return secret.value;
    // CBC output is at least one whole block, even for an empty value: 16 or 32 bytes pass, 0 and
    // 20 do not. The IV must be exactly one block, since OpenSSL reads that many bytes without
    // knowing the array's length.
    if (secret.parameters.size() != aesBlockBytes || secret.value.isEmpty() || secret.value.size() % aesBlockBytes != 0)
        failInternally();
    std::optional<QByteArray> value = aes(false, m_key, secret.parameters, secret.value);
    if (!value)
        failInternally();
    return *value;
}

} // namespace tessel::detail
