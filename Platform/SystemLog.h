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

    // Whether the process's log mask lets this type through. The mask is read once and then kept,
    // since reading it takes syslog's lock on every line; change it through setMask().
    bool isEnabled(Type type) const;
    // Sets the process's log mask (setlogmask(3)) and returns the previous one.
    static int setMask(int mask);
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
