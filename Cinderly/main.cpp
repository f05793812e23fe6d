#include "Cinderly/App/CinderlyApplication.h"
#include "Cinderly/App/DesktopNotifications.h"
#include "Cinderly/DesignSystem/Style/ControlsStyle.h"
#include "Cinderly/Scenes/IntentCommandLine.h"
#include "Cinderly/Scenes/MenuBarExtra.h"
#include "Cinderly/Scenes/SceneInstall.h"

#include "TesselAccount/SignInCallbackChannel.h"

#include "Platform/BuildInfo.h"

#include <QtCore/qcoreapplication.h>
#include <QtDBus/qdbusconnection.h>

#include <cstdio>
#include <cstring>

namespace {

// The desktop starts the application with the browser sign-in's callback address.
bool isSignInCallback(const char *argument)
{
    const QByteArray scheme = platform::BuildInfo::authCallbackScheme().toUtf8();
    return std::strlen(argument) > std::size_t(scheme.size()) && argument[scheme.size()] == ':'
           && QByteArray(argument, scheme.size()).compare(scheme, Qt::CaseInsensitive) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && isSignInCallback(argv[1])) {
        // A second process: the running instance, which waits for the address, takes it.
        QCoreApplication application(argc, argv);
        if (tessel::SignInCallbackChannel::handOver(QString::fromLocal8Bit(argv[1]), tessel::SignInCallbackChannel::defaultFolder()))
            return 0;
        std::fprintf(stderr, "%s: no running instance is waiting for a sign-in\n",
                     qPrintable(platform::BuildInfo::bundleName()));
        return 1;
    }
    // An intent or a shortcut from the desktop: the running application performs it, else this
    // process does what can be done without one.
    QString shortcut;
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    if (cinderly::isIntentCommand(arguments)) {
        const auto notify = [](const QString &answer) {
            cinderly::DesktopNotifications::postMessageNow(QDBusConnection::sessionBus(), answer);
        };
        if (const std::optional<int> status = cinderly::runIntentCommand(argc, argv, &shortcut, notify))
            return *status;
        // Cinderly starts without arguments and runs the shortcut once it stands.
        argc = 1;
    }
    // Every control of every window takes the design system's look.
    cinderly::useCinderlyStyle();
    cinderly::ProgramScenes scenes;
    scenes.menuBarExtra = &cinderly::MenuBarExtra::install;
    scenes.install = [shortcut](cinderly::CinderlyApplication &application, cinderly::SingleInstance &instance) {
        cinderly::installScenes(application, instance, shortcut);
    };
    return cinderly::runApplication(argc, argv, scenes);
}
