/*
 * Plays a Secret Service on a private session bus, with one keyring, its items and its prompts
 * held in memory. One virtual object receives the calls for the whole path tree on a thread of its
 * own and picks the answer by path and then by member. Tests steer it and look into it from their
 * own thread through setters and getters on the same State, whose mutex guards the keyring data.
 * Unlocking a locked keyring or creating one goes through a prompt: the first call returns its
 * path, Prompt opens it, and a Completed signal carries the result.
 */
#include "FakeSecretService.h"

#include "PrivateSessionBus.h"

#include "TesselDevice/detail/SecretServiceTypes.h"

#include <QtCore/qdeadlinetimer.h>
#include <QtCore/qmap.h>
#include <QtCore/qthread.h>
#include <QtDBus/qdbusargument.h>
#include <QtDBus/qdbusconnection.h>
#include <QtDBus/qdbusmessage.h>
#include <QtDBus/qdbusvirtualobject.h>

#include <mutex>

using namespace Qt::StringLiterals;
namespace Names = tessel::detail::SecretServiceNames;
using tessel::detail::SecretAttributes;
using tessel::detail::SecretServiceSecret;

namespace devicetest {

namespace {

// Items get paths directly below this one, which is how a call to an item is recognised.
const QString collectionPath = u"/org/freedesktop/secrets/collection/login"_s;
// The destructor finds the connection by this name. Names are unique within a process, so only one
// fake can be alive at a time.
const QString connectionName = u"devicetest-fake-secret-service"_s;
constexpr int threadStopLimitMs = 5'000;

struct StoredItem
{
    QString path;
    SecretAttributes attributes;
    QByteArray secret;
    QString label;
};

// True when each wanted attribute has the same value in the item. Extra attributes in the item do
// not matter, and an empty search matches every item.
bool matches(const SecretAttributes &attributes, const SecretAttributes &wanted)
{
    for (auto it = wanted.begin(); it != wanted.end(); ++it) {
        if (attributes.value(it.key()) != it.value())
            return false;
    }
    return true;
}

// put() stores items with this set and item() looks for exactly it, so an item created over the
// bus is found by item() only if it carries these three attributes and no others.
SecretAttributes itemAttributes(const QString &service, const QString &account)
{
    return {{u"xdg:schema"_s, u"com.halvo.Tessel.KeychainItem"_s}, {u"service"_s, service}, {u"account"_s, account}};
}

} // namespace

// Held by both the fake and its bus object, so it stays valid until the object has been destroyed
// on the service thread. The mutex covers the fields from hasKeyring to dismissed.
struct FakeSecretService::State
{
    mutable std::mutex mutex;
    bool hasKeyring = true;
    bool locked = false;
    PromptAnswer answer = PromptAnswer::unlock;
    bool frozen = false;
    QList<StoredItem> items;
    // What each open prompt answers when the user goes along: the objects it unlocks, or the keyring
    // it makes.
    QMap<QString, QVariant> prompts;
    // One counter serves sessions, prompts and items, so no path is given out twice: a first
    // session ending in /1 may be followed by a prompt ending in /2.
    int nextPath = 1;
    int shown = 0;
    int dismissed = 0;

    QThread thread;
    Object *object = nullptr;
    QString problem;

