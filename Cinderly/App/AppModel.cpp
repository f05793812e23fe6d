// The model's construction, its services and store, their wiring, and the settings the service
// must learn too.

#include "Cinderly/App/AppModel.h"

#include "Cinderly/App/AppServices.h"
#include "Cinderly/App/AppUpdates.h"
#include "Cinderly/App/CrashReporting.h"
#include "Cinderly/App/LoginItem.h"
#include "Cinderly/App/SupportContexts.h"
#include "Cinderly/Fleet/FleetActions.h"
#include "Cinderly/FleetStore/FailureText.h"
#include "Cinderly/FleetStore/LiveFleetService.h"
#include "Cinderly/LiveService/LiveServiceLog.h"

#include "CinderlyTessel/AccountModelSource.h"

#include "TesselAccount/AccountModel.h"
#include "TesselAccount/DiagnosticSupportModel.h"
#include "TesselAccount/SupportModel.h"
#include "TesselCore/DiagnosticLogStore.h"
#include "TesselPromo/PromoModel.h"

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/UserDefaults.h"

#include <QtQml/qqmlengine.h>
#include <QtWidgets/qsystemtrayicon.h>

namespace cinderly {

namespace {

// The dynamic property of a QML engine under which attach leaves the model and attached looks it
// up; both must use this one name.
const char *const engineModelProperty = "cinderlyAppModel";

} // namespace

// The initializers read m_environment rather than the parameter, which has been moved from by
// then. They run in the order the members are declared, so m_environment must stay ahead of the
// members taken from it, and m_defaults ahead of m_settings.
AppModel::AppModel(Environment environment, QObject *parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_defaults(m_environment.defaults ? m_environment.defaults : platform::UserDefaults::standard())
    , m_clock(m_environment.clock ? m_environment.clock : &platform::SuspendingClock::shared())
    , m_now(m_environment.now ? m_environment.now : [] { return currentDate(); })
    , m_runningForPreviews(m_environment.runningForPreviews.value_or(runningForPreviewsFromEnvironment()))
    , m_publisher(new SnapshotPublisher(m_environment.publisher, this))
    , m_updates(new AppUpdates(this))
    , m_supportRequests(new models::SupportRequests(this))
    , m_settings(new AppSettings(m_defaults, this))
    , m_announcer(m_environment.announcer)
{
    // m_account is still null, so these first services get neither an account source nor a client.
    // They are assigned before wiring because the handlers that wire installs compare their store
    // with store(), which reads m_services.
    m_services = makeServices();
    wire(*m_services);
    m_actions = new FleetActions(this);
    m_actions->setStore(store());
    connect(this, &AppModel::storeChanged, m_actions, [this] { m_actions->setStore(store()); });

    // The settings take plain callbacks, not connections, so Qt does not drop them along with the
    // model. The QPointer turns a late call into nothing.
    QPointer<AppModel> self(this);
    m_settings->alertsOnThisDeviceDidChange = [self](bool enabled) {
        if (self)
            self->syncDeviceAlerts(enabled);
    };
    // A new mode takes the same path as a change in the store, so the snapshot is scheduled again.
    m_settings->liveActivitiesDidChange = [self](AppSettings::LiveActivityMode) {
        if (self)
            self->storeDidChange(self->store());
    };
    m_settings->smokerMuteDidChange = [self](const QString &smokerID, bool muted) {
        if (self)
            self->syncSmokerMute(smokerID, muted);
    };
    connect(m_settings, &AppSettings::hasCompletedSetupChanged, this, &AppModel::firstRunChanged);
    // The store is looked up when the signal arrives, since the one current now may have been
    // replaced by then.
    connect(m_settings, &AppSettings::settingNotSaved, this, [this](const QString &text) {
        if (QPointer<FleetStore> current = store())
            current->showFailure(text);
    });
    connect(this, &AppModel::storeChanged, this, &AppModel::firstRunChanged);
}

AppModel::~AppModel()
{
    // Nothing the services or the store do while they go may reach a model half taken apart.
    m_tasks.close();
    if (m_services)
        m_services->unwire();
    m_services.reset();
    m_retired.clear();
    // The settings object is a child of the model and is deleted by the QObject base, after this
    // body and the model's own members are gone. Without its callbacks it cannot call back into
    // them.
    m_settings->alertsOnThisDeviceDidChange = nullptr;
    m_settings->liveActivitiesDidChange = nullptr;
    m_settings->smokerMuteDidChange = nullptr;
}

// The engine would otherwise own, and at its end delete, what a singleton factory returns; C++
// ownership leaves the model to the program. The result is null without an engine or before
// attach, so attach must come before QML first uses the singleton.
AppModel *AppModel::create(QQmlEngine *engine, QJSEngine *)
{
    AppModel *model = engine ? attached(*engine) : nullptr;
    if (model)
        QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    return model;
}

void AppModel::attach(QQmlEngine &engine)
{
    engine.setProperty(engineModelProperty, QVariant::fromValue<QObject *>(this));
}

// The value is stored as a QObject pointer and must be read back as that same type before the
// cast. A property that was never set gives null. The variant does not keep the model alive.
AppModel *AppModel::attached(const QQmlEngine &engine)
{
    return qobject_cast<AppModel *>(engine.property(engineModelProperty).value<QObject *>());
}

bool AppModel::runningForPreviewsFromEnvironment()
{
    return qEnvironmentVariable("XCODE_RUNNING_FOR_PREVIEWS") == u"1";
}

// Null while there are no services, as during makeServices in the constructor and once the
// destructor has let them go.
FleetStore *AppModel::store() const
{
    return m_services ? m_services->store.get() : nullptr;
}

LiveService *AppModel::liveService() const
{
    return m_services ? m_services->live.get() : nullptr;
}

SmokeService *AppModel::smokeService() const
{
    return m_services ? m_services->smokes.get() : nullptr;
}

// Builds a full set of services for the account as it is now, but neither installs nor wires it:
// the caller stores the result and then passes it to wire. Without an account, source and client
// stay empty.
std::unique_ptr<AppServices> AppModel::makeServices()
{
    std::shared_ptr<api::TesselAccountSource> source;
    std::optional<api::CinderlyClient> client;
    if (m_account) {
        source = std::make_shared<api::AccountModelSource>(*m_account);
        client = m_environment.makeClient
            ? m_environment.makeClient(source)
            : LiveService::makeClient(source, LiveService::Origin::production, *m_defaults);
    }
    // A copy, because m_environment serves again the next time services are made. The model's
    // defaults and clock fill in only what the environment left unset, so a test can give a
    // service its own.
    LiveService::Environment live = m_environment.live;
    if (!live.defaults)
        live.defaults = m_defaults;
    if (!live.now)
        live.now = m_now;
    FleetStore::Environment storeEnvironment = m_environment.store;
    if (!storeEnvironment.defaults)
        storeEnvironment.defaults = m_defaults;
    if (!storeEnvironment.now)
        storeEnvironment.now = m_now;

    auto services = std::make_unique<AppServices>(std::move(source), std::move(client), std::move(live),
                                                  m_environment.smokes, std::move(storeEnvironment));
    // The live service gets getters instead of values, so it reads the setting as it stands at
    // each call and needs no new services after a change. Once the settings are gone the getters
    // fall back to Fahrenheit and to alerts on.
    QPointer<AppSettings> settings(m_settings);
    services->live->setDisplayUnit([settings] { return settings ? settings->unit() : TemperatureUnit::fahrenheit; });
    services->live->setAlertsOnThisDevice([settings] { return settings ? settings->alertsOnThisDevice() : true; });
    return services;
}

// Connects a set of services to the model and must run once for each set, since a store carries
// its own callbacks. The alarm filter asks the settings at each alert, so a changed setting
// applies to the next one.
void AppModel::wire(AppServices &services)
{
    FleetStore *store = services.store.get();
    QPointer<AppModel> self(this);
    // A store that a rebuild replaced may still finish work of its own; it no longer reaches the
    // model, which follows only its current store.
    store->setOnChange([self, store] {
        if (self)
            self->storeDidChange(store);
    });
    QPointer<AppSettings> settings(m_settings);
    store->setPresentsAlarm([settings](const ActiveAlert &alert) { return settings ? settings->allowsAlert(alert) : true; });
    store->setAnnouncer(m_announcer);
    // These connections have the model as their context and last until the store itself is
    // destroyed, so a replaced store can still signal. The captured pointer is only compared here,
    // never followed.
    const auto followFirstRun = [self, store] {
        if (self && self->store() == store)
            Q_EMIT self->firstRunChanged();
    };
    connect(store, &FleetStore::hasLoadedChanged, this, followFirstRun);
    connect(store, &FleetStore::smokersChanged, this, followFirstRun);
    connect(store, &FleetStore::accountChanged, this, followFirstRun);
}

void AppModel::setAnnouncer(Announcer *announcer)
{
    // Kept as well as passed on, because wire hands it to each store made later.
    m_announcer = announcer;
    if (FleetStore *current = store())
        current->setAnnouncer(announcer);
}

// The hub for changes of the current store; null or a replaced store is ignored. The account's
// unit is taken over first, so that the snapshot scheduled last already carries it.
void AppModel::storeDidChange(FleetStore *changed)
{
    if (!changed || changed != store())
        return;
    followAccountUnit();
    deliverPendingLink();
    scheduleSnapshot();
}

// Brings the account's unit into this device's settings. It calls the settings directly, because
// the model's own setUnit would send the value straight back to the account. When the account
// shows no unit, the device keeps its own.
void AppModel::followAccountUnit()
{
    const SyncedSetting<TemperatureUnit> &unit = store()->accountUnit();
    const std::optional<TemperatureUnit> effective = unit.shown();
    if (effective && *effective != m_settings->unit())
        m_settings->setUnit(*effective);
}

void AppModel::scheduleSnapshot()
{
    SnapshotPublisher::Settings settings{m_settings->unit(), m_settings->quickMarks()};
    m_publisher->schedule(store(), std::move(settings), isSignedIn());
}

void AppModel::syncDeviceAlerts(bool enabled)
{
    platform::launch(this, runSyncDeviceAlerts(enabled));
}

void AppModel::syncSmokerMute(const QString &smokerID, bool muted)
{
    platform::launch(this, runSyncSmokerMute(smokerID, muted));
}

namespace {

QString alertSettingsFailure(const std::exception_ptr &failure)
{
    return QStringLiteral("Your alert settings didn't change. ") + failureDescription(failure);
}

} // namespace

// Runs after the switch has already changed in the settings. The value is not passed to the
// service, which has a getter for it from makeServices; enabled serves here to undo the change on
// failure.
platform::Task<void> AppModel::runSyncDeviceAlerts(bool enabled)
{
    if (!isSignedIn())
        co_return;
    std::exception_ptr failure;
    try {
        co_await liveService()->refreshDeviceRegistration();
    } catch (const platform::CancellationError &) {
        // A cancelled task is no failure of the service, so it neither flips the switch back nor
        // shows a message.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // Puts back the opposite of what was asked: after a failed attempt to turn alerts on, the
    // switch returns to off.
    m_settings->applyQuietly(!enabled, std::nullopt, false);
    store()->showFailure(alertSettingsFailure(failure));
}

// The smoker's id is taken by value, because the coroutine still uses it after suspending, when
// the caller's string may be gone.
platform::Task<void> AppModel::runSyncSmokerMute(QString smokerID, bool muted)
{
    if (!isSignedIn())
        co_return;
    // Noted before the wait and compared after it. If the number moved meanwhile, undoing the mute
    // would write into settings that now belong to another sign-in.
    const quint64 account = m_settings->accountDataGeneration();
    std::exception_ptr failure;
    try {
        co_await liveService()->setSmokerAlerts(smokerID, muted);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    // Signed out meanwhile: the account's muted smokers are gone and stay gone.
    if (!failure || m_settings->accountDataGeneration() != account)
        co_return;
    m_settings->applyQuietly(std::nullopt, smokerID, !muted);
    store()->showFailure(alertSettingsFailure(failure));
}

void AppModel::setUnit(const QString &unit)
{
    // Text other than "F" or "C" parses to nothing and leaves the unit as it is.
    if (const auto parsed = platform::json::fromRawValue<TemperatureUnit>(QStringView(unit)))
        setUnit(*parsed);
}

void AppModel::setUnit(TemperatureUnit unit)
{
    // The device's setting changes at once, without waiting for the service; the account is told
    // afterwards, and only when the store has one.
    m_settings->setUnit(unit);
    if (!store()->account())
        return;
    // Held weakly, since a change of account can replace the store before the task gets to run.
    QPointer<FleetStore> target = store();
    platform::launch(this, [target, unit]() -> platform::Task<void> {
        if (target)
            co_await target->updateAccountSettings(unit, std::nullopt);
    });
}

bool AppModel::hasTray()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool AppModel::openAtLogin() const
{
    return LoginItem::isEnabled();
}

void AppModel::setOpenAtLogin(bool opens)
{
    if (LoginItem::isEnabled() == opens)
        return;
    if (!LoginItem::setEnabled(opens))
        liveservicelog::app().error(QStringLiteral("Open at login didn't change."));
    // Sent after a failure too, so that a bound switch reads the actual state again and does not
    // keep showing the one asked for.
    Q_EMIT openAtLoginChanged();
}

bool AppModel::isSignedIn() const
{
    return m_account && m_account->isSignedIn();
}

// An expired session still counts while the account is known, so the main views stay up although
// isSignedIn may be false.
bool AppModel::showsMain() const
{
    return m_account && m_account->account() && (m_account->isSignedIn() || m_account->sessionExpired());
}

bool AppModel::showsOurApps() const
{
    if (!m_account)
        return false;
    // Three-valued: while it is unknown whether this is a prerelease, the answer is no, just as
    // for a prerelease.
    const std::optional<bool> prerelease = m_account->isPrerelease();
    return prerelease && !*prerelease && m_account->isReleaseVersion();
}

tessel::DiagnosticSupportModel *AppModel::diagnostics()
{
    if (!m_diagnostics) {
        m_diagnostics = std::make_unique<tessel::DiagnosticSupportModel>(
            std::make_shared<DemoSupportContext>(), tessel::DiagnosticLogStore::shared(), m_defaults, std::nullopt,
            [] { return std::chrono::system_clock::now(); });
    }
    return m_diagnostics.get();
}

PitBossLinking::App AppModel::pitBossLinkingApp()
{
    QPointer<AppModel> self(this);
    return PitBossLinking::App{
        [self]() -> SmokeStoreInterface * { return self ? self->store() : nullptr; },
        [self]() -> LiveService * { return self ? self->liveService() : nullptr; },
    };
}

void AppModel::setShowsSupport(bool shows)
{
    // std::exchange stores the new value and returns the old one, so the signal goes out only on a
    // real change, and its handlers already read the new value. The other setters built this way
    // work alike.
    if (std::exchange(m_showsSupport, shows) != shows)
        Q_EMIT showsSupportChanged();
}

void AppModel::setSelectedSmokeID(std::optional<QString> id)
{
    if (m_selectedSmokeID == id)
        return;
    m_selectedSmokeID = std::move(id);
    Q_EMIT selectedSmokeIDChanged();
}

void AppModel::setSelectedSmokerID(std::optional<QString> id)
{
    if (m_selectedSmokerID != id) {
        // Copied, not moved, because the id is needed again below. Choosing the same smoker twice
        // sends no second signal but still routes to it; clearing the choice routes nowhere.
        m_selectedSmokerID = id;
        Q_EMIT selectedSmokerIDChanged();
    }
    if (id)
        showSmoker(*id);
}

void AppModel::setSelectedCookID(std::optional<QString> id)
{
    if (m_selectedCookID == id)
        return;
    m_selectedCookID = std::move(id);
    Q_EMIT selectedCookIDChanged();
}

void AppModel::setSelectedTab(AppTab tab)
{
    if (std::exchange(m_selectedTab, tab) != tab)
        Q_EMIT selectedTabChanged();
}

void AppModel::setNewSmokeRequested(bool requested)
{
    if (std::exchange(m_newSmokeRequested, requested) != requested)
        Q_EMIT newSmokeRequestedChanged();
}

void AppModel::setNewSmokeSmokerID(std::optional<QString> id)
{
    if (m_newSmokeSmokerID == id)
        return;
    m_newSmokeSmokerID = std::move(id);
    Q_EMIT newSmokeSmokerIDChanged();
}

void AppModel::setShowsDevices(bool shows)
{
    if (std::exchange(m_showsDevices, shows) != shows)
        Q_EMIT showsDevicesChanged();
}

void AppModel::setPresentedSetup(std::optional<SetupEntry> entry)
{
    if (m_presentedSetup == entry)
        return;
    m_presentedSetup = std::move(entry);
    Q_EMIT presentedSetupChanged();
}

void AppModel::setAccountDeletedNotice(bool shown)
{
    if (std::exchange(m_accountDeletedNotice, shown) != shown)
        Q_EMIT accountDeletedNoticeChanged();
}

namespace {

std::optional<QString> optionalText(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

void AppModel::setSelectedSmokeIDText(const QString &id) { setSelectedSmokeID(optionalText(id)); }
void AppModel::setSelectedSmokerIDText(const QString &id) { setSelectedSmokerID(optionalText(id)); }
void AppModel::setSelectedCookIDText(const QString &id) { setSelectedCookID(optionalText(id)); }
void AppModel::setNewSmokeSmokerIDText(const QString &id) { setNewSmokeSmokerID(optionalText(id)); }

// An identity that fromIdentity does not accept has the same effect as an empty one: it clears the
// sheet.
void AppModel::setPresentedSetupText(const QString &identity)
{
    setPresentedSetup(identity.isEmpty() ? std::nullopt : SetupEntry::fromIdentity(identity));
}

namespace {

struct SetupName
{
    AppModel::SetupEntry::Kind kind;
    const char16_t *name;
};

// One table serves both directions, identity and fromIdentity. A kind without a row here would get
// an empty identity, which QML reads as no sheet.
constexpr SetupName setupNames[] = {
    {AppModel::SetupEntry::Kind::chooseGrills, u"chooseGrills"},
    {AppModel::SetupEntry::Kind::firstRun, u"firstRun"},
    {AppModel::SetupEntry::Kind::addSmoker, u"addSmoker"},
    {AppModel::SetupEntry::Kind::linkPitBoss, u"linkPitBoss"},
    {AppModel::SetupEntry::Kind::nearby, u"nearby"},
};

} // namespace

QString AppModel::SetupEntry::identity() const
{
    for (const SetupName &each : setupNames) {
        if (each.kind == kind)
            return kind == Kind::chooseGrills ? QString::fromUtf16(each.name) + u':' + accountID : QString::fromUtf16(each.name);
    }
    return {};
}

// The reverse of identity. Only the first colon separates, so an account id may contain colons
// itself: "chooseGrills:a:b" gives the account "a:b".
std::optional<AppModel::SetupEntry> AppModel::SetupEntry::fromIdentity(const QString &identity)
{
    const qsizetype colon = identity.indexOf(u':');
    const QString name = colon < 0 ? identity : identity.left(colon);
    for (const SetupName &each : setupNames) {
        if (name != QStringView(each.name))
            continue;
        // The colon is required for chooseGrills and refused for the other kinds: "chooseGrills"
        // and "nearby:x" both give none, while "chooseGrills:" passes with an empty account id.
        if (each.kind == Kind::chooseGrills)
            return colon < 0 ? std::nullopt : std::optional<SetupEntry>(chooseGrills(identity.mid(colon + 1)));
        return colon < 0 ? std::optional<SetupEntry>(SetupEntry{each.kind, {}}) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace cinderly

#include "moc_AppModel.cpp"
