/*
 * Carries blocking D-Bus calls to the Secret Service and turns error names into KeychainStatus
 * codes thrown as SecretServiceFailure. call() waits for a reply and checks its signature, send()
 * does not wait, and prompt() builds on both: it subscribes to the prompt's signal, shows the
 * prompt through call() and waits on a future for the user's answer. The m_unanswered flag links
 * separate calls, shortening the wait after one that timed out.
 */
#include "TesselDevice/detail/SecretServiceBus.h"

#include "TesselDevice/KeychainCalls.h"
#include "TesselDevice/detail/SecretServicePrompt.h"
#include "TesselDevice/detail/SecretServiceTypes.h"

#include <QtCore/qscopeguard.h>
#include <QtCore/quuid.h>
#include <QtDBus/qdbusargument.h>
#include <QtDBus/qdbusconnection.h>
#include <QtDBus/qdbusmessage.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace tessel::detail {

namespace {

namespace Names = SecretServiceNames;

// Callers branch on the resulting status, so the grouping matters: KeychainItem treats
// itemNotFound as absence, which suits an object that vanished between the search and its use.
// Names in none of the groups become internalComponent.
qint32 statusOfError(const QString &name)
{
    static const QString notAvailable[] = {
        u"org.freedesktop.DBus.Error.ServiceUnknown"_s,
        u"org.freedesktop.DBus.Error.NameHasNoOwner"_s,
        u"org.freedesktop.DBus.Error.Disconnected"_s,
        u"org.freedesktop.DBus.Error.NoServer"_s,
    };
    static const QString noAnswer[] = {
        u"org.freedesktop.DBus.Error.NoReply"_s,
        u"org.freedesktop.DBus.Error.Timeout"_s,
        u"org.freedesktop.DBus.Error.TimedOut"_s,
    };
    static const QString denied[] = {
        u"org.freedesktop.DBus.Error.AccessDenied"_s,
        QString(Names::isLockedError),
    };
    static const QString gone[] = {
        QString(Names::noSuchObjectError),
        u"org.freedesktop.DBus.Error.UnknownObject"_s,
    };
    const auto among = [&name](const auto &names) { return std::find(std::begin(names), std::end(names), name) != std::end(names); };
    // A service that cannot be started is as absent as one that is not installed.
    if (among(notAvailable) || name.startsWith(u"org.freedesktop.DBus.Error.Spawn."_s))
        return KeychainStatus::notAvailable;
    if (among(noAnswer))
        return KeychainStatus::noAnswer;
    if (among(denied))
        return KeychainStatus::authFailed;
    if (among(gone))
        return KeychainStatus::itemNotFound;
    return KeychainStatus::internalComponent;
}

// Qt takes the timeout as an int and reads -1 as its own default, so the limit is kept between 1
// and the largest int. A limit of 0 becomes 1 ms, and 25 days (2,160,000,000 ms) is cut to
// 2,147,483,647.
int timeoutMs(std::chrono::milliseconds limit)
{
    return int(std::clamp<std::chrono::milliseconds::rep>(limit.count(), 1, std::numeric_limits<int>::max()));
}

} // namespace

SecretServiceBus::SecretServiceBus(SecretServiceOptions options)
    : m_options(std::move(options))
{
    registerSecretServiceTypes();
    // The session bus connection is shared with the rest of the process, so it is only borrowed by
    // name. A custom address gets a connection under a unique name, which the destructor closes.
    if (m_options.busAddress.isEmpty()) {
        m_connectionName = QDBusConnection::sessionBus().name();
    } else {
        m_connectionName = u"com.halvo.tessel.secret-service-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QDBusConnection::connectToBus(m_options.busAddress, m_connectionName);
    }
}

SecretServiceBus::~SecretServiceBus()
{
    if (!m_options.busAddress.isEmpty())
        QDBusConnection::disconnectFromBus(m_connectionName);
}

