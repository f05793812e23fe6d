/*
 * Drives the set-up run: it turns reports from the screens into changes of one SetupNavigation
 * value and announces them by signals. That value holds the start, the pushed steps and the added
 * smokers, so a method that changes it must also emit the signal for the part it touched. The
 * store and live service are looked up through the application model on each use, and followStore
 * reconnects when the store changes. Linking and the alert question run as tasks launched on the
 * flow, while the new-smoke request is launched on the application model. A run ends through
 * finish, cancel or manageSmokers, each of which emits closeRequested.
 */
#include "Cinderly/Setup/SetupFlowModel.h"

#include "Cinderly/App/AppModel.h"
#include "Cinderly/Fleet/PitBossLinkingModel.h"
#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/Setup/SetupTexts.h"
#include "Cinderly/SmokeService/PitBossLinking.h"

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TaskHandle.h"

#include <chrono>

namespace cinderly {

namespace {

// These strings are what the root property gives to its readers, so they must stay as they are
// even if an enumerator is renamed.
QString rootName(SetupRoot root)
{
    switch (root) {
    case SetupRoot::units:
        return QStringLiteral("units");
    case SetupRoot::addSmoker:
        return QStringLiteral("addSmoker");
    case SetupRoot::link:
        return QStringLiteral("link");
    case SetupRoot::choose:
        return QStringLiteral("choose");
    case SetupRoot::nearby:
        return QStringLiteral("nearby");
    }
    return {};
}

} // namespace

SetupFlowModel::SetupFlowModel(QObject *parent)
    : QObject(parent)
    , m_linking(new PitBossLinkingModel(this))
    , m_alertPermission(desktopAlertPermission())
{
    connect(m_linking->linking(), &PitBossLinking::statusChanged, this, &SetupFlowModel::linkingChanged);
}

// The linking model is a child object, and Qt deletes children after this body has run, so it can
// still be used here.
SetupFlowModel::~SetupFlowModel()
{
    // The typed Pit Boss password goes with the flow.
    m_linking->end();
}

void SetupFlowModel::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    QObject::disconnect(m_storeConnection);
    QObject::disconnect(m_unitConnection);
    m_app = app;
    if (app) {
        m_storeConnection = connect(app, &AppModel::storeChanged, this, &SetupFlowModel::followStore);
        m_unitConnection = connect(app->settings(), &AppSettings::unitChanged, this, &SetupFlowModel::unitChanged);
    }
    // Called directly because storeChanged reports only later changes: a store the application
    // model already has would be missed. With a null application model this also detaches the
    // linking model and the old store.
    followStore();
    holdFirstRun();
    Q_EMIT appChanged();
    Q_EMIT unitChanged();
}

void SetupFlowModel::setEntry(const QString &entry)
{
    if (m_entry == entry)
        return;
    m_entry = entry;
    // The whole navigation is replaced, which drops the pushed steps and added smokers of the last
    // run. An entry that cannot be read gives a default start.
    m_navigation = SetupNavigation(SetupStart::fromEntry(entry).value_or(SetupStart{}));
    // The application model and the entry may be set in either order, so both setters try this; it
    // acts once both are in place.
    holdFirstRun();
    Q_EMIT startChanged();
    Q_EMIT pathChanged();
    Q_EMIT addedChanged();
}

void SetupFlowModel::followStore()
{
    m_linking->setStore(store());
    // Dropped even when no store follows, so a replaced store can no longer refresh the title.
    QObject::disconnect(m_smokersConnection);
    if (FleetStore *current = store())
        m_smokersConnection = connect(current, &FleetStore::smokersChanged, this, &SetupFlowModel::addSmokerTitleChanged);
    Q_EMIT addSmokerTitleChanged();
}

// The first run shows while the account has no smokers; its later screens come after the first
// smoker arrives, so the flow holds its sheet open by asking for it itself.
void SetupFlowModel::holdFirstRun()
{
    // A set-up already presented is left alone, so its entry is not overwritten.
    if (!m_app || m_navigation.start().root != SetupRoot::units || m_app->presentedSetup())
        return;
    m_app->setPresentedSetup(AppModel::SetupEntry{AppModel::SetupEntry::Kind::firstRun, {}});
}

