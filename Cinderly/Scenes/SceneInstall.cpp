/*
 * Connects the running application to the outside: it creates the intent server, gives it a way to
 * notify, serves it on the session bus from the primary instance, and hands the menus their save
 * dialog. A shortcut can arrive as arguments of a later start or as this start's own, and both go
 * through the same function. The callbacks kept here hold weak pointers, since they can be called
 * after their targets are gone.
 */
#include "Cinderly/Scenes/SceneInstall.h"

#include "Cinderly/App/CinderlyApplication.h"
#include "Cinderly/App/DesktopNotifications.h"
#include "Cinderly/App/FileDialogHost.h"
#include "Cinderly/App/SingleInstance.h"
#include "Cinderly/Scenes/AppShortcuts.h"
#include "Cinderly/Scenes/IntentServer.h"
#include "Cinderly/Scenes/MenuCommands.h"

#include "Platform/Tasks/TaskHandle.h"

#include <QtDBus/qdbusconnection.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Names that shortcutIntent() doesn't know are dropped silently. The answer is shown by the same
// server that performed the intent.
void runShortcut(IntentServer &server, const QString &name)
{
    const std::optional<Intent> intent = shortcutIntent(name);
    if (!intent)
        return;
    QPointer<IntentServer> shown(&server);
    // A set temperature from a shortcut carries no temperature: the user is asked for one.
    const bool asksTemperature = std::holds_alternative<SetGrillTemperatureIntent>(*intent);
    // Performing an intent can suspend for a while, so the intent is copied into the task and the
    // server is checked again before the answer is shown.
    platform::launch(&server, [shown, intent = *intent, asksTemperature]() -> platform::Task<void> {
        const IntentAnswer answer = co_await shown->perform(intent, asksTemperature);
        if (shown)
            shown->showAnswer(answer);
    });
}

} // namespace

void installScenes(CinderlyApplication &application, SingleInstance &instance, const QString &launchShortcut)
{
    // The application is passed as the parent, so the server isn't deleted here.
    auto *server = new IntentServer(application.model(), application.engine(), &application);
    if (QPointer<DesktopNotifications> notifications = application.notifications()) {
        // Every path must call done: when the notifications are gone it gets false, so whoever
        // waits for the outcome isn't left hanging.
        server->setNotifier([notifications](const QString &text, std::function<void(bool)> done) {
            if (notifications)
                notifications->postMessage(text, std::move(done));
            else
                done(false);
        });
    }
    if (instance.role() == SingleInstance::Role::primary)
        new IntentsAdaptor(&instance, *server, QDBusConnection::sessionBus());
    // The server is the context object, so the connection ends with it. Only exactly two arguments
    // count, "--shortcut" and a name; other activations are ignored here.
    QObject::connect(&instance, &SingleInstance::activated, server, [server](const QStringList &arguments) {
        if (arguments.size() == 2 && arguments.first() == u"--shortcut")
            runShortcut(*server, arguments.last());
    });
    QPointer<FileDialogHost> dialogs(&application.fileDialogs());
    MenuCommands::setSaveLocation([dialogs](const QString &suggestedName, std::function<void(const QString &)> chosen) {
        // Returning without calling chosen reads as a cancel to the export, the same as an empty
        // list of paths below.
        if (!dialogs)
            return;
        dialogs->ask({u"Export Smoke"_s, true, {u"JSON (*.json)"_s}, suggestedName},
                     [chosen = std::move(chosen)](const QStringList &paths) {
                         if (!paths.isEmpty())
                             chosen(paths.first());
                     });
    });
    // Comes last, so the notifier and the save dialog are in place before the first intent runs.
    if (!launchShortcut.isEmpty())
        runShortcut(*server, launchShortcut);
}

} // namespace cinderly