    // The caller holds the mutex.
    QString newPath(const QString &parent)
    {
        return parent + u'/' + QString::number(nextPath++);
    }
};

class FakeSecretService::Object : public QDBusVirtualObject
{
public:
    explicit Object(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    // Clients get no description of the interfaces and must know the calls they make.
    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        std::lock_guard lock(m_state->mutex);
        // A frozen service stays silent but still reports the call as handled. Returning false
        // would make QtDBus send an error, and the caller would not experience a service that
        // hangs.
        if (!m_state->frozen)
            answer(message, connection);
        return true;
    }

private:
    // Runs with the mutex held, so a test sees the state before or after a whole call. Paths are
    // tried from the service down to the collection, items, prompts and sessions; an unmatched
    // path gets UnknownObject and an unmatched member UnknownMethod.
    void answer(const QDBusMessage &message, const QDBusConnection &connection)
    {
        const QString path = message.path();
        const QString member = message.member();
        const QList<QVariant> arguments = message.arguments();
        const auto reply = [&](const QList<QVariant> &values) { connection.send(message.createReply(values)); };
        const auto fail = [&](const QString &name) { connection.send(message.createErrorReply(name, u"refused by the fake service"_s)); };

        if (path == Names::servicePath) {
            if (member == u"OpenSession"_s) {
                // Only unencrypted sessions are offered. A missing argument reads as empty text
                // and is refused too.
                if (arguments.value(0).toString() != u"plain"_s)
                    return fail(u"org.freedesktop.DBus.Error.NotSupported"_s);
                reply({QVariant::fromValue(QDBusVariant(QString())), QVariant::fromValue(QDBusObjectPath(m_state->newPath(u"/org/freedesktop/secrets/session"_s)))});
            } else if (member == u"SearchItems"_s) {
                // Maps and structures arrive still marshalled inside a QDBusArgument, so they need
                // qdbus_cast where plain strings can be read directly.
                const auto wanted = qdbus_cast<SecretAttributes>(arguments.value(0));
                QList<QDBusObjectPath> found;
                for (const StoredItem &item : std::as_const(m_state->items)) {
                    if (matches(item.attributes, wanted))
                        found.append(QDBusObjectPath(item.path));
                }
                const QList<QDBusObjectPath> none;
                // The reply is two lists, unlocked items and then locked ones. There is one
                // keyring, so everything found goes into one list and the other stays empty.
                reply({QVariant::fromValue(m_state->locked ? none : found), QVariant::fromValue(m_state->locked ? found : none)});
            } else if (member == u"Unlock"_s) {
                const auto objects = qdbus_cast<QList<QDBusObjectPath>>(arguments.value(0));
                // With nothing to unlock, the objects come straight back and the "none" path says
                // that no prompt is needed.
                if (!m_state->locked)
                    return reply({QVariant::fromValue(objects), QVariant::fromValue(QDBusObjectPath(Names::none))});
                const QString prompt = m_state->newPath(u"/org/freedesktop/secrets/prompt"_s);
                // Kept so that Completed can later name the objects this prompt unlocked.
                m_state->prompts.insert(prompt, QVariant::fromValue(objects));
                reply({QVariant::fromValue(QList<QDBusObjectPath>()), QVariant::fromValue(QDBusObjectPath(prompt))});
            } else if (member == u"ReadAlias"_s) {
                const bool found = m_state->hasKeyring && arguments.value(0).toString() == u"default"_s;
                reply({QVariant::fromValue(QDBusObjectPath(found ? collectionPath : QString(Names::none)))});
            } else if (member == u"CreateCollection"_s) {
                // The new keyring's password is asked for first.
                const QString prompt = m_state->newPath(u"/org/freedesktop/secrets/prompt"_s);
                // The keyring does not exist yet; hasKeyring is set only when the prompt is
                // answered with unlock.
                m_state->prompts.insert(prompt, QVariant::fromValue(QDBusObjectPath(collectionPath)));
                reply({QVariant::fromValue(QDBusObjectPath(Names::none)), QVariant::fromValue(QDBusObjectPath(prompt))});
            } else {
                fail(u"org.freedesktop.DBus.Error.UnknownMethod"_s);
            }
        } else if (path == collectionPath) {
            // Without a keyring its path does not exist, so even asking for Locked fails.
            if (!m_state->hasKeyring)
                return fail(QString(Names::noSuchObjectError));
            if (member == u"Get"_s && arguments.value(1).toString() == u"Locked"_s) {
                reply({QVariant::fromValue(QDBusVariant(m_state->locked))});
            } else if (member == u"CreateItem"_s) {
                if (m_state->locked)
                    return fail(QString(Names::isLockedError));
                const QVariantMap properties = qdbus_cast<QVariantMap>(arguments.value(0));
                const auto attributes = qdbus_cast<SecretAttributes>(properties.value(QString(Names::itemAttributes)));
                const auto secret = qdbus_cast<SecretServiceSecret>(arguments.value(1));
                // An item with exactly the same attributes is overwritten and keeps its path;
                // otherwise a new one is added.
                StoredItem *item = find(attributes);
                if (!item) {
                    m_state->items.append({m_state->newPath(collectionPath), attributes, {}, {}});
                    // Taken after the append, which may move the list's elements. Nothing below
                    // changes the list while the pointer is in use.
                    item = &m_state->items.last();
                }
                item->secret = secret.value;
                item->label = properties.value(QString(Names::itemLabel)).toString();
                reply({QVariant::fromValue(QDBusObjectPath(item->path)), QVariant::fromValue(QDBusObjectPath(Names::none))});
            } else {
                fail(u"org.freedesktop.DBus.Error.UnknownMethod"_s);
            }
        } else if (path.startsWith(collectionPath + u'/')) {
            const auto item = std::find_if(m_state->items.begin(), m_state->items.end(), [&](const StoredItem &stored) { return stored.path == path; });
            if (item == m_state->items.end())
                return fail(QString(Names::noSuchObjectError));
            // Checked after the path, so an unknown item reports "no such object" even while the
            // keyring is locked.
            if (m_state->locked)
                return fail(QString(Names::isLockedError));
            if (member == u"GetSecret"_s) {
                // The caller's own session path is sent back with the secret.
                const SecretServiceSecret secret{qdbus_cast<QDBusObjectPath>(arguments.value(0)), {}, item->secret, u"text/plain"_s};
                reply({QVariant::fromValue(secret)});
            } else if (member == u"SetSecret"_s) {
                item->secret = qdbus_cast<SecretServiceSecret>(arguments.value(0)).value;
                reply({});
            } else if (member == u"Delete"_s) {
                // Ends the iterator's validity, so the reply must not use the item.
                m_state->items.erase(item);
                reply({QVariant::fromValue(QDBusObjectPath(Names::none))});
            } else {
                fail(u"org.freedesktop.DBus.Error.UnknownMethod"_s);
            }
        } else if (m_state->prompts.contains(path)) {
            if (member == u"Prompt"_s) {
                // Counted whatever the answer will be.
                ++m_state->shown;
                // The reply goes out before the signal, so the caller learns that the prompt was
                // opened before hearing that it is over.
                reply({});
                if (m_state->answer == PromptAnswer::unlock) {
                    // Both flags are set for either kind of prompt, so unlocking and creating a
                    // keyring share this step. An answer that is neither unlock nor cancel sends
                    // no signal and leaves the prompt open until it is dismissed.
                    m_state->hasKeyring = true;
                    m_state->locked = false;
                    // value() returns a copy, which stays valid when complete() removes the entry
                    // from the map.
                    complete(connection, path, false, m_state->prompts.value(path));
                } else if (m_state->answer == PromptAnswer::cancel) {
                    complete(connection, path, true, QString());
                }
            } else if (member == u"Dismiss"_s) {
                ++m_state->dismissed;
                reply({});
                complete(connection, path, true, QString());
            } else {
                fail(u"org.freedesktop.DBus.Error.UnknownMethod"_s);
            }
        } else if (path.startsWith(u"/org/freedesktop/secrets/session/"_s) && member == u"Close"_s) {
            // Nothing is remembered about sessions, so closing one has no effect on the state.
            reply({});
        } else {
            fail(u"org.freedesktop.DBus.Error.UnknownObject"_s);
        }
    }
    // The caller holds the mutex, and the pointer is good only until the list changes. Unlike
    // matches(), this compares the full attribute sets.
    StoredItem *find(const SecretAttributes &attributes)
    {
        for (StoredItem &item : m_state->items) {
            if (item.attributes == attributes)
                return &item;
        }
        return nullptr;
    }

