#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qbytearrayview.h>
#include <QtCore/qstring.h>

namespace platform {

// One handle on the system log (syslog) for a subsystem and category, the way the unified log of
// macOS is addressed. Writes are cheap and never fail visibly.
class SystemLog
{
public:
    // The four kinds of message the unified log knows.
    enum class Type { debug, info, default_, error };

    SystemLog(const QString &subsystem, const QString &category);

    // Whether the process's log mask lets this type through.
    bool isEnabled(Type type) const;
    // Writes one message, already in UTF-8.
    void write(Type type, QByteArrayView utf8Message) const;

    // The syslog priority a type is written at.
    static int priority(Type type);
    // The text written for a message: the subsystem and category in brackets, then the message.
    QByteArray formatted(QByteArrayView utf8Message) const;

private:
    QByteArray m_prefix;
};

} // namespace platform
