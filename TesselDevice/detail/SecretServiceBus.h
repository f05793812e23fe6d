#pragma once

#include "TesselDevice/KeychainFailure.h"
#include "TesselDevice/SecretServiceOptions.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <QtDBus/qdbusextratypes.h>

#include <atomic>
#include <utility>

namespace tessel::detail {

// A failed call of the Secret Service: the keychain status it stands for and the D-Bus error name,
// for the few places that handle one error of their own.
class SecretServiceFailure : public KeychainFailure
{
public:
    SecretServiceFailure(qint32 status, QString errorName) : KeychainFailure(status), m_errorName(std::move(errorName)) {}

    const QString &errorName() const { return m_errorName; }

private:
    QString m_errorName;
};

// The Secret Service on one bus. Its calls block the calling thread, each for a bounded time, and
// may be made from any thread at once: nothing queues one call behind another.
class SecretServiceBus
{
public:
    explicit SecretServiceBus(SecretServiceOptions options);
    ~SecretServiceBus();

    SecretServiceBus(const SecretServiceBus &) = delete;
    SecretServiceBus &operator=(const SecretServiceBus &) = delete;

    // Calls a method of the service and returns the arguments of its reply, which must have the
    // given D-Bus signature. Throws SecretServiceFailure.
    QList<QVariant> call(const QString &path, QLatin1String interface, const QString &method,
                         const QList<QVariant> &arguments, QLatin1String replySignature);
    // Calls a method without waiting for its reply.
    void send(const QString &path, QLatin1String interface, const QString &method, const QList<QVariant> &arguments);

    // Shows the prompt and waits for the user's answer: returns the prompt's result, or throws
    // userCanceled when it was dismissed and noAnswer when nobody answered in time (the prompt is
    // then dismissed, so it cannot act later on the user's behalf).
    QVariant prompt(const QDBusObjectPath &prompt);

private:
    QString m_connectionName;
    SecretServiceOptions m_options;
    // Set while the service has not answered the last call in time.
    std::atomic<bool> m_unanswered{false};
};

// The object path a reply argument holds, or "/" when it holds none.
QDBusObjectPath objectPath(const QVariant &argument);
QList<QDBusObjectPath> objectPaths(const QVariant &argument);

} // namespace tessel::detail
