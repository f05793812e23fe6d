/*
 * Turns what the application model says into the window's navigation state. Changes of the tab,
 * the smoke and the new-smoke request only set flags and queue one call of react, which later
 * reads the model as it then stands; the header's selection and the alarm count are brought up to
 * date at once. A request is used up by clearing it in the model after it has become a path or a
 * sheet. The store's alerts are followed as soon as there is a model, the rest only once appear
 * has run.
 */
#include "Cinderly/MainWindow/MainNavigation.h"

#include <QtCore/qlocale.h>
#include <QtCore/qmetaobject.h>

namespace cinderly {

MainNavigation::MainNavigation(QObject *parent)
    : QObject(parent)
{
}

void MainNavigation::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    disconnect(m_tabConnection);
    disconnect(m_smokeConnection);
    disconnect(m_newSmokeConnection);
    disconnect(m_storeConnection);
    m_app = app;
    // Before appear only the store is followed; appear calls follow itself, so connecting here as
    // well would run each handler twice.
    if (m_appeared)
        follow();
    if (m_app)
        m_storeConnection = connect(m_app, &AppModel::storeChanged, this, &MainNavigation::followStore);
    followStore();
    Q_EMIT appChanged();
    const AppModel::AppTab selection = navigationSelection();
    // The getter works from the model, so m_selection keeps the value last announced, to tell
    // whether the signal is due.
    if (std::exchange(m_selection, selection) != selection)
        Q_EMIT navigationSelectionChanged();
}

void MainNavigation::setCreating(bool creating)
{
    if (std::exchange(m_creating, creating) != creating)
        Q_EMIT creatingChanged();
}

void MainNavigation::setPath(QStringList path)
{
    if (m_path == path)
        return;
    m_path = std::move(path);
    Q_EMIT pathChanged();
}

void MainNavigation::followStore()
{
    // This connection belongs to the previous store, whose alerts must no longer start a count.
    disconnect(m_alertsConnection);
    if (FleetStore *store = m_app ? m_app->store() : nullptr)
        m_alertsConnection = connect(store, &FleetStore::alertsChanged, this, &MainNavigation::countAlarms);
    countAlarms();
}

void MainNavigation::countAlarms()
{
    // Counted afresh each time, so without a model or a store the badge falls back to 0.
    int count = 0;
    if (FleetStore *store = m_app ? m_app->store() : nullptr) {
        for (const ActiveAlert &alert : store->alerts())
            count += alert.level == AlertLevel::timeSensitive ? 1 : 0;
    }
    if (std::exchange(m_alarmCount, count) != count)
        Q_EMIT alarmCountChanged();
}

QString MainNavigation::alarmCountText() const
{
    return QLocale().toString(m_alarmCount);
}

QString MainNavigation::alarmBadgeLabel(int count)
{
    if (count == 1)
        return QStringLiteral("1 active alarm. Show smokes in progress.");
    return QLocale().toString(count) + QStringLiteral(" active alarms. Show smokes in progress.");
}

AppModel::AppTab MainNavigation::navigationSelection(AppModel::AppTab tab)
{
    switch (tab) {
    case AppModel::AppTab::upcoming:
    case AppModel::AppTab::now:
    case AppModel::AppTab::past:
        return AppModel::AppTab::smokes;
    case AppModel::AppTab::dashboard:
    case AppModel::AppTab::smokes:
    case AppModel::AppTab::settings:
    case AppModel::AppTab::search:
        break;
    }
    return tab;
}

AppModel::AppTab MainNavigation::navigationSelection() const
{
    return m_app ? navigationSelection(m_app->selectedTab()) : AppModel::AppTab::dashboard;
}

bool MainNavigation::isWide(double width, bool accessibilitySize)
{
    return width >= wideWidth && !accessibilitySize;
}

void MainNavigation::choose(AppModel::AppTab tab)
{
    if (!m_app)
        return;
    m_app->setShowsDevices(false);
    m_app->setShowsSupport(false);
    setPath({});
    // Grows even when the path was already empty, a case in which setPath signals nothing.
    ++m_navigationReset;
    Q_EMIT navigationResetChanged();
    m_app->setSelectedTab(tab);
}

void MainNavigation::created(const QString &smokeID)
{
    setCreating(false);
    if (m_app)
        m_app->openSmoke(smokeID);
}

void MainNavigation::pop()
{
    // Taking the last entry from an empty list is not allowed in Qt.
    if (m_path.isEmpty())
        return;
    QStringList path = m_path;
    path.removeLast();
    setPath(std::move(path));
}

void MainNavigation::appear()
{
    if (m_appeared)
        return;
    // Set first and never cleared: a second call connects nothing twice, and a model set later is
    // followed by setApp.
    m_appeared = true;
    follow();
    openRequestedSmoke();
    openRequestedNewSmoke();
}

void MainNavigation::follow()
{
    if (!m_app)
        return;
    m_tabConnection = connect(m_app, &AppModel::selectedTabChanged, this, [this] {
        m_tabChanged = true;
        // Going from upcoming to past gives smokes both times, so the header hears nothing, yet
        // the reaction is still scheduled.
        const AppModel::AppTab selection = navigationSelection();
        if (std::exchange(m_selection, selection) != selection)
            Q_EMIT navigationSelectionChanged();
        schedule();
    });
    m_smokeConnection = connect(m_app, &AppModel::selectedSmokeIDChanged, this, [this] {
        m_smokeChanged = true;
        schedule();
    });
    m_newSmokeConnection = connect(m_app, &AppModel::newSmokeRequestedChanged, this, [this] {
        m_newSmokeChanged = true;
        schedule();
    });
}

void MainNavigation::schedule()
{
    // Several changes before the event loop runs again share one reaction.
    if (std::exchange(m_scheduled, true))
        return;
    QMetaObject::invokeMethod(this, &MainNavigation::react, Qt::QueuedConnection);
}

void MainNavigation::react()
{
    // Cleared before the work, so that a change made by the reaction itself can queue another.
    m_scheduled = false;
    if (!m_app)
        return;
    // The flag is taken first and so is cleared either way. With a smoke waiting the path is left
    // alone, as the next step replaces it.
    if (std::exchange(m_tabChanged, false) && !m_app->selectedSmokeID())
        setPath({});
    if (std::exchange(m_smokeChanged, false))
        openRequestedSmoke();
    if (std::exchange(m_newSmokeChanged, false))
        openRequestedNewSmoke();
}

void MainNavigation::openRequestedSmoke()
{
    if (!m_app || !m_app->selectedSmokeID())
        return;
    // Replaces the whole path: with a and b open, a request for c leaves only c. The id is read
    // before the request is cleared.
    setPath({*m_app->selectedSmokeID()});
    m_app->setSelectedSmokeID(std::nullopt);
}

void MainNavigation::openRequestedNewSmoke()
{
    if (!m_app || !m_app->newSmokeRequested())
        return;
    setCreating(true);
    m_app->setNewSmokeRequested(false);
}

} // namespace cinderly

#include "moc_MainNavigation.cpp"
