/*
 * Runs gnome-keyring-daemon as a child process on the bus it is given, steers it over D-Bus and
 * queries it with secret-tool. The constructor does all the setup and leaves a reason in m_problem
 * where it fails, so problem() has to be empty before lock(), unlock() or secretTool() mean
 * anything. lock() and unlock() find the constructor's D-Bus connection again by its name, while
 * secretTool() starts a separate process that is given only the bus address.
 */
#include "GnomeKeyring.h"

#include "TesselDevice/detail/SecretServiceTypes.h"

#include <QtCore/qdeadlinetimer.h>
#include <QtCore/qdir.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qthread.h>
#include <QtDBus/qdbusargument.h>
#include <QtDBus/qdbusconnection.h>
#include <QtDBus/qdbusmessage.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace Names = tessel::detail::SecretServiceNames;

namespace devicetest {

namespace {

// Used twice with the same bytes: the daemon makes the login keyring with it at the start, and
// unlock() sends it again later.
const QByteArray keyringPassword = "throwaway-test-password"_ba;
const QString loginKeyring = u"/org/freedesktop/secrets/collection/login"_s;
constexpr int daemonStartLimitMs = 15'000;
constexpr int processLimitMs = 10'000;

// Builds the message without sending it. unlock() passes another interface, which the daemon
// offers on the same service and path.
QDBusMessage serviceCall(const QString &method, const QList<QVariant> &arguments,
                         QLatin1String interface = Names::serviceInterface)
{
    QDBusMessage message = QDBusMessage::createMethodCall(Names::service, Names::servicePath, interface, method);
    message.setArguments(arguments);
    return message;
}

} // namespace

GnomeKeyring::GnomeKeyring(const PrivateSessionBus &bus)
    : m_busAddress(bus.address())
    , m_connectionName(u"devicetest-gnome-keyring"_s)
{
    // The secret structure that unlock() sends can be marshalled only after its type is registered
    // with QtDBus.
    tessel::detail::registerSecretServiceTypes();
    const QString program = QStandardPaths::findExecutable(u"gnome-keyring-daemon"_s);
    if (program.isEmpty() || QStandardPaths::findExecutable(u"secret-tool"_s).isEmpty()) {
        m_problem = u"gnome-keyring or secret-tool is not installed (scripts/install-dependencies.sh --tests installs them)"_s;
        return;
    }

    // Its own runtime, data and home folders: its sockets and keyring files stay in the test's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each variable gets a folder named after itself in lower case, HOME being "home" under
    // m_folder. Only the owner may enter, as a runtime folder requires.
    for (const char *name : {"XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"}) {
        const QString folder = m_folder.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QString::fromLatin1(name), folder);
    }
    // Without a display no prompt can appear, and without the other two the daemon sees nothing of
    // a keyring or agent already running in the session.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "GNOME_KEYRING_CONTROL", "SSH_AUTH_SOCK"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_busAddress);

    m_daemon.setProgram(program);
    // In the foreground the daemon stays the child that m_daemon watches, so its state can be
    // polled below and the destructor can stop it.
    m_daemon.setArguments({u"--foreground"_s, u"--unlock"_s, u"--components=secrets"_s});
    m_daemon.setProcessEnvironment(environment);
    m_daemon.start();
    if (!m_daemon.waitForStarted(processLimitMs)) {
        m_problem = u"gnome-keyring-daemon did not start: "_s + m_daemon.errorString();
        return;
    }
    // --unlock reads the password of the login keyring, and makes that keyring, from its input.
    m_daemon.write(keyringPassword);
    // The end of the input is what ends the password; with the channel left open the daemon would
    // go on reading.
    m_daemon.closeWriteChannel();

    QDBusConnection connection = QDBusConnection::connectToBus(m_busAddress, m_connectionName);
    const QDeadlineTimer deadline(daemonStartLimitMs);
    // The daemon needs time to join the bus and make its keyring, so ask until "default" leads to
    // the login keyring. A daemon that exits ends the wait early.
    while (!deadline.hasExpired() && m_daemon.state() == QProcess::Running) {
        const QDBusMessage reply = connection.call(serviceCall(u"ReadAlias"_s, {u"default"_s}), QDBus::Block, 1'000);
        // A reply without arguments casts to an empty path, which doesn't match, and the loop goes
        // on.
        if (reply.type() == QDBusMessage::ReplyMessage && qdbus_cast<QDBusObjectPath>(reply.arguments().value(0)).path() == loginKeyring)
            return;
        // This is the pause between two tries, and it also lets QProcess notice an exit: with no
        // event loop running here, state() would otherwise stay at Running.
        m_daemon.waitForFinished(20);
    }
    m_problem = u"gnome-keyring-daemon did not offer its login keyring: "_s + QString::fromUtf8(m_daemon.readAllStandardError());
}

// The daemon is stopped in the body, before the members go, so m_folder is not removed while the
// daemon still uses it.
GnomeKeyring::~GnomeKeyring()
{
    QDBusConnection::disconnectFromBus(m_connectionName);
    stopDaemon(m_daemon);
}

// ASSERT_EQ needs a function returning void and leaves only this one: the test that called it runs
// on after a failure.
void GnomeKeyring::lock() const
{
    const QDBusMessage reply = QDBusConnection(m_connectionName).call(
        serviceCall(u"Lock"_s, {QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(loginKeyring)})}));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << qPrintable(reply.errorMessage());
}

void GnomeKeyring::unlock() const
{
    QDBusConnection connection(m_connectionName);
    // A plain session needs no key exchange, so its input is an empty string. The reply holds the
    // output first and the session's path second, hence value(1) below.
    const QDBusMessage session = connection.call(serviceCall(u"OpenSession"_s, {u"plain"_s, QVariant::fromValue(QDBusVariant(QString()))}));
    ASSERT_EQ(session.type(), QDBusMessage::ReplyMessage) << qPrintable(session.errorMessage());
    // The empty second field is the cipher's parameter, which a plain session doesn't have.
    const tessel::detail::SecretServiceSecret password{qdbus_cast<QDBusObjectPath>(session.arguments().value(1)), {}, keyringPassword, u"text/plain"_s};
    // gnome-keyring's own way in without a prompt, the one its login module takes.
    const QDBusMessage reply = connection.call(
        serviceCall(u"UnlockWithMasterPassword"_s, {QVariant::fromValue(QDBusObjectPath(loginKeyring)), QVariant::fromValue(password)},
                    QLatin1String("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface")));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << qPrintable(reply.errorMessage());
}

// Blocks until the tool ends. The exit code is not looked at, so a search that finds nothing shows
// as empty text.
QString GnomeKeyring::secretTool(const QStringList &arguments) const
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_busAddress);
    tool.setProcessEnvironment(environment);
    // It prints the attributes of what it finds on its error output.
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStandardPaths::findExecutable(u"secret-tool"_s), arguments);
    if (!tool.waitForFinished(processLimitMs)) {
        ADD_FAILURE() << "secret-tool did not finish";
        return {};
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

} // namespace devicetest
