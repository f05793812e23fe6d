#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

#include <chrono>

class QLocalServer;
class QLocalSocket;

namespace tessel {

// How the callback address of the browser sign-in reaches the running application. The browser
// opens the address with the application's scheme, the desktop starts a second process of the
// application with it, and that process hands it over through a local socket in a folder only this
// user can enter, then exits. The running application listens there; what it receives goes to the
// waiting sign-in, which alone decides whether the address is good.
class SignInCallbackChannel final : public QObject
{
    Q_OBJECT

public:
    // The longest address accepted.
    static constexpr qsizetype maximumAddressBytes = 8192;

    // "<runtime folder>/<bundle id>"; empty when the user has no runtime folder.
    static QString defaultFolder();
    // The socket's path in the folder.
    static QString socketPath(const QString &folder);
    // Makes the folder when missing (mode 0700) and checks that it is a real folder of this user
    // that nobody else can enter.
    static bool isPrivateFolder(const QString &folder, bool create);

    explicit SignInCallbackChannel(QObject *parent = nullptr);
    ~SignInCallbackChannel() override;

    // Listens in the folder; false when the folder is not private or another instance listens.
    // A socket left behind by an instance that ended is replaced.
    bool listen(const QString &folder);
    bool isListening() const;

    // The second process's side: hands the address to the instance listening in the folder and
    // waits until it has taken it. False when the folder is not private, nobody listens, or the
    // address is too long.
    static bool handOver(const QString &address, const QString &folder,
                         std::chrono::milliseconds limit = std::chrono::seconds(5));

Q_SIGNALS:
    void received(const QString &address);

private:
    void accept();
    void read(QLocalSocket *socket);

    QLocalServer *m_server;
};

} // namespace tessel
