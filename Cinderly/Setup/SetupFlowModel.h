#pragma once

// The Qt headers first: moc reads Task.h's <concepts> and needs the library's configuration before it.
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstringlist.h>
#include <QtQml/qqmlregistration.h>

#include "Cinderly/Setup/AlertPermission.h"
#include "Cinderly/Setup/SetupNavigation.h"

#include "Platform/Tasks/TaskScope.h"

#include <memory>

namespace platform {
class Clock;
}

namespace cinderly {

class AppModel;
class FleetStore;
class LiveService;
class PitBossLinkingModel;

// The add-a-smoker flow behind the set-up sheet: `SetupFlowModel { app: AppModel; entry: "firstRun" }`.
// It keeps the screens pushed over the first (`path`, by step identity), the smokers this run
// added and the one Pit Boss linking of the run, and decides what follows each screen. Screens
// report back through its invokables; it asks the sheet to close with `closeRequested`.
// Work a screen starts runs as a task of the flow, so it finishes when the user goes back.
class SetupFlowModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    // The AppModel.presentedSetup identity the flow opened with; a new one starts afresh.
    Q_PROPERTY(QString entry READ entry WRITE setEntry NOTIFY startChanged)
    // "units", "addSmoker", "link", "choose" or "nearby".
    Q_PROPERTY(QString root READ root NOTIFY startChanged)
    Q_PROPERTY(bool canCancel READ canCancel NOTIFY startChanged)
    Q_PROPERTY(QString accountID READ accountID NOTIFY startChanged)
    Q_PROPERTY(QStringList path READ pathIdentities NOTIFY pathChanged)
    Q_PROPERTY(int addedCount READ addedCount NOTIFY addedChanged)
    Q_PROPERTY(QString readyTitle READ readyTitle NOTIFY addedChanged)
    Q_PROPERTY(QString readyStartTitle READ readyStartTitle NOTIFY addedChanged)
    // "Add your first smoker" while the account has none, "Add a smoker" once it has one.
    Q_PROPERTY(QString addSmokerTitle READ addSmokerTitle NOTIFY addSmokerTitleChanged)
    Q_PROPERTY(cinderly::PitBossLinkingModel *linking READ linking CONSTANT)
    // The unit temperatures show in, "F" or "C"; Fahrenheit without an application model.
    Q_PROPERTY(QString unit READ unit NOTIFY unitChanged)
    // The Pit Boss account that was linked already when a sign-in was refused for it; empty else.
    Q_PROPERTY(QString existingAccountID READ existingAccountID NOTIFY linkingChanged)
    // True while the alert permission is being asked for.
    Q_PROPERTY(bool askingForAlerts READ askingForAlerts NOTIFY askingForAlertsChanged)

public:
    explicit SetupFlowModel(QObject *parent = nullptr);
    ~SetupFlowModel() override;

    AppModel *app() const { return m_app.data(); }
    void setApp(AppModel *app);
    const QString &entry() const { return m_entry; }
    void setEntry(const QString &entry);
    QString root() const;
    bool canCancel() const { return m_navigation.start().canCancel; }
    const QString &accountID() const { return m_navigation.start().accountID; }
    QStringList pathIdentities() const;
    int addedCount() const { return int(m_navigation.added().size()); }
    QString readyTitle() const;
    QString readyStartTitle() const;
    QString addSmokerTitle() const;
    PitBossLinkingModel *linking() const { return m_linking; }
    bool askingForAlerts() const { return m_askingForAlerts; }
    QString unit() const;
    QString existingAccountID() const;

    const SetupNavigation &navigation() const { return m_navigation; }
    FleetStore *store() const;
    // The live service of the current store; none while signed out.
    LiveService *liveService() const;
    void setAlertPermission(AlertPermission permission) { m_alertPermission = std::move(permission); }
    // What the delayed new-smoke request waits on; the continuous clock unless a test sets one.
    void setClock(platform::Clock *clock) { m_clock = clock; }

    // Screens' reports.
    void grillsAdded(QList<Smoker> smokers);
    void smokerAdded(Smoker smoker, SetupStep then);
    void renamed(int index, const QString &name);

    // The name of the smoker at that index of this run's added ones; empty outside.
    Q_INVOKABLE QString addedName(int index) const;
    // Pushes the step named by its identity ("link", "nearby", "simulator", "alerts", "name:0"...).
    Q_INVOKABLE void push(const QString &step);
    Q_INVOKABLE void back();
    // The units screen: the unit ("F" or "C") is set, then the ways to add a smoker follow.
    Q_INVOKABLE void chooseUnit(const QString &unit);
    // The sign-in: the account's grills follow once it is linked, or once the grills of the
    // account that was linked already have loaded.
    Q_INVOKABLE void startLinking();
    Q_INVOKABLE void showGrills();
    Q_INVOKABLE void nameDone(int index);
    Q_INVOKABLE void useAllNames();
    // "Turn On Alerts": asks, then goes on whatever the answer. "Not Now" goes on at once.
    Q_INVOKABLE void turnOnAlerts();
    Q_INVOKABLE void alertsDone();
    // Ends the run as set up; with `startSmoke` the first added smoker opens in a new smoke.
    Q_INVOKABLE void finish(bool startSmoke);
    Q_INVOKABLE void cancel();
    // The smoker limit reached while choosing grills: the settings show instead of the flow.
    Q_INVOKABLE void manageSmokers();

Q_SIGNALS:
    void appChanged();
    void startChanged();
    void pathChanged();
    void addedChanged();
    void askingForAlertsChanged();
    void linkingChanged();
    void unitChanged();
    void addSmokerTitleChanged();
    void closeRequested();

private:
    void holdFirstRun();
    void followStore();
    void setAskingForAlerts(bool asking);
    platform::Task<void> askForAlerts();

    QPointer<AppModel> m_app;
    QString m_entry;
    SetupNavigation m_navigation;
    PitBossLinkingModel *m_linking = nullptr;
    AlertPermission m_alertPermission;
    platform::Clock *m_clock = nullptr;
    bool m_askingForAlerts = false;
    QMetaObject::Connection m_storeConnection;
    QMetaObject::Connection m_smokersConnection;
    QMetaObject::Connection m_unitConnection;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
