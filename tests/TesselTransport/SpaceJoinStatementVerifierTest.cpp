/*
 * Decides which signed statements the verifier accepts for a join request. Each row starts from a
 * scenario in which claims, request and key table agree, and applies its change. The scenario then
 * serializes the claims, encodes and signs them, and hands the request to the verifier with a
 * fixed time, space and project. Keys are generated for the run, so no signature is stored here.
 */
#include "TesselTransport/SpaceJoinRequest.h"
#include "TesselTransport/SpaceJoinStatementVerifier.h"
#include "TesselTransport/TesselSigningKeys.h"

#include "TesselCore/TesselToken.h"

#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using tessel::SpaceJoinRequest;
using tessel::SpaceJoinStatementVerifier;
using tessel::TesselSigningKeys;
using tessel::TesselToken;

namespace {

using KeyPointer = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// An Ed25519 key pair made for the test, standing for the service's signing key.
class TestSigner
{
public:
    TestSigner() : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free)
    {
        if (!m_key)
            throw std::runtime_error("no Ed25519 key");
    }

    QByteArray publicKey() const
    {
        // An Ed25519 public key is 32 raw bytes, and the key table holds that form. The rows with
        // 31 and 33 bytes show that another length is refused.
        QByteArray raw(32, Qt::Uninitialized);
        std::size_t size = std::size_t(raw.size());
        EVP_PKEY_get_raw_public_key(m_key.get(), reinterpret_cast<unsigned char *>(raw.data()), &size);
        return raw;
    }

    QByteArray sign(const QByteArray &message) const
    {
        const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        QByteArray signature(64, Qt::Uninitialized);
        std::size_t size = std::size_t(signature.size());
        // Ed25519 does its own hashing, so the digest argument is null and the message goes
        // through one EVP_DigestSign call instead of update and final steps.
        if (EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, m_key.get()) != 1
            || EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &size,
                              reinterpret_cast<const unsigned char *>(message.constData()), std::size_t(message.size()))
                != 1)
            throw std::runtime_error("signing failed");
        return signature;
    }

private:
    KeyPointer m_key;
};

// The same instant in two forms: the time point goes to the verifier, the millisecond count into
// the claims.
const auto now = std::chrono::system_clock::time_point(1'700'000'000'000ms);
constexpr qint64 nowMs = 1'700'000'000'000;

// One statement case: claims and request start matching, a row changes what it tests.
struct Scenario
{
    // Held by reference, so the signer has to outlive the scenario.
    const TestSigner &signer;
    QJsonObject claims;
    SpaceJoinRequest request;
    TesselSigningKeys keys;
    QString kid = u"dev-2025-01"_s;
    bool signDecodedJson = false;
    bool dropStatement = false;
    // Runs on the finished statement, so it can break the match between payload and signature or
    // sign a new payload itself.
    std::function<void(SpaceJoinRequest::Statement &)> afterSigning;

