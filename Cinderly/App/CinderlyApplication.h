#pragma once

#include "Cinderly/App/AppModel.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstringlist.h>
#include <QtDBus/qdbusconnection.h>

#include <functional>
#include <memory>
#include <optional>

class QApplication;
class QQmlEngine;
class QQuickWindow;
class QSystemTrayIcon;

namespace cinderly {

class AppearanceMonitor;
class DesktopNotifications;
class FileDialogHost;
class WindowRegistry;

// The running application around its model: the log store and crash reporting prepared first,
// then the model, the QML engine with the window registry, notifications, the tray icon while the
// menu bar setting is on, the reaction to the application becoming active, the support window a
// support notification asks for, links handed over by later starts, Quit and the rule for
// quitting when the last window closes.
class CinderlyApplication final : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        AppModel::Environment model;
        // The session bus of notifications; none: the application shows none.
        std::optional<QDBusConnection> bus;
        // Whether a tray icon may be shown; tests leave it off.
        bool trayIcon = true;
        // Gives the tray icon its title and popup; without it a click on the icon opens the main window.
        std::function<void(QSystemTrayIcon &, CinderlyApplication &)> menuBarExtra;
        // Ends the event loop; QCoreApplication::quit when empty. Tests record it.
        std::function<void()> quit;
        // Whether a tray icon is on screen, where tests stand in for a desktop with a tray; the
        // application's own icon decides when empty.
        std::function<bool()> trayShown;
    };

    explicit CinderlyApplication(Options options, QObject *parent = nullptr);
    ~CinderlyApplication() override;

    AppModel &model() const { return *m_model; }
    WindowRegistry &windows() const { return *m_windows; }
    // The file dialogs of every window.
    FileDialogHost &fileDialogs() const { return *m_fileDialogs; }
    QQmlEngine &engine() const { return *m_engine; }
    DesktopNotifications *notifications() const { return m_notifications; }

    // The first start: the main window, then the arguments (links).
    void launch(const QStringList &arguments);
    // Arguments a later start handed over; none raises the main window.
    void handleArguments(const QStringList &arguments);
    void showMainWindow();
    // Ends the application: the Quit of the menus and keys, and closing the last window.
    void quit();
    // Closing the last window ends the application unless a tray icon is shown and the user has
    // never turned the menu bar extra off. The main window closed while the others are all
    // minimised counts as the last: nothing would be left on screen to reach the application by.
    bool quitsWithLastWindow() const;
    bool showsTrayIcon() const;

private:
    void followStore();
    void alertArrived(const ActiveAlert &alert);
    // Withdraws the notifications of alerts that are over: cleared, or closed in the banner.
    void alertsSettled();
    void responded(const QString &action, const QVariantMap &userInfo);
    void applicationStateChanged(Qt::ApplicationState state);
    void supportRequested();
    void updateTrayIcon();
    void windowMade(QQuickWindow *window);
    void windowClosed();

    Options m_options;
    DesktopNotifications *m_notifications = nullptr;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<AppearanceMonitor> m_appearance;
    std::unique_ptr<QQmlEngine> m_engine;
    WindowRegistry *m_windows = nullptr;
    FileDialogHost *m_fileDialogs = nullptr;
    QSystemTrayIcon *m_tray = nullptr;
    QPointer<FleetStore> m_followed;
    // The alert the banner showed when the store last said.
    std::optional<QString> m_presentedAlertID;
    Qt::ApplicationState m_state;
    bool m_quitting = false;
};

class SingleInstance;

// What the program adds around the application: the tray icon's content, and the services it
// offers on the session bus beside the single-instance hand-over.
struct ProgramScenes
{
    std::function<void(QSystemTrayIcon &, CinderlyApplication &)> menuBarExtra;
    // Called once the application stands, before it launches.
    std::function<void(CinderlyApplication &, SingleInstance &)> install;
};

// The program: --help, the single-instance check, then the application until it quits.
int runApplication(int argc, char **argv, const ProgramScenes &scenes = {});

} // namespace cinderly
