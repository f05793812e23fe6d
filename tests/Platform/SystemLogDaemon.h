#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qstring.h>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace systemlogtest {

// A stand-in for the log daemon: a datagram socket bound at a path, read only when asked.
class LogDaemon
{
public:
    explicit LogDaemon(const QByteArray &path)
        : m_fd(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
        ::unlink(path.constData());
        EXPECT_EQ(::bind(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0) << path.constData();
    }
    ~LogDaemon() { ::close(m_fd); }
    LogDaemon(const LogDaemon &) = delete;
    LogDaemon &operator=(const LogDaemon &) = delete;

    // Every datagram that has arrived since the last call, oldest first.
    QList<QByteArray> received() const
    {
        QList<QByteArray> messages;
        char buffer[65536];
        while (true) {
            const ssize_t size = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (size < 0)
                return messages;
            messages.append(QByteArray(buffer, size));
        }
    }

private:
    int m_fd;
};

// What follows the "<PRI>Mmm dd hh:mm:ss program[pid]: " header, or a note when the header is
// malformed or carries another priority.
inline QByteArray bodyOf(const QByteArray &datagram, int priority)
{
    using namespace Qt::StringLiterals;
    static const QRegularExpression header(u"^<(\\d+)>[A-Z][a-z]{2} [ \\d]\\d \\d\\d:\\d\\d:\\d\\d [^ \\[]+\\[\\d+\\]: "_s);
    const auto match = header.match(QString::fromUtf8(datagram));
    if (!match.hasMatch() || match.captured(1).toInt() != priority)
        return "<not at priority " + QByteArray::number(priority) + ": " + datagram + '>';
    return datagram.mid(match.captured(0).toUtf8().size());
}

} // namespace systemlogtest