QList<QVariant> SecretServiceBus::call(const QString &path, QLatin1String interface, const QString &method,
                                       const QList<QVariant> &arguments, QLatin1String replySignature)
{
    QDBusConnection connection(m_connectionName);
    if (!connection.isConnected())
        throw SecretServiceFailure(KeychainStatus::notAvailable, u"org.freedesktop.DBus.Error.NoServer"_s);

    QDBusMessage message = QDBusMessage::createMethodCall(Names::service, path, interface, method);
    message.setArguments(arguments);
    // With the default options a first unanswered call waits 10 seconds and the following ones 2
    // seconds each, until one is answered.
    const auto limit = m_unanswered.load() ? m_options.recheckLimit : m_options.callLimit;
    const QDBusMessage reply = connection.call(message, QDBus::Block, timeoutMs(limit));

    if (reply.type() != QDBusMessage::ReplyMessage) {
        const qint32 status = statusOfError(reply.errorName());
        // An error reply is still an answer: a denied call clears the flag and restores the full
        // limit.
        m_unanswered.store(status == KeychainStatus::noAnswer);
        throw SecretServiceFailure(status, reply.errorName());
    }
    m_unanswered.store(false);
    // Callers index into the returned arguments without checking the count, so a reply of another
    // shape has to stop here.
    if (reply.signature() != replySignature)
        throw SecretServiceFailure(KeychainStatus::internalComponent, u"org.freedesktop.DBus.Error.InvalidSignature"_s);
    return reply.arguments();
}

void SecretServiceBus::send(const QString &path, QLatin1String interface, const QString &method, const QList<QVariant> &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(Names::service, path, interface, method);
    message.setArguments(arguments);
    QDBusConnection(m_connectionName).send(message);
}

QVariant SecretServiceBus::prompt(const QDBusObjectPath &prompt)
{
    PromptAnswer *const answer = PromptAnswer::make();
    if (!answer)
        throw SecretServiceFailure(KeychainStatus::notAvailable, u"org.freedesktop.DBus.Error.Disconnected"_s);
    std::future<PromptAnswer::Result> result = answer->result();

    // Listen before the prompt shows, so no answer is missed. Qt DBus names a slot only by its
    // signature text.
    QDBusConnection connection(m_connectionName);
    const auto listen = [&](bool on) {
        const QString service = Names::service;
        const QString interface = Names::promptInterface;
        const QString signal = u"Completed"_s;
        const char *slot = SLOT(completed(bool,QDBusVariant));
        return on ? connection.connect(service, prompt.path(), interface, signal, answer, slot)
                  : connection.disconnect(service, prompt.path(), interface, signal, answer, slot);
    };
    const bool listening = listen(true);
    // Runs on every way out, including the throws below. The answer object is released with
    // deleteLater() rather than deleted directly, since a signal may still be on its way to it.
    const auto stopListening = qScopeGuard([&] {
        if (listening)
            listen(false);
        answer->deleteLater();
    });
    if (!listening)
        throw SecretServiceFailure(KeychainStatus::internalComponent, u"org.freedesktop.DBus.Error.MatchRuleInvalid"_s);

    // No window of ours to attach the prompt to.
    call(prompt.path(), Names::promptInterface, u"Prompt"_s, {QString()}, QLatin1String(""));
    // The Prompt call above returns under the ordinary call limit; the user's answer has its own,
    // longer one. When that runs out the prompt is asked to close without waiting for a reply, as
    // the call has already failed.
    if (result.wait_for(m_options.promptLimit) != std::future_status::ready) {
        send(prompt.path(), Names::promptInterface, u"Dismiss"_s, {});
        throw SecretServiceFailure(KeychainStatus::noAnswer, u"org.freedesktop.DBus.Error.NoReply"_s);
    }
    PromptAnswer::Result answered = result.get();
    // A dismissed prompt carries no usable value, so it becomes userCanceled instead of an empty
    // result.
    if (answered.dismissed)
        throw SecretServiceFailure(KeychainStatus::userCanceled, QString());
    return answered.value;
}

QDBusObjectPath objectPath(const QVariant &argument)
{
    const auto path = qdbus_cast<QDBusObjectPath>(argument);
    // An argument that holds no object path casts to an empty one. Mapping it to the service's
    // "none" path lets callers test for a single value.
    return path.path().isEmpty() ? QDBusObjectPath(SecretServiceNames::none) : path;
}

QList<QDBusObjectPath> objectPaths(const QVariant &argument)
{
    return qdbus_cast<QList<QDBusObjectPath>>(argument);
}

} // namespace tessel::detail
