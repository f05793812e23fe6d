#pragma once

#include "Cinderly/App/AppModel.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstringlist.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

// What the main window's scaffold keeps and how it turns the application model's one-shot requests
// into navigation: the path of smoke pages over the section's page, whether the new-smoke sheet
// shows, and a token whose every change starts the navigation stack afresh.
//
// The model's requests are read after the change that made them has finished, in a fixed order
// (the tab, the smoke to open, the new-smoke request): opening a smoke from the settings changes
// the tab before it names the smoke, and the tab's reaction must already see the smoke.
class MainNavigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    // Smoke ids, the page of the last one on top.
    Q_PROPERTY(QStringList path READ path NOTIFY pathChanged)
    Q_PROPERTY(bool creating READ creating WRITE setCreating NOTIFY creatingChanged)
    Q_PROPERTY(int navigationReset READ navigationReset NOTIFY navigationResetChanged)
    // The selected tab as the header shows it: the library's sections all read as smokes.
    Q_PROPERTY(cinderly::AppModel::AppTab navigationSelection READ navigationSelection NOTIFY navigationSelectionChanged)
    // The store's time-sensitive alerts, and what the header's badge of them says.
    Q_PROPERTY(int alarmCount READ alarmCount NOTIFY alarmCountChanged)
    Q_PROPERTY(QString alarmCountText READ alarmCountText NOTIFY alarmCountChanged)
    Q_PROPERTY(QString alarmBadgeLabel READ alarmBadgeLabel NOTIFY alarmCountChanged)

public:
    // From this width on, and not at an accessibility text size, the window is wide.
    static constexpr double wideWidth = 744;

    explicit MainNavigation(QObject *parent = nullptr);

    AppModel *app() const { return m_app; }
    void setApp(AppModel *app);
    const QStringList &path() const { return m_path; }
    bool creating() const { return m_creating; }
    void setCreating(bool creating);
    int navigationReset() const { return m_navigationReset; }
    AppModel::AppTab navigationSelection() const;
    int alarmCount() const { return m_alarmCount; }
    QString alarmCountText() const;
    QString alarmBadgeLabel() const { return alarmBadgeLabel(m_alarmCount); }

    // "1 active alarm. Show smokes in progress.", or the count and " active alarms. …".
    static QString alarmBadgeLabel(int count);

    static AppModel::AppTab navigationSelection(AppModel::AppTab tab);
    Q_INVOKABLE static bool isWide(double width, bool accessibilitySize);

    // The header's and the section bar's choice: leaves the devices and support panes, pops to the
    // section's page (even the selected one's) and selects the tab.
    Q_INVOKABLE void choose(cinderly::AppModel::AppTab tab);
    // The new-smoke sheet made a smoke: it closes and the smoke opens.
    Q_INVOKABLE void created(const QString &smokeID);
    // The page on top goes back to the one below.
    Q_INVOKABLE void pop();
    // The view is shown: from now on it follows the model, and a smoke or a new smoke asked for
    // before is honoured at once.
    Q_INVOKABLE void appear();

Q_SIGNALS:
    void appChanged();
    void pathChanged();
    void creatingChanged();
    void navigationResetChanged();
    void navigationSelectionChanged();
    void alarmCountChanged();

private:
    void setPath(QStringList path);
    void followStore();
    void countAlarms();
    void follow();
    void schedule();
    void react();
    void openRequestedSmoke();
    void openRequestedNewSmoke();

    QPointer<AppModel> m_app;
    QMetaObject::Connection m_tabConnection;
    QMetaObject::Connection m_smokeConnection;
    QMetaObject::Connection m_newSmokeConnection;
    QMetaObject::Connection m_storeConnection;
    QMetaObject::Connection m_alertsConnection;
    QStringList m_path;
    bool m_creating = false;
    int m_navigationReset = 0;
    int m_alarmCount = 0;
    AppModel::AppTab m_selection = AppModel::AppTab::dashboard;
    bool m_appeared = false;
    bool m_scheduled = false;
    bool m_tabChanged = false;
    bool m_smokeChanged = false;
    bool m_newSmokeChanged = false;
};

} // namespace cinderly
