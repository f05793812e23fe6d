#pragma once

// The commands of the application's menus: About, support, the main window, new smoke, add smoker,
// export and the "Smoke" menu, which acts on the smoke whose page is shown in the window in front
// (the window registry's focused smoke) and never on any other: without one those items are
// disabled. Titles and enabled states follow the store; every action goes through the store,
// whose toasts report how it went.
//
//     MenuCommands { id: commands; app: AppModel; windows: WindowRegistry }

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/Smoke.h"

#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qurl.h>

#include <functional>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cinderly {

class AppModel;
class FleetStore;
class WindowRegistry;

// The "Smoke" menu's titles and states for a focused smoke (none without one) at `now`.
struct SmokeMenuState
{
    bool hasTarget = false;
    QString nextStepTitle;
    bool nextStepEnabled = false;
    bool finishEnabled = false;
    QString raiseTitle;
    QString lowerTitle;
    bool setpointEnabled = false;

    static SmokeMenuState of(const FleetStore *store, const std::optional<QString> &focusedSmokeID, Date now);
    bool operator==(const SmokeMenuState &) const = default;
};

class MenuCommands : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(cinderly::WindowRegistry *windows READ windows WRITE setWindows NOTIFY windowsChanged)
    Q_PROPERTY(bool hasTarget READ hasTarget NOTIFY stateChanged)
    Q_PROPERTY(QString nextStepTitle READ nextStepTitle NOTIFY stateChanged)
    Q_PROPERTY(bool nextStepEnabled READ nextStepEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool finishEnabled READ finishEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString raiseTitle READ raiseTitle NOTIFY stateChanged)
    Q_PROPERTY(QString lowerTitle READ lowerTitle NOTIFY stateChanged)
    Q_PROPERTY(bool setpointEnabled READ setpointEnabled NOTIFY stateChanged)

public:
    explicit MenuCommands(QObject *parent = nullptr);

    AppModel *app() const { return m_app.data(); }
    void setApp(AppModel *app);
    WindowRegistry *windows() const { return m_windows.data(); }
    void setWindows(WindowRegistry *windows);

    const SmokeMenuState &state() const { return m_state; }
    bool hasTarget() const { return m_state.hasTarget; }
    QString nextStepTitle() const { return m_state.nextStepTitle; }
    bool nextStepEnabled() const { return m_state.nextStepEnabled; }
    bool finishEnabled() const { return m_state.finishEnabled; }
    QString raiseTitle() const { return m_state.raiseTitle; }
    QString lowerTitle() const { return m_state.lowerTitle; }
    bool setpointEnabled() const { return m_state.setpointEnabled; }

    // The key sequence of a command ("newSmoke", "addNote", "quickNote1", ...); empty for none.
    // The desktop's Ctrl stands for Command and Alt for Option, except where common desktops keep
    // the combination for themselves (Ctrl+Alt with arrows or digits).
    Q_INVOKABLE static QString shortcut(const QString &command);

    Q_INVOKABLE void showAbout();
    Q_INVOKABLE void checkForUpdates();
    Q_INVOKABLE void openSupport();
    // Opens the main window, or brings it forward.
    Q_INVOKABLE void showMainWindow();
    Q_INVOKABLE void newSmoke();
    Q_INVOKABLE void addSmoker();
    // Asks where to save a file, proposing its name; `chosen` is called with the local path unless
    // the user cancels. The program sets the desktop's save dialog; tests answer with a path.
    using SaveLocation = std::function<void(const QString &suggestedName, std::function<void(const QString &)> chosen)>;
    static void setSaveLocation(SaveLocation location);

    // Exports the focused smoke, then asks where to put it; nothing without one.
    Q_INVOKABLE void exportSmoke();
    // Puts the exported file where the user chose, replacing a file there whole or keeping it; a
    // failure says so in a toast.
    bool saveExport(const QString &exported, const QString &target);
    Q_INVOKABLE void nextStep();
    Q_INVOKABLE void finishSmoke();
    // "addNote", "addPhotos", "editSchedule", "smokeThisAgain": opened on the focused page.
    Q_INVOKABLE void openSheet(const QString &sheet);
    // "on-smoker", "spritzed", "wrapped", "pulled".
    Q_INVOKABLE void quickNote(const QString &preset);
    Q_INVOKABLE void stepSetpoint(int steps);

    void update();

Q_SIGNALS:
    void appChanged();
    void windowsChanged();
    void stateChanged();
    // The About window is asked for.
    void aboutRequested();

private:
    void followStore();
    std::optional<Smoke> currentSmoke() const;
    std::optional<QString> focusedID() const;
    Date now() const;

    QPointer<AppModel> m_app;
    QPointer<WindowRegistry> m_windows;
    QPointer<FleetStore> m_store;
    QList<QMetaObject::Connection> m_storeConnections;
    SmokeMenuState m_state;
    // The export's task runs here, so a press after the menus have gone starts nothing.
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
