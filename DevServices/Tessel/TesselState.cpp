// What the Tessel double keeps across restarts: accounts and sessions, the devices that checked in
// and the signing keys, so that the application's stored session and cached keys stay good.

#include "DevServices/Http/KeptState.h"
#include "DevServices/Tessel/DevAccounts.h"
#include "DevServices/Tessel/DeviceAccountArea.h"
#include "DevServices/Tessel/SigningKeysArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include <boost/describe/class.hpp>

using namespace Qt::StringLiterals;

namespace devservices {

// Boost.Describe looks for a description in the namespace of its struct, so this one stands
// outside the unnamed namespace. A member missing from such a list is invisible to code that walks
// the description.
BOOST_DESCRIBE_STRUCT(DevAccount, (), (accountID, appleUserID, email, name))

namespace {

namespace json = platform::json;

// One entry of the session map made flat: the map's key becomes the token.
struct KeptSession
{
    QString token;
    QString accountID;
    // "valid", "expired" or "revoked".
    QString state;
};
BOOST_DESCRIBE_STRUCT(KeptSession, (), (token, accountID, state))

struct KeptAccounts
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::vector<DevAccount> accounts;
    std::vector<KeptSession> sessions;
    // Kept so that the counter goes on after a restart instead of beginning at 1 again among
    // restored accounts.
    int nextAccount = 1;
};
BOOST_DESCRIBE_STRUCT(KeptAccounts, (), (version, accounts, sessions, nextAccount))

struct KeptDevices
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    // The private key's bytes, from which the whole pair is built again.
    QByteArray assertionKey;
    std::vector<tessel::DeviceDescription> devices;
};
BOOST_DESCRIBE_STRUCT(KeptDevices, (), (version, assertionKey, devices))

struct KeptKey
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    QByteArray key;
};
BOOST_DESCRIBE_STRUCT(KeptKey, (), (version, key))

QString stateName(DevAccounts::SessionState state)
{
    // Without a default label, a compiler that warns about unhandled enumerators points here when
    // a state is added; keptSessionState() then needs the new name too.
    switch (state) {
    case DevAccounts::SessionState::expired: return u"expired"_s;
    case DevAccounts::SessionState::revoked: return u"revoked"_s;
    case DevAccounts::SessionState::valid:
    case DevAccounts::SessionState::none: break;
    }
    return u"valid"_s;
}

// Reads back what stateName() writes and throws for other text, which also makes it the check for
// a kept document.
DevAccounts::SessionState keptSessionState(const QString &name)
{
    if (name == u"valid"_s)
        return DevAccounts::SessionState::valid;
    if (name == u"expired"_s)
        return DevAccounts::SessionState::expired;
    if (name == u"revoked"_s)
        return DevAccounts::SessionState::revoked;
    throw std::runtime_error("sessions: an unknown state");
}

} // namespace

// Hands over three functions: the first copies the members into a document, the second replaces
// them from one, and the third throws for an unknown session state without touching a member.
devhttp::StatePart DevAccounts::statePart()
{
    return devhttp::keptState<KeptAccounts>(
        u"tessel-accounts.json"_s, json::Form::Tessel,
        [this] {
            KeptAccounts kept;
            // as_const keeps the loop from detaching a shared Qt container.
            for (const DevAccount &account : std::as_const(m_accounts))
                kept.accounts.push_back(account);
            for (auto session = m_sessions.cbegin(); session != m_sessions.cend(); ++session)
                kept.sessions.push_back({session.key(), session->accountID, stateName(session->state)});
            kept.nextAccount = m_nextAccount;
            return kept;
        },
        [this](KeptAccounts kept) {
            // Everything goes first, so the result is the kept state and not a mixture with what
            // was in memory.
            m_accounts.clear();
            m_accountsByApple.clear();
            m_sessions.clear();
            for (DevAccount &account : kept.accounts) {
                // This index is not in the document but rebuilt from the accounts. It is filled
                // while the account is whole, before the next line gives it up.
                m_accountsByApple.insert(account.appleUserID, account.accountID);
                m_accounts.insert(account.accountID, std::move(account));
            }
            for (const KeptSession &session : kept.sessions)
                m_sessions.insert(session.token, Session{session.accountID, keptSessionState(session.state)});
            m_nextAccount = kept.nextAccount;
        },
        [](const KeptAccounts &kept) {
            // Called for its exception alone; the result is dropped.
            for (const KeptSession &session : kept.sessions)
                keptSessionState(session.state);
        });
}

std::vector<devhttp::StatePart> TesselDevService::stateParts()
{
    // The parts' functions hold pointers to the accounts and areas, so they must not be used once
    // the service is gone. main() drops its state files before the services for this reason.
    std::vector<devhttp::StatePart> parts{m_accounts.statePart()};
    for (const auto &area : m_areas) {
        // An area that keeps nothing adds no part.
        if (std::optional<devhttp::StatePart> part = area->statePart())
            parts.push_back(std::move(*part));
    }
    return parts;
}

std::optional<devhttp::StatePart> DeviceAccountArea::statePart()
{
    // The check at the end builds a key pair from the kept bytes and drops it: the same conversion
    // as in restoring, but with m_assertionKey left alone.
    return devhttp::keptState<KeptDevices>(
        u"tessel-devices.json"_s, json::Form::Tessel,
        [this] {
            KeptDevices kept;
            kept.assertionKey = m_assertionKey.privateKey();
            for (const tessel::DeviceDescription &device : std::as_const(m_devices))
                kept.devices.push_back(device);
            return kept;
        },
        [this](KeptDevices kept) {
            m_assertionKey.replace(Ed25519KeyPair(kept.assertionKey));
            m_devices.clear();
            // The map's key comes from the device itself, so of two kept devices with one id the
            // later stays.
            for (tessel::DeviceDescription &device : kept.devices)
                m_devices.insert(device.id, std::move(device));
        },
        [](const KeptDevices &kept) { Ed25519KeyPair{QByteArrayView(kept.assertionKey)}; });
}

std::optional<devhttp::StatePart> SigningKeysArea::statePart()
{
    // The 1 is the document's version, spelled out because the aggregate needs it before the key;
    // it must stay equal to KeptKey::currentVersion.
    return devhttp::keptState<KeptKey>(
        u"tessel-signing-key.json"_s, json::Form::Tessel, [this] { return KeptKey{1, m_key.privateKey()}; },
        [this](KeptKey kept) { m_key.replace(Ed25519KeyPair(kept.key)); },
        [](const KeptKey &kept) { Ed25519KeyPair{QByteArrayView(kept.key)}; });
}

} // namespace devservices