    void complete(const QDBusConnection &connection, const QString &prompt, bool dismissed, const QVariant &result)
    {
        // A prompt completes once; a later call to its path gets UnknownObject.
        m_state->prompts.remove(prompt);
        QDBusMessage signal = QDBusMessage::createSignal(prompt, Names::promptInterface, u"Completed"_s);
        // The result is wrapped because the signal declares it as a variant; unwrapped, it would
        // go out with its own type and the signature would differ.
        signal.setArguments({dismissed, QVariant::fromValue(QDBusVariant(result))});
        connection.send(signal);
    }

    std::shared_ptr<State> m_state;
};

FakeSecretService::FakeSecretService(const PrivateSessionBus &bus)
    : m_state(std::make_shared<State>())
{
    tessel::detail::registerSecretServiceTypes();
    // Without a bus no thread or object is made. The object stays null, which tells the destructor
    // that there is nothing to take down.
    if (bus.address().isEmpty()) {
        m_state->problem = bus.problem();
        return;
    }
    m_state->thread.setObjectName(u"fake-secret-service"_s);
    m_state->thread.start();
    m_state->object = new Object(m_state);

    QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), connectionName);
    // Registered before it moves: the registration gives the object a child of its own, which can
    // be parented only on the object's thread and would otherwise leak.
    if (!connection.registerVirtualObject(Names::servicePath, m_state->object, QDBusConnection::SubPath)
        || !connection.registerService(Names::service))
        m_state->problem = u"the fake Secret Service could not go on the bus: "_s + connection.lastError().message();
    // From here on calls are handled by the service thread's event loop, so a test may block its
    // own thread while waiting for an answer.
    m_state->object->moveToThread(&m_state->thread);
}

