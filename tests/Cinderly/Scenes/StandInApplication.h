#pragma once

#include "Cinderly/Scenes/IntentsBus.h"

#include <QtDBus/qdbusconnection.h>
#include <QtDBus/qdbusmessage.h>
#include <QtDBus/qdbusvirtualobject.h>

namespace cinderly {

// The application's side of the bus, as far as these tests need it: answers every intent with a
// fixed answer and keeps what it was asked.
class StandInApplication : public QDBusVirtualObject
{
public:
    bool servesIntents = true;
    IntentAnswer answer = IntentAnswer::answer(QString());
    QList<Intent> asked;

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (!servesIntents || message.interface() != intentsBus::interfaceName())
            return false;
        const std::optional<Intent> intent = intentsBus::intentOfCall(message);
        if (!intent)
            return false;
        asked.append(*intent);
        connection.send(intentsBus::replyMessage(message, answer));
        return true;
    }

    QString introspect(const QString &) const override { return servesIntents ? intentsBus::introspection() : QString(); }
};

} // namespace cinderly
