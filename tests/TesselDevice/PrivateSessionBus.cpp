#include "PrivateSessionBus.h"

#include <QtCore/qstandardpaths.h>

using namespace Qt::StringLiterals;

namespace devicetest {

namespace {

constexpr int busStartLimitMs = 10'000;
constexpr int busStopLimitMs = 5'000;

// A session bus without service directories, unless one is given: nothing else is started on demand.
QByteArray busConfiguration(const QString &socketFolder, const QString &serviceFolder)
{
    const QByteArray services = serviceFolder.isEmpty() ? QByteArray()
                                                        : "  <servicedir>"_ba + serviceFolder.toUtf8() + "</servicedir>\n"_ba;
    return R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=)"_ba + socketFolder.toUtf8() + R"(</listen>
)"_ba + services + R"(  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)"_ba;
}

} // namespace

PrivateSessionBus::PrivateSessionBus() : PrivateSessionBus(Activation{}) {}

PrivateSessionBus::PrivateSessionBus(const Activation &activation)
{
    const QString program = QStandardPaths::findExecutable(u"dbus-daemon"_s);
    if (program.isEmpty()) {
        m_problem = u"dbus-daemon is not installed (scripts/install-dependencies.sh --tests installs it)"_s;
        return;
    }
    const QString configuration = m_folder.write(u"bus.conf"_s, busConfiguration(m_folder.path(), activation.serviceFolder));
    m_daemon.setProgram(program);
    m_daemon.setArguments({u"--config-file="_s + configuration, u"--nofork"_s, u"--print-address=1"_s});
    m_daemon.setProcessChannelMode(QProcess::SeparateChannels);
    m_daemon.setProcessEnvironment(activation.environment);
    m_daemon.start();
    if (!m_daemon.waitForStarted(busStartLimitMs)) {
        m_problem = u"dbus-daemon did not start: "_s + m_daemon.errorString();
        return;
    }
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(busStartLimitMs)) {
    }
    m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    if (m_address.isEmpty())
        m_problem = u"dbus-daemon gave no address: "_s + QString::fromUtf8(m_daemon.readAllStandardError());
}

PrivateSessionBus::~PrivateSessionBus()
{
    stopDaemon(m_daemon);
}

void stopDaemon(QProcess &daemon)
{
    if (daemon.state() == QProcess::NotRunning)
        return;
    daemon.terminate();
    if (!daemon.waitForFinished(busStopLimitMs))
        daemon.kill();
    daemon.waitForFinished(busStopLimitMs);
}

bool secretServiceRequired()
{
    return !qEnvironmentVariableIsEmpty("CINDERLY_REQUIRE_SECRET_SERVICE");
}

} // namespace devicetest
