// The keychain calls over the user's Secret Service, spoken directly over D-Bus.
//
// Every call searches for the item first, so a missing item costs no prompt, and unlocks only what
// it is about to touch, with one prompt at most. A locked keyring that stays locked fails the call;
// it never reads as "no item", and a removal from it never reads as done. Each call waits for the
// service within its own limits and queues behind no other call.

#include "TesselDevice/KeychainCalls.h"
#include "TesselDevice/SecretServiceOptions.h"
#include "TesselDevice/detail/SecretServiceBus.h"
#include "TesselDevice/detail/SecretServiceSession.h"
#include "TesselDevice/detail/SecretServiceTypes.h"

#include <QtDBus/qdbusargument.h>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

namespace Names = detail::SecretServiceNames;
using detail::SecretServiceBus;
using detail::SecretServiceFailure;
using detail::SecretServiceSecret;
using detail::SecretServiceSession;

// Keeps the items of this application apart from other items that use the same attribute names.
const QString itemSchema = u"com.halvo.Tessel.KeychainItem"_s;

detail::SecretAttributes itemAttributesOf(const KeychainQuery &query)
{
    return {{u"xdg:schema"_s, itemSchema}, {u"service"_s, query.service}, {u"account"_s, query.account}};
}

struct FoundItems
{
    QList<QDBusObjectPath> unlocked;
    QList<QDBusObjectPath> locked;

    bool isEmpty() const { return unlocked.isEmpty() && locked.isEmpty(); }
    QList<QDBusObjectPath> all() const { return unlocked + locked; }
};

FoundItems searchItems(SecretServiceBus &bus, const KeychainQuery &query)
{
    const QList<QVariant> reply = bus.call(Names::servicePath, Names::serviceInterface, u"SearchItems"_s,
                                           {QVariant::fromValue(itemAttributesOf(query))}, QLatin1String("aoao"));
    return {detail::objectPaths(reply.at(0)), detail::objectPaths(reply.at(1))};
}

// Unlocks the objects, asking the user when the service wants to. Throws unless all of them end
// up unlocked.
void unlockObjects(SecretServiceBus &bus, const QList<QDBusObjectPath> &objects)
{
    const QList<QVariant> reply = bus.call(Names::servicePath, Names::serviceInterface, u"Unlock"_s,
                                           {QVariant::fromValue(objects)}, QLatin1String("aoo"));
    QList<QDBusObjectPath> unlocked = detail::objectPaths(reply.at(0));
    if (const QDBusObjectPath prompt = detail::objectPath(reply.at(1)); prompt.path() != Names::none)
        unlocked += detail::objectPaths(bus.prompt(prompt));
    for (const QDBusObjectPath &object : objects) {
        if (!unlocked.contains(object))
            throw SecretServiceFailure(KeychainStatus::authFailed, QString());
    }
}

// The collection new items go to. Without one, a default keyring is made the way any other client
// would: the service asks the user for its password.
QDBusObjectPath defaultCollection(SecretServiceBus &bus)
{
    const QDBusObjectPath collection = detail::objectPath(
        bus.call(Names::servicePath, Names::serviceInterface, u"ReadAlias"_s, {u"default"_s}, QLatin1String("o")).at(0));
    if (collection.path() != Names::none)
        return collection;

    const QVariantMap properties{{QString(Names::collectionLabel), u"Default keyring"_s}};
    const QList<QVariant> reply = bus.call(Names::servicePath, Names::serviceInterface, u"CreateCollection"_s,
                                           {properties, u"default"_s}, QLatin1String("oo"));
    QDBusObjectPath created = detail::objectPath(reply.at(0));
    if (const QDBusObjectPath prompt = detail::objectPath(reply.at(1)); prompt.path() != Names::none)
        created = detail::objectPath(bus.prompt(prompt));
    if (created.path() == Names::none)
        throw SecretServiceFailure(KeychainStatus::internalComponent, QString());
    return created;
}

bool isCollectionLocked(SecretServiceBus &bus, const QDBusObjectPath &collection)
{
    const QList<QVariant> reply = bus.call(collection.path(), Names::propertiesInterface, u"Get"_s,
                                           {QString(Names::collectionInterface), u"Locked"_s}, QLatin1String("v"));
    const QVariant locked = qvariant_cast<QDBusVariant>(reply.at(0)).variant();
    if (locked.metaType() != QMetaType::fromType<bool>())
        throw SecretServiceFailure(KeychainStatus::internalComponent, QString());
    return locked.toBool();
}

// Runs one call against the service and turns its failure into the call's status.
template<class Work>
qint32 statusOfCall(Work work)
{
    try {
        return work();
    } catch (const KeychainFailure &failure) {
        return failure.status();
    }
}