FakeSecretService::~FakeSecretService()
{
    if (!m_state->object)
        return;
    // Off the bus first, so that nothing more is posted to the object; then it goes on its own thread
    // while the connection is still up. A call posted to it and not yet delivered answers with an
    // error as its event is destroyed: from the test's thread, or after the disconnect, that raced
    // QtDBus's own thread and crashed now and then.
    QDBusConnection(connectionName).unregisterObject(Names::servicePath, QDBusConnection::UnregisterTree);
    m_state->object->deleteLater();
    m_state->object = nullptr;
    // The deletion was posted before this, and a thread handles its deferred deletions before it
    // finishes, so the object is gone once wait() returns.
    m_state->thread.quit();
    // The QThread belongs to State, and destroying one that still runs would abort without a clear
    // reason; this names the cause.
    if (!m_state->thread.wait(QDeadlineTimer(threadStopLimitMs)))
        qFatal("the fake Secret Service's thread did not end within %d ms", threadStopLimitMs);
    QDBusConnection::disconnectFromBus(connectionName);
}

QString FakeSecretService::problem() const
{
    // Needs no lock: the text is written only in the constructor.
    return m_state->problem;
}

// Also drops the items. Open prompts and the locked flag stay as they were.
void FakeSecretService::removeKeyring()
{
    std::lock_guard lock(m_state->mutex);
    m_state->hasKeyring = false;
    m_state->items.clear();
}

void FakeSecretService::setLocked(bool locked)
{
    std::lock_guard lock(m_state->mutex);
    m_state->locked = locked;
}

void FakeSecretService::setPromptAnswer(PromptAnswer answer)
{
    std::lock_guard lock(m_state->mutex);
    m_state->answer = answer;
}

// Calls that arrive while frozen are dropped, not queued, so thawing does not answer them later.
void FakeSecretService::setFrozen(bool frozen)
{
    std::lock_guard lock(m_state->mutex);
    m_state->frozen = frozen;
}

void FakeSecretService::put(const QString &service, const QString &account, Item item)
{
    std::lock_guard lock(m_state->mutex);
    // Adds without looking for an existing item. After two calls with the same service and
    // account, item() returns the first. The locked flag is not consulted, so tests can fill a
    // locked keyring.
    m_state->items.append({m_state->newPath(collectionPath), itemAttributes(service, account), item.secret, item.label});
}

// Reads the state directly, so it works while the keyring is locked or the service is frozen, and
// opens no prompt.
std::optional<FakeSecretService::Item> FakeSecretService::item(const QString &service, const QString &account) const
{
    std::lock_guard lock(m_state->mutex);
    for (const StoredItem &stored : std::as_const(m_state->items)) {
        if (stored.attributes == itemAttributes(service, account))
            return Item{stored.secret, stored.label};
    }
    return std::nullopt;
}

// Counts Prompt calls. An Unlock that only hands out a prompt path does not count.
int FakeSecretService::promptsShown() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->shown;
}

// Counts Dismiss calls from the client; a prompt cancelled through setPromptAnswer() is not
// included.
int FakeSecretService::promptsDismissed() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->dismissed;
}

} // namespace devicetest
