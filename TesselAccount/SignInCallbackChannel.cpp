/*
 * Carries one address from a second process to the running one over a local socket. The receiver
 * calls listen(); each connection then goes through accept() and read(), and a complete line
 * leaves as received(). The sender calls handOver(), which blocks while it writes the address with
 * a line feed and waits for the receiver to close. Both sides check the folder first, but only the
 * receiver's call creates it.
 */
#include "TesselAccount/SignInCallbackChannel.h"

#include "TesselAccount/AccountLog.h"

#include "TesselCore/TesselLogger.h"

#include "Platform/AppPaths.h"
#include "Platform/BuildInfo.h"

#include <QtCore/qfile.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtimer.h>
#include <QtNetwork/qlocalserver.h>
#include <QtNetwork/qlocalsocket.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tessel {

namespace {

// A peer that connects and then says nothing is dropped after this long.
constexpr auto peerLimit = 5s;

} // namespace

QString SignInCallbackChannel::defaultFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    return runtime + u'/' + platform::BuildInfo::bundleIdentifier();
}

QString SignInCallbackChannel::socketPath(const QString &folder)
{
    return folder + u"/sign-in-callback"_s;
}

bool SignInCallbackChannel::isPrivateFolder(const QString &folder, bool create)
{
    if (folder.isEmpty() || (create && !platform::AppPaths::makePrivatePath(folder)))
        return false;
    struct stat info {};
    // lstat does not follow links, so a symbolic link to a folder fails the directory test below.
    // Group and other bits must all be clear: 0700 passes, 0750 leaves 050 and fails.
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 0077) == 0;
}

SignInCallbackChannel::SignInCallbackChannel(QObject *parent) : QObject(parent), m_server(new QLocalServer(this))
{
    connect(m_server, &QLocalServer::newConnection, this, &SignInCallbackChannel::accept);
}

SignInCallbackChannel::~SignInCallbackChannel() = default;

bool SignInCallbackChannel::isListening() const
{
    return m_server->isListening();
}

bool SignInCallbackChannel::listen(const QString &folder)
{
    if (!isPrivateFolder(folder, true)) {
        accountLogger().warning(u"No private folder for the sign-in callback; the browser sign-in cannot return"_s);
        return false;
    }
    const QString path = socketPath(folder);
    if (m_server->listen(path))
        return true;
    // A socket nobody answers on was left by an instance that ended.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(500)) {
        accountLogger().warning(u"Another instance receives the sign-in callback"_s);
        return false;
    }
    // Only after the probe got no answer: removing the socket file earlier would cut off a running
    // instance.
    QLocalServer::removeServer(path);
    if (m_server->listen(path))
        return true;
    accountLogger().warning(u"The sign-in callback cannot be received; the browser sign-in cannot return"_s);
    return false;
}

void SignInCallbackChannel::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Counts from the connection, not from the last byte. With the socket as context, the
        // timer does nothing once the socket is deleted.
        QTimer::singleShot(peerLimit, socket, &QLocalSocket::abort);
        // Data may have arrived before readyRead was connected, so look once right away.
        read(socket);
    }
}

void SignInCallbackChannel::read(QLocalSocket *socket)
{
    // One address per connection, ended by a line feed.
    if (!socket->canReadLine()) {
        // Exactly 8192 bytes may still be waiting for their line feed; one more without it can no
        // longer be a valid address.
        if (socket->bytesAvailable() > maximumAddressBytes)
            socket->abort();
        return;
    }
    // Room for one byte beyond the longest valid line: 8192 bytes plus line feed make 8193 and
    // pass, while 8193 plus line feed make 8194 and are dropped below.
    const QByteArray line = socket->readLine(maximumAddressBytes + 2);
    socket->disconnectFromServer();
    if (!line.endsWith('\n') || line.size() > maximumAddressBytes + 1)
        return;
    Q_EMIT received(QString::fromUtf8(line.chopped(1)));
}

bool SignInCallbackChannel::handOver(const QString &address, const QString &folder, std::chrono::milliseconds limit)
{
    const QByteArray bytes = address.toUtf8();
    // A line feed inside the address would end it early at the receiver. The limit counts UTF-8
    // bytes, not characters.
    if (bytes.size() > maximumAddressBytes || bytes.contains('\n') || !isPrivateFolder(folder, false))
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath(folder));
    if (!socket.waitForConnected(int(limit.count())))
        return false;
    if (socket.write(bytes + '\n') != bytes.size() + 1)
        return false;
    socket.flush();
    // The receiver closes once it has read the address.
    return socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(int(limit.count()));
}

} // namespace tessel

#include "moc_SignInCallbackChannel.cpp"