qint32 readSecret(SecretServiceBus &bus, const KeychainQuery &query, std::optional<QByteArray> &result)
{
    const FoundItems found = searchItems(bus, query);
    if (found.isEmpty())
        return KeychainStatus::itemNotFound;
    QDBusObjectPath item;
    if (found.unlocked.isEmpty()) {
        item = found.locked.first();
        unlockObjects(bus, {item});
    } else {
        item = found.unlocked.first();
    }

    const SecretServiceSession session(bus);
    const QList<QVariant> reply = bus.call(item.path(), Names::itemInterface, u"GetSecret"_s,
                                           {QVariant::fromValue(session.path())}, QLatin1String("(oayays)"));
    result = session.decode(qdbus_cast<SecretServiceSecret>(reply.at(0)));
    return KeychainStatus::success;
}

qint32 updateSecret(SecretServiceBus &bus, const KeychainQuery &query, const QByteArray &data)
{
    const FoundItems found = searchItems(bus, query);
    if (found.isEmpty())
        return KeychainStatus::itemNotFound;
    if (!found.locked.isEmpty())
        unlockObjects(bus, found.locked);

    // Every copy, so that no stale one is read later; the label and attributes stay as they are.
    const SecretServiceSession session(bus);
    const QVariant secret = QVariant::fromValue(session.encode(data));
    for (const QDBusObjectPath &item : found.all())
        bus.call(item.path(), Names::itemInterface, u"SetSecret"_s, {secret}, QLatin1String(""));
    return KeychainStatus::success;
}

qint32 addItem(SecretServiceBus &bus, const KeychainNewItem &item)
{
    const QDBusObjectPath collection = defaultCollection(bus);
    if (isCollectionLocked(bus, collection))
        unlockObjects(bus, {collection});

    const SecretServiceSession session(bus);
    const QVariantMap properties{
        {QString(Names::itemLabel), item.label},
        {QString(Names::itemAttributes), QVariant::fromValue(itemAttributesOf(item.query))},
    };
    // Replacing keeps one item per service and account even when another process added it meanwhile.
    const QList<QVariant> reply = bus.call(collection.path(), Names::collectionInterface, u"CreateItem"_s,
                                           {properties, QVariant::fromValue(session.encode(item.data)), true},
                                           QLatin1String("oo"));
    if (const QDBusObjectPath prompt = detail::objectPath(reply.at(1)); prompt.path() != Names::none)
        bus.prompt(prompt);
    return KeychainStatus::success;
}

qint32 removeItems(SecretServiceBus &bus, const KeychainQuery &query)
{
    const FoundItems found = searchItems(bus, query);
    if (found.isEmpty())
        return KeychainStatus::itemNotFound;
    if (!found.locked.isEmpty())
        unlockObjects(bus, found.locked);

    for (const QDBusObjectPath &item : found.all()) {
        const QList<QVariant> reply = bus.call(item.path(), Names::itemInterface, u"Delete"_s, {}, QLatin1String("o"));
        if (const QDBusObjectPath prompt = detail::objectPath(reply.at(0)); prompt.path() != Names::none)
            bus.prompt(prompt);
    }
    return KeychainStatus::success;
}

KeychainCalls secretServiceCalls(std::shared_ptr<SecretServiceBus> bus)
{
    // The Secret Service has one store; it stands for the data-protection keychain, and the login
    // keychain is always empty and cannot be written.
    KeychainCalls calls;
    calls.copyMatching = [bus](const KeychainQuery &query, std::optional<QByteArray> &result) {
        if (!query.dataProtection)
            return KeychainStatus::itemNotFound;
        return statusOfCall([&] { return readSecret(*bus, query, result); });
    };
    calls.add = [bus](const KeychainNewItem &item) {
        if (!item.query.dataProtection)
            return KeychainStatus::missingEntitlement;
        return statusOfCall([&] { return addItem(*bus, item); });
    };
    calls.update = [bus](const KeychainQuery &query, const QByteArray &data) {
        if (!query.dataProtection)
            return KeychainStatus::itemNotFound;
        return statusOfCall([&] { return updateSecret(*bus, query, data); });
    };
    calls.delete_ = [bus](const KeychainQuery &query) {
        if (!query.dataProtection)
            return KeychainStatus::itemNotFound;
        return statusOfCall([&] { return removeItems(*bus, query); });
    };
    return calls;
}

} // namespace

KeychainCalls KeychainCalls::secretService()
{
    // One for the process, so that a service that stopped answering is remembered by every item.
    static const std::shared_ptr<SecretServiceBus> sessionBus = std::make_shared<SecretServiceBus>(SecretServiceOptions{});
    return secretServiceCalls(sessionBus);
}

KeychainCalls KeychainCalls::secretService(const SecretServiceOptions &options)
{
    return secretServiceCalls(std::make_shared<SecretServiceBus>(options));
}

} // namespace tessel