    explicit Scenario(const TestSigner &s) : signer(s)
    {
        request.deviceID = u"device-2"_s;
        request.accountID = u"account-1"_s;
        request.sameAccount = true;
        request.publicKeys = {QByteArray(32, '\x11'), QByteArray(32, '\x22')};
        request.proof.kind = u"account"_s;
        // The claims repeat the request's values, so a later change to one side alone makes a
        // mismatch. The times are doubles, which hold millisecond counts of this size exactly.
        claims = QJsonObject{
            {u"v"_s, 1},
            {u"kind"_s, u"space-join"_s},
            {u"project"_s, u"cinderly"_s},
            {u"space"_s, u"space-1"_s},
            {u"device"_s, request.deviceID},
            {u"account"_s, request.accountID},
            {u"sameAccount"_s, true},
            {u"publicKeys"_s, QJsonObject{{u"signing"_s, QString::fromLatin1(request.publicKeys.signing.toBase64())},
                                          {u"agreement"_s, QString::fromLatin1(request.publicKeys.agreement.toBase64())}}},
            {u"iat"_s, double(nowMs - 30'000)},
            {u"exp"_s, double(nowMs + 300'000)},
        };
        // Filed under the starting kid. A row that changes kid afterwards leaves this table as it
        // is, so the lookup finds no key.
        keys.keys.insert(kid, signer.publicKey());
    }

    bool verify()
    {
        // The claims are serialized after the row's change, so an altered claim still carries a
        // valid signature and has to be refused for what it says.
        const QByteArray json = QJsonDocument(claims).toJson(QJsonDocument::Compact);
        SpaceJoinRequest::Statement statement;
        statement.kid = kid;
        statement.payload = TesselToken::encodeBase64URL(json);
        // The signature covers the base64url text of the payload, not the JSON inside it.
        statement.signature = TesselToken::encodeBase64URL(signer.sign(signDecodedJson ? json : statement.payload.toUtf8()));
        if (afterSigning)
            afterSigning(statement);
        if (!dropStatement)
            request.statement = statement;
        // The expected space and project stay fixed here; the rows alter the claims against them.
        return SpaceJoinStatementVerifier::verify(request, u"space-1"_s, u"cinderly"_s, keys, now);
    }
};

} // namespace

TEST(SpaceJoinStatementVerifier, acceptsOnlyAGenuineCurrentStatementAboutThisRequest)
{
    const TestSigner signer;
    const TestSigner stranger;

    // Both time checks allow a minute of clock difference, but their edges differ. An iat of now +
    // 60 000 ms passes and 60 001 fails. An exp of now - 60 000 ms fails and now - 59 999 passes,
    // so exp plus a minute must lie strictly after now.
    const struct {
        const char *name;
        std::function<void(Scenario &)> change;
        bool accepted;
    } cases[] = {
        {"matching statement", [](Scenario &) {}, true},
        {"no statement", [](Scenario &s) { s.dropStatement = true; }, false},
        {"empty key table", [](Scenario &s) { s.keys = {}; }, false},
        {"unknown key id", [](Scenario &s) { s.kid = u"dev-2025-02"_s; }, false},
        {"key id in other letter case", [](Scenario &s) { s.kid = u"DEV-2025-01"_s; }, false},
        {"31-byte key", [](Scenario &s) { s.keys.keys[s.kid].chop(1); }, false},
        {"33-byte key", [](Scenario &s) { s.keys.keys[s.kid].append('\0'); }, false},
        {"signed by another key", [&](Scenario &s) { s.keys.keys[s.kid] = stranger.publicKey(); }, false},
        {"signature over the decoded JSON", [](Scenario &s) { s.signDecodedJson = true; }, false},
        {"signature not base64url",
         [](Scenario &s) { s.afterSigning = [](auto &st) { st.signature = u"*"_s + st.signature.mid(1); }; }, false},
        {"payload changed after signing",
         [](Scenario &s) {
             // The signature still belongs to the old payload and no longer matches.
             s.afterSigning = [](auto &st) {
                 st.payload = TesselToken::encodeBase64URL(R"({"v":1})");
             };
         },
         false},
        {"payload not JSON",
         [&](Scenario &s) {
             // Signing the new payload again gets it past the signature check, so the refusal has
             // to come from reading the JSON.
             s.afterSigning = [&](auto &st) {
                 st.payload = TesselToken::encodeBase64URL("not json");
                 st.signature = TesselToken::encodeBase64URL(signer.sign(st.payload.toUtf8()));
             };
         },
         false},
        {"claims without exp", [](Scenario &s) { s.claims.remove(u"exp"_s); }, false},
        {"issued exactly a minute ahead", [](Scenario &s) { s.claims[u"iat"_s] = double(nowMs + 60'000); }, true},
        {"issued a minute and a millisecond ahead", [](Scenario &s) { s.claims[u"iat"_s] = double(nowMs + 60'001); }, false},
        {"expired exactly a minute ago", [](Scenario &s) { s.claims[u"exp"_s] = double(nowMs - 60'000); }, false},
        {"expiring a millisecond later", [](Scenario &s) { s.claims[u"exp"_s] = double(nowMs - 59'999); }, true},
        {"version 2", [](Scenario &s) { s.claims[u"v"_s] = 2; }, false},
        {"other kind", [](Scenario &s) { s.claims[u"kind"_s] = u"space-leave"_s; }, false},
        {"not the same account, whatever the request says",
         [](Scenario &s) { s.claims[u"sameAccount"_s] = false; }, false},
        {"other project", [](Scenario &s) { s.claims[u"project"_s] = u"other"_s; }, false},
        {"other space", [](Scenario &s) { s.claims[u"space"_s] = u"space-2"_s; }, false},
        {"other device", [](Scenario &s) { s.request.deviceID = u"device-3"_s; }, false},
        {"other account", [](Scenario &s) { s.request.accountID = u"account-2"_s; }, false},
        {"empty account on both sides",
         [](Scenario &s) {
             // Both sides are equal here, so a comparison alone would pass; an empty account has
             // to be refused by itself.
             s.claims[u"account"_s] = QString();
             s.request.accountID.clear();
         },
         false},
        {"other signing key", [](Scenario &s) { s.request.publicKeys.signing[0] = '\x12'; }, false},
        {"other agreement key", [](Scenario &s) { s.request.publicKeys.agreement[31] = '\x23'; }, false},
        {"the request's own flags and times take no part",
         [](Scenario &s) {
             // None of these is compared with the claims. The verdict on the account comes from
             // the signed sameAccount and the expiry from exp, so wrong values here change
             // nothing.
             s.request.sameAccount = false;
             s.request.expiresAt = 1;
             s.request.proof.kind = u"code"_s;
         },
         true},
    };
    for (const auto &c : cases) {
        // Each row gets a new scenario, since change and verify both alter it. The two signers are
        // shared, as no row modifies them.
        Scenario scenario(signer);
        c.change(scenario);
        EXPECT_EQ(scenario.verify(), c.accepted) << c.name;
    }
}
