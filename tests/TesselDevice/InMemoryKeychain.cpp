/*
 * Stands in for the system keychain with a map in memory. calls() hands out four functions that
 * share one State with the object; each locks it, passes through State::enter(), which logs the
 * call and may answer for it, and only then touches the items. put() and item() go straight to the
 * map, so a test can prepare and inspect the store without adding to the log or meeting a scripted
 * status.
 */
#include "InMemoryKeychain.h"

#include <QtCore/qmap.h>

#include <mutex>

using namespace Qt::StringLiterals;
using tessel::KeychainStatus::itemNotFound;
using tessel::KeychainStatus::missingEntitlement;
using tessel::KeychainStatus::success;

namespace devicetest {

namespace {

// Keeps both stores in one map by prefix: service "a" and account "b" give "dp|a|b" or
// "login|a|b".
QString keyOf(bool dataProtection, const QString &service, const QString &account)
{
    return (dataProtection ? u"dp|"_s : u"login|"_s) + service + u'|' + account;
}

QString nameOf(InMemoryKeychain::Call call)
{
    switch (call) {
    case InMemoryKeychain::Call::copyMatching:
        return u"copyMatching"_s;
    case InMemoryKeychain::Call::add:
        return u"add"_s;
    case InMemoryKeychain::Call::update:
        return u"update"_s;
    case InMemoryKeychain::Call::delete_:
        return u"delete"_s;
    }
    return {};
}

} // namespace

// Owned jointly by the object and the functions from calls(), so these keep working after the
// InMemoryKeychain is gone. The mutex guards every other field.
struct InMemoryKeychain::State
{
    std::mutex mutex;
    QHash<QString, Item> items;
    // Keyed by call and store together, so a scripted failure in one store leaves the same call in
    // the other alone.
    QMap<std::pair<Call, bool>, qint32> failures;
    bool dataProtectionAvailable = true;
    QStringList log;

    // The status a call answers before it touches the store, if any.
    std::optional<qint32> enter(Call call, bool dataProtection)
    {
        // Logged before the outcome is known, so refused calls show up as well. The caller already
        // holds the mutex, which can't be locked twice.
        log.append(nameOf(call) + (dataProtection ? u" data-protection"_s : u" login"_s));
        // Comes before the scripted statuses: with data protection off, a status set for that
        // store is never reached.
        if (dataProtection && !dataProtectionAvailable)
            return missingEntitlement;
        if (const auto failure = failures.constFind({call, dataProtection}); failure != failures.cend())
            return *failure;
        return std::nullopt;
    }
};

InMemoryKeychain::InMemoryKeychain() : m_state(std::make_shared<State>()) {}

tessel::KeychainCalls InMemoryKeychain::calls() const
{
    tessel::KeychainCalls calls;
    calls.copyMatching = [state = m_state](const tessel::KeychainQuery &query, std::optional<QByteArray> &result) {
        std::lock_guard lock(state->mutex);
        if (auto status = state->enter(Call::copyMatching, query.dataProtection))
            return *status;
        const auto found = state->items.constFind(keyOf(query.dataProtection, query.service, query.account));
        if (found == state->items.cend())
            return itemNotFound;
        // An item that is no byte blob has no data, so the call succeeds and the result is empty.
        // When the item isn't found the result is left as it was.
        result = found->data;
        return success;
    };
    calls.add = [state = m_state](const tessel::KeychainNewItem &item) {
        std::lock_guard lock(state->mutex);
        if (auto status = state->enter(Call::add, item.query.dataProtection))
            return *status;
        state->items.insert(keyOf(item.query.dataProtection, item.query.service, item.query.account), {item.data, item.label});
        return success;
    };
    calls.update = [state = m_state](const tessel::KeychainQuery &query, const QByteArray &data) {
        std::lock_guard lock(state->mutex);
        if (auto status = state->enter(Call::update, query.dataProtection))
            return *status;
        const auto found = state->items.find(keyOf(query.dataProtection, query.service, query.account));
        if (found == state->items.end())
            return itemNotFound;
        // Only the data changes; the label from add() or put() stays.
        found->data = data;
        return success;
    };
    calls.delete_ = [state = m_state](const tessel::KeychainQuery &query) {
        std::lock_guard lock(state->mutex);
        if (auto status = state->enter(Call::delete_, query.dataProtection))
            return *status;
        // remove() tells whether there was an item under the key, which decides the status.
        return state->items.remove(keyOf(query.dataProtection, query.service, query.account)) ? success : itemNotFound;
    };
    return calls;
}

void InMemoryKeychain::put(bool dataProtection, const QString &service, const QString &account, Item item)
{
    std::lock_guard lock(m_state->mutex);
    m_state->items.insert(keyOf(dataProtection, service, account), std::move(item));
}

std::optional<InMemoryKeychain::Item> InMemoryKeychain::item(bool dataProtection, const QString &service, const QString &account) const
{
    std::lock_guard lock(m_state->mutex);
    const auto found = m_state->items.constFind(keyOf(dataProtection, service, account));
    if (found == m_state->items.cend())
        return std::nullopt;
    return *found;
}

// The status stays for the life of the store, and a later one for the same call and store replaces
// it.
void InMemoryKeychain::failWith(Call call, bool dataProtection, qint32 status)
{
    std::lock_guard lock(m_state->mutex);
    m_state->failures.insert({call, dataProtection}, status);
}

void InMemoryKeychain::withoutDataProtection()
{
    std::lock_guard lock(m_state->mutex);
    m_state->dataProtectionAvailable = false;
}

// Returns a copy taken under the lock, so calls made afterwards don't change it.
QStringList InMemoryKeychain::log() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->log;
}

} // namespace devicetest
