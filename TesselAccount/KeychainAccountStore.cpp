/*
 * Keeps the account as JSON in one keychain item. Loading answers none both for an absent item and
 * for one that does not decode, so callers cannot tell these apart, while keychain failures pass
 * through to them.
 */
#include "TesselAccount/KeychainAccountStore.h"

#include "TesselAccount/AccountLog.h"

#include "TesselCore/TesselLogger.h"

#include "Platform/Json/Json.h"

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

// Part of what identifies the item: under another name, accounts already stored would no longer be
// found.
const QString sessionAccountName = u"session"_s;

} // namespace

KeychainAccountStore::KeychainAccountStore(const QString &service, const QString &label)
    : m_item(service, sessionAccountName, label)
{
}

KeychainAccountStore::KeychainAccountStore(const QString &service, const QString &label, KeychainCalls calls)
    : m_item(service, sessionAccountName, label, std::move(calls))
{
}

std::optional<StoredAccount> KeychainAccountStore::load() const
{
    const std::optional<QByteArray> data = m_item.read();
    if (!data)
        return std::nullopt;
    try {
        return platform::json::decode<StoredAccount>(*data);
    } catch (const platform::json::DecodeError &) {
        // The decoding error could quote the item, which holds the session token.
        accountLogger().warning(u"The stored account could not be decoded and is ignored"_s);
        return std::nullopt;
    }
}

void KeychainAccountStore::save(const std::optional<StoredAccount> &account)
{
    if (!account) {
        // None is handed on as none, so no JSON is written for an absent account.
        m_item.set(std::nullopt);
        return;
    }
    m_item.set(platform::json::encode(*account, platform::json::Form::Tessel));
}

} // namespace tessel
