#pragma once

#include "TesselDevice/KeychainCalls.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qhash.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

#include <memory>
#include <optional>
#include <utility>

namespace devicetest {

// A keychain of two stores (data-protection and login) held in memory, with scripted statuses and a
// record of every call. Copies of its calls() share its state.
class InMemoryKeychain
{
public:
    struct Item
    {
        // None: the item holds something other than a byte blob.
        std::optional<QByteArray> data;
        QString label;
    };

    enum class Call { copyMatching, add, update, delete_ };

    InMemoryKeychain();

    tessel::KeychainCalls calls() const;

    void put(bool dataProtection, const QString &service, const QString &account, Item item);
    std::optional<Item> item(bool dataProtection, const QString &service, const QString &account) const;

    // From now on, calls of that kind in that keychain answer `status` and change nothing.
    void failWith(Call call, bool dataProtection, qint32 status);
    // The build may not use the data-protection keychain: every call there answers -34018.
    void withoutDataProtection();

    // "copyMatching login", "add data-protection", ... in the order made.
    QStringList log() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace devicetest