QString SetupFlowModel::unit() const
{
    return m_app ? m_app->settings()->unitText() : QStringLiteral("F");
}

QString SetupFlowModel::root() const
{
    return rootName(m_navigation.start().root);
}

QStringList SetupFlowModel::pathIdentities() const
{
    QStringList identities;
    for (const SetupStep &step : m_navigation.path())
        identities.append(step.identity());
    return identities;
}

QString SetupFlowModel::readyTitle() const
{
    const std::optional<Smoker> first = m_navigation.addedSmoker(0);
    return setuptext::readyTitle(first ? std::optional(first->name) : std::nullopt);
}

QString SetupFlowModel::readyStartTitle() const
{
    const std::optional<Smoker> first = m_navigation.addedSmoker(0);
    return setuptext::readyStartTitle(first ? std::optional(first->name) : std::nullopt);
}

QString SetupFlowModel::addSmokerTitle() const
{
    const FleetStore *current = store();
    // Having no store counts as having no smokers, so the title is the one for a first smoker.
    return setuptext::addSmokerTitle(current ? int(current->smokers().size()) : 0);
}

FleetStore *SetupFlowModel::store() const
{
    return m_app ? m_app->store() : nullptr;
}

LiveService *SetupFlowModel::liveService() const
{
    FleetStore *current = store();
    // Null when there is no application model, no store or no live service; the models that send
    // requests turn this into a not-connected error.
    return current ? current->service().liveService() : nullptr;
}

QString SetupFlowModel::addedName(int index) const
{
    const std::optional<Smoker> smoker = m_navigation.addedSmoker(index);
    return smoker ? smoker->name : QString();
}

void SetupFlowModel::grillsAdded(QList<Smoker> smokers)
{
    // Read before the list is moved from, since its contents cannot be relied on afterwards. An
    // empty list still sends addedChanged but no pathChanged.
    const bool pushes = !smokers.isEmpty();
    m_navigation.grillsAdded(std::move(smokers));
    Q_EMIT addedChanged();
    if (pushes)
        Q_EMIT pathChanged();
}

void SetupFlowModel::smokerAdded(Smoker smoker, SetupStep then)
{
    m_navigation.smokerAdded(std::move(smoker), then);
    Q_EMIT addedChanged();
    Q_EMIT pathChanged();
}

void SetupFlowModel::renamed(int index, const QString &name)
{
    m_navigation.renamed(index, name);
    Q_EMIT addedChanged();
}

void SetupFlowModel::push(const QString &step)
{
    const std::optional<SetupStep> parsed = SetupStep::fromIdentity(step);
    // An identity that cannot be parsed is ignored, and the path stays as it was.
    if (!parsed)
        return;
    m_navigation.push(*parsed);
    Q_EMIT pathChanged();
}

void SetupFlowModel::back()
{
    // On the first screen there is nothing to pop, so no signal is sent.
    if (m_navigation.path().isEmpty())
        return;
    m_navigation.back();
    Q_EMIT pathChanged();
}

void SetupFlowModel::chooseUnit(const QString &unit)
{
    if (m_app)
        m_app->setUnit(unit);
    // The flow moves on even without an application model; only the setting of the unit is
    // skipped.
    m_navigation.push({SetupStep::Kind::addSmoker, 0});
    Q_EMIT pathChanged();
}

QString SetupFlowModel::existingAccountID() const
{
    return m_linking->linking()->existingAccountID().value_or(QString());
}

void SetupFlowModel::startLinking()
{
    PitBossLinking *linking = m_linking->linking();
    if (!linking->canLink())
        return;
    // Not tied to the screen: a link that ends after the user went back still moves on.
    platform::launch(this, [this, linking]() -> platform::Task<void> {
        // A link that does not succeed pushes nothing, so the user stays on the present screen.
        if (co_await linking->link())
            push(QStringLiteral("choose"));
    });
}

