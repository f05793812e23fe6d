#pragma once

#include <QtCore/qmetaobject.h>
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

namespace taskstest {

// An object whose signals tests await, and which tells whether anyone still listens.
class Emitter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool isListenedTo() const
    {
        return isSignalConnected(QMetaMethod::fromSignal(&Emitter::ping)) || isSignalConnected(QMetaMethod::fromSignal(&Emitter::number))
            || isSignalConnected(QMetaMethod::fromSignal(&Emitter::pair));
    }

Q_SIGNALS:
    void ping();
    void number(int value);
    void pair(int code, const QString &text);
};

} // namespace taskstest
