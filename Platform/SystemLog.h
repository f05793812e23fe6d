#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qbytearrayview.h>
#include <QtCore/qstring.h>

#include <chrono>
#include <memory>

namespace platform {

class SystemLogSender;

// One handle on the system log (syslog) for a subsystem and category, the way the unified log of
// macOS is addressed. A write only hands the message to the process's sender thread, so the caller
// never waits on the log daemon.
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
    // Hands one message, already in UTF-8, to the sender.
    void write(Type type, QByteArrayView utf8Message) const;

    // The syslog priority a type is written at.
    static int priority(Type type);

    // The sender every SystemLog of the process hands its messages to: the system's socket, unless
    // a test or a benchmark points the process at a sender of its own (null goes back).
    static SystemLogSender &sender();
    static void setSenderForTesting(SystemLogSender *sender);

private:
    // "[subsystem category] ", put before every message.
    QByteArray m_prefix;
};

// The one thread that talks to the system log socket. Messages wait in a queue bounded by bytes;
// one that does not fit is given up and counted, and the count goes to the log as a message of its
// own once the socket takes messages again. When the socket cannot be reached, messages are given
// up (and counted) at once, without a system call, and connecting is tried again only after
// `retryInterval`.
class SystemLogSender
{
public:
    struct Options
    {
        QByteArray socketPath = "/dev/log";
        // Bytes of waiting messages, each counted as its text plus messageOverhead.
        qsizetype queueByteLimit = 1024 * 1024;
        std::chrono::milliseconds retryInterval = std::chrono::seconds(5);
    };

    static constexpr qsizetype messageOverhead = 64;

    explicit SystemLogSender(Options options);
    // Sends what waits, then stops the thread.
    ~SystemLogSender();
    SystemLogSender(const SystemLogSender &) = delete;
    SystemLogSender &operator=(const SystemLogSender &) = delete;

    // The process's sender, made on first use and kept until exit, where what waits is sent.
    static SystemLogSender &shared();

    // Any thread; never waits on the socket. False when the message was given up.
    bool send(int priority, QByteArrayView prefix, QByteArrayView message);

    // Messages given up since the sender was made: the queue was full, or the socket could not be
    // reached or refused them.
    qint64 droppedMessages() const;

    // Waits until every message handed over so far has been sent or given up, or the limit ran
    // out; true when everything was handled. Not while held.
    bool flush(std::chrono::milliseconds limit = std::chrono::minutes(1));
    // Keeps the thread from taking messages off the queue, so a test can fill it.
    void holdForTesting(bool held);

private:
    class Worker;
    std::unique_ptr<Worker> m_worker;
};

} // namespace platform