void SetupFlowModel::showGrills()
{
    PitBossLinking *linking = m_linking->linking();
    const std::optional<QString> accountID = linking->existingAccountID();
    if (!accountID)
        return;
    // The account id is copied into the task, so a change in the linking status while the grills
    // load does not affect which account is asked for.
    platform::launch(this, [this, linking, accountID = *accountID]() -> platform::Task<void> {
        if (co_await linking->loadGrills(accountID))
            push(QStringLiteral("choose"));
    });
}

void SetupFlowModel::nameDone(int index)
{
    m_navigation.nameDone(index);
    Q_EMIT pathChanged();
}

void SetupFlowModel::useAllNames()
{
    // Goes straight to the alerts step, past the naming of any smokers that remain, which keep the
    // names the flow holds.
    m_navigation.push({SetupStep::Kind::alerts, 0});
    Q_EMIT pathChanged();
}

void SetupFlowModel::setAskingForAlerts(bool asking)
{
    if (m_askingForAlerts == asking)
        return;
    m_askingForAlerts = asking;
    Q_EMIT askingForAlertsChanged();
}

void SetupFlowModel::turnOnAlerts()
{
    // A second press during the question would ask twice and move the flow on twice.
    if (m_askingForAlerts)
        return;
    setAskingForAlerts(true);
    platform::launch(this, askForAlerts());
}

platform::Task<void> SetupFlowModel::askForAlerts()
{
    // The answer changes nothing here: the flow goes on once the desktop has answered.
    try {
        // Without a permission function the question is skipped and the flow goes on at once.
        // Errors other than cancellation are swallowed below, so a failed question cannot hold up
        // the set-up.
        if (m_alertPermission)
            co_await m_alertPermission();
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
    }
    // Cleared before moving on, because alertsDone() may end the run and ask the sheet to close.
    setAskingForAlerts(false);
    alertsDone();
}

void SetupFlowModel::alertsDone()
{
    // False means no step follows, so the run is finished here without opening a new smoke.
    if (m_navigation.alertsDone())
        Q_EMIT pathChanged();
    else
        finish(false);
}

void SetupFlowModel::finish(bool startSmoke)
{
    const std::optional<Smoker> first = m_navigation.addedSmoker(0);
    // The guarded pointer goes into the delayed task below, which tests it again after the wait
    // because the application model may have gone by then.
    QPointer<AppModel> app = m_app;
    if (app) {
        app->settings()->setHasCompletedSetup(true);
        // Withdraws the request that holdFirstRun() may have made, which would otherwise keep the
        // sheet open.
        app->setPresentedSetup(std::nullopt);
    }
    Q_EMIT closeRequested();
    if (!startSmoke || !first || !app)
        return;
    // The smoker and the tab are set at once and the request follows 500 ms later, so both are in
    // place when it is raised.
    app->setNewSmokeSmokerID(first->id);
    app->setSelectedTab(AppModel::AppTab::smokes);
    // The request outlives the sheet: it belongs to the application model.
    platform::Clock *clock = m_clock ? m_clock : &platform::ContinuousClock::shared();
    platform::launch(app.data(), [app, clock]() -> platform::Task<void> {
        try {
            co_await clock->sleep(std::chrono::milliseconds(500));
        } catch (const platform::CancellationError &) {
            // An interrupted wait asks all the same, unless the model itself is going.
        }
        if (app)
            app->setNewSmokeRequested(true);
    });
}

void SetupFlowModel::cancel()
{
    // Only asks the sheet to close: set-up is not marked as completed, and smokers already added
    // are not removed.
    Q_EMIT closeRequested();
}

void SetupFlowModel::manageSmokers()
{
    if (m_app) {
        // Unlike finish(), this leaves the completed flag untouched.
        m_app->setSelectedTab(AppModel::AppTab::settings);
        m_app->setPresentedSetup(std::nullopt);
    }
    Q_EMIT closeRequested();
}

} // namespace cinderly

#include "moc_SetupFlowModel.cpp"
