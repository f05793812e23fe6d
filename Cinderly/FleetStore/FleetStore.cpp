/*
 * Holds the store's state changes and tells observers about them. The property setters assign
 * first and signal only on a difference, found by comparing one field or, for the maps, entry by
 * entry. The apply and remove functions edit an entry in place and signal unconditionally, while
 * applyLoaded sends a complete load through the setters. Each signal follows the assignment it
 * reports, so a directly connected slot reads the new value. Clearing a load problem or coming
 * back online also launches the tasks that send what was queued.
 */
#include "Cinderly/FleetStore/FleetStore.h"

#include "Cinderly/FleetStore/FleetService.h"

#include "Platform/Tasks/Clock.h"
#include "Platform/UserDefaults.h"

#include <utility>

namespace cinderly {

namespace {

// Stores the value either way (an equal value may share its data with the caller's) and says
// whether observers must hear of it.
template<class T>
bool storeChanged(T &field, T &&value)
{
    // Compared before the move, which overwrites the field.
    const bool changed = !(field == value);
    field = std::move(value);
    return changed;
}

// The keys whose entries differ between the two maps: added, replaced or removed.
template<class Map>
QStringList changedKeys(const Map &before, const Map &after)
{
    // With before {a:1, b:2} and after {b:3, c:4}, the first loop finds b (replaced) and c
    // (added), the second finds a (removed). The second takes only keys that after lacks, so no
    // key is listed twice.
    QStringList keys;
    for (auto entry = after.cbegin(); entry != after.cend(); ++entry) {
        const auto old = before.constFind(entry.key());
        if (old == before.cend() || !(*old == entry.value()))
            keys.append(entry.key());
    }
    for (auto entry = before.cbegin(); entry != before.cend(); ++entry) {
        if (!after.contains(entry.key()))
            keys.append(entry.key());
    }
    return keys;
}

} // namespace

// The empty environment selects the fallback for the clock, the date source and the defaults.
FleetStore::FleetStore(FleetService &service, QObject *parent)
    : FleetStore(service, Environment{}, parent)
{
}

// The store does not own the service or the clock, so both must outlive it. m_now is filled by
// calling the member m_currentDate, because environment.now may already be moved from; this needs
// m_currentDate to stay declared before m_now.
FleetStore::FleetStore(FleetService &service, Environment environment, QObject *parent)
    : SmokeStoreInterface(parent)
    , m_service(service)
    , m_clock(environment.clock ? environment.clock : &platform::ContinuousClock::shared())
    , m_currentDate(environment.now ? std::move(environment.now) : std::function<Date()>(&cinderly::currentDate))
    , m_defaults(environment.defaults ? std::move(environment.defaults) : platform::UserDefaults::standard())
    , m_presentsAlarm([](const ActiveAlert &) { return true; })
    , m_now(m_currentDate())
{
    // Attached last, when all members are initialised, as the service may use the store from here
    // on.
    m_service.attach(this);
}

FleetStore::~FleetStore()
{
    // The service keeps a weak reference; its tasks must not publish into a store being torn down.
    m_tasks.close();
}

void FleetStore::setPresentsAlarm(std::function<bool(const ActiveAlert &)> presentsAlarm)
{
    // An empty function brings back the default that accepts every alert, so m_presentsAlarm can
    // be called without a check.
    m_presentsAlarm = presentsAlarm ? std::move(presentsAlarm) : [](const ActiveAlert &) { return true; };
}

// Called by applyLoaded and by the functions that apply or remove a cook or a smoker. The plain
// setters do not call it, so a change made through them alone does not reach the callback.
void FleetStore::changed() const
{
    if (m_onChange)
        m_onChange();
}

void FleetStore::setSmokers(QList<Smoker> smokers)
{
    if (storeChanged(m_smokers, std::move(smokers)))
        Q_EMIT smokersChanged();
}

void FleetStore::setCooks(CookMap cooks)
{
    // Worked out while both maps still exist; the assignment below drops the old one.
    const QStringList changedIDs = changedKeys(m_cooks, cooks);
    m_cooks = std::move(cooks);
    if (changedIDs.isEmpty())
        return;
    // The whole new map is in place before the first signal, so a slot may look up other cooks
    // too. A removed cook is announced as well, and its lookup then finds nothing.
    for (const QString &id : changedIDs)
        Q_EMIT cookChanged(id);
    Q_EMIT cooksChanged();
}

void FleetStore::setSmokes(SmokeMap smokes)
{
    const QStringList changedIDs = changedKeys(m_smokes, smokes);
    m_smokes = std::move(smokes);
    if (changedIDs.isEmpty())
        return;
    for (const QString &id : changedIDs)
        Q_EMIT smokeChanged(id);
    Q_EMIT smokesChanged();
}

void FleetStore::setSmokesLoaded(bool loaded)
{
    // storeChanged binds only to rvalues, hence the move even for a plain bool or integer.
    if (storeChanged(m_smokesLoaded, std::move(loaded)))
        Q_EMIT smokesLoadedChanged();
}

void FleetStore::setHiddenNoteIDs(QSet<QString> ids)
{
    if (storeChanged(m_hiddenNoteIDs, std::move(ids)))
        Q_EMIT hiddenNoteIDsChanged();
}

void FleetStore::setHiddenPhotoIDs(QSet<QString> ids)
{
    if (storeChanged(m_hiddenPhotoIDs, std::move(ids)))
        Q_EMIT hiddenPhotoIDsChanged();
}

void FleetStore::setPendingNoteCount(std::int64_t count)
{
    if (storeChanged(m_pendingNoteCount, std::move(count)))
        Q_EMIT pendingNoteCountChanged();
}

void FleetStore::setCommands(CommandMap commands)
{
    const QStringList changedKeysList = changedKeys(m_commands, commands);
    m_commands = std::move(commands);
    if (changedKeysList.isEmpty())
        return;
    for (const QString &key : changedKeysList)
        Q_EMIT commandChanged(key);
    Q_EMIT commandsChanged();
}

void FleetStore::setAlerts(QList<ActiveAlert> alerts)
{
    if (storeChanged(m_alerts, std::move(alerts)))
        Q_EMIT alertsChanged();
}

void FleetStore::setVendorAccounts(QList<VendorAccount> accounts)
{
    if (storeChanged(m_vendorAccounts, std::move(accounts)))
        Q_EMIT vendorAccountsChanged();
}

void FleetStore::setAccount(std::optional<AccountState> account)
{
    if (storeChanged(m_account, std::move(account)))
        Q_EMIT accountChanged();
}

void FleetStore::setAccountUnit(SyncedSetting<TemperatureUnit> setting)
{
    if (storeChanged(m_accountUnit, std::move(setting)))
        Q_EMIT accountUnitChanged();
}

void FleetStore::setDefaultAutoStop(SyncedSetting<std::int64_t> setting)
{
    if (storeChanged(m_defaultAutoStop, std::move(setting)))
        Q_EMIT defaultAutoStopChanged();
}

void FleetStore::setAccountSettingsProblem(std::optional<QString> problem)
{
    if (storeChanged(m_accountSettingsProblem, std::move(problem)))
        Q_EMIT accountSettingsProblemChanged();
}

void FleetStore::setNewGrillsOnAccount(std::int64_t count)
{
    if (storeChanged(m_newGrillsOnAccount, std::move(count)))
        Q_EMIT newGrillsOnAccountChanged();
}

void FleetStore::setNewGrillsAccountID(std::optional<QString> id)
{
    if (storeChanged(m_newGrillsAccountID, std::move(id)))
        Q_EMIT newGrillsAccountIDChanged();
}

void FleetStore::setNow(Date now)
{
    if (storeChanged(m_now, std::move(now)))
        Q_EMIT nowChanged();
}

void FleetStore::setHasLoaded(bool loaded)
{
    if (storeChanged(m_hasLoaded, std::move(loaded)))
        Q_EMIT hasLoadedChanged();
}

void FleetStore::setLoadProblem(std::optional<QString> problem)
{
    // Read before the assignment, since only the step from a problem to none starts a replay. A
    // first load that had no problem before it starts none here.
    const bool hadProblem = m_loadProblem.has_value();
    if (storeChanged(m_loadProblem, std::move(problem)))
        Q_EMIT loadProblemChanged();
    // The queued quick notes waited for this load; they need not wait for the next activation.
    if (hadProblem && !m_loadProblem && m_hasLoaded)
        platform::launch(this, replayPendingActions());
}

void FleetStore::setConnection(ClientConnection connection)
{
    // Copied before the assignment because connectionDidChange judges the step from the old state
    // to the new one. It runs even when the value is equal.
    ClientConnection previous = m_connection;
    if (storeChanged(m_connection, std::move(connection)))
        Q_EMIT connectionChanged();
    connectionDidChange(previous);
}

void FleetStore::setToast(std::optional<Toast> toast)
{
    if (storeChanged(m_toast, std::move(toast)))
        Q_EMIT toastChanged();
}

void FleetStore::setPresentedAlert(std::optional<ActiveAlert> alert)
{
    if (storeChanged(m_presentedAlert, std::move(alert)))
        Q_EMIT presentedAlertChanged();
}

void FleetStore::setUnsentMarkCount(std::int64_t count)
{
    if (storeChanged(m_unsentMarkCount, std::move(count)))
        Q_EMIT unsentMarkCountChanged();
}

QVariant FleetStore::accountValue() const
{
    return m_account ? QVariant::fromValue(AccountStateValue(*m_account)) : QVariant();
}

QVariant FleetStore::toastValue() const
{
    if (!m_toast)
        return {};
    // The value tells only whether an undo exists; the action itself stays in the store.
    return QVariant::fromValue(ToastValue(m_toast->id, m_toast->text, m_toast->symbol, m_toast->undo.has_value()));
}

QVariant FleetStore::presentedAlertValue() const
{
    return m_presentedAlert ? QVariant::fromValue(AlertValue(*m_presentedAlert)) : QVariant();
}

void FleetStore::connectionDidChange(const ClientConnection &previous)
{
    // m_connection already holds the new state here. Offline to online launches both tasks;
    // offline to unreachable launches nothing, and unreachable to online then launches only the
    // replay.
    if (m_connection != ClientConnection::online())
        return;
    // Only a straight step back from offline sends what was queued meanwhile.
    if (previous.isOffline())
        platform::launch(this, flushPendingNotes());
    // The service answers again: the quick notes queued meanwhile go now.
    if (previous.isOffline() || std::holds_alternative<ClientConnection::Unreachable>(previous.value))
        platform::launch(this, replayPendingActions());
}

platform::Task<void> FleetStore::flushPendingNotes()
{
    const PendingNotesReport pendingNotes = co_await m_service.flushNotes();
    report(pendingNotes);
}

void FleetStore::applyLoaded(QList<Smoker> smokers, QList<Cook> cooks, QList<ActiveAlert> alerts,
                             QList<VendorAccount> vendorAccounts, std::optional<AccountState> account)
{
    setSmokers(std::move(smokers));
    CookMap byID;
    byID.reserve(cooks.size());
    // If two cooks share an id, the later one in the list wins.
    for (Cook &cook : cooks)
        byID.insert(cook.id, std::move(cook));
    setCooks(std::move(byID));
    setAlerts(std::move(alerts));
    setVendorAccounts(std::move(vendorAccounts));
    // Passed as a copy, because the account is read again below.
    setAccount(account);
    // Only the account part of each setting is overwritten, and the rest of it is kept. Without an
    // account the settings are reset whole, and signalled only if that changes them.
    if (account) {
        // Always announced: the account answered, even with the value it had.
        m_accountUnit.account = account->settings.unit;
        Q_EMIT accountUnitChanged();
        m_defaultAutoStop.account = account->settings.defaultAutoStopHours;
        Q_EMIT defaultAutoStopChanged();
    } else {
        setAccountUnit({});
        setDefaultAutoStop({});
    }
    // Set after the lists, so an observer waiting for it finds them replaced, and before the
    // problem is cleared: setLoadProblem starts the replay only when m_hasLoaded is already true.
    setHasLoaded(true);
    setLoadProblem(std::nullopt);
    changed();
}

void FleetStore::apply(const Cook &cook)
{
    m_cooks.insert(cook.id, cook);
    Q_EMIT cookChanged(cook.id);
    Q_EMIT cooksChanged();
    changed();
}

void FleetStore::apply(const Smoker &smoker)
{
    const auto found = std::find_if(m_smokers.begin(), m_smokers.end(),
                                    [&](const Smoker &each) { return each.id == smoker.id; });
    // Replacing in place keeps the smoker's position in the list; a new one goes to the end.
    if (found != m_smokers.end())
        *found = smoker;
    else
        m_smokers.append(smoker);
    Q_EMIT smokersChanged();
    changed();
}

void FleetStore::removeSmoker(const QString &id)
{
    m_smokers.removeIf([&](const Smoker &smoker) { return smoker.id == id; });
    // Sent even when no smoker had the id.
    Q_EMIT smokersChanged();
    changed();
}

void FleetStore::apply(const VendorAccount &account)
{
    const auto found = std::find_if(m_vendorAccounts.begin(), m_vendorAccounts.end(),
                                    [&](const VendorAccount &each) { return each.id == account.id; });
    if (found != m_vendorAccounts.end())
        *found = account;
    else
        m_vendorAccounts.append(account);
    Q_EMIT vendorAccountsChanged();
}

void FleetStore::removeVendorAccount(const QString &id)
{
    m_vendorAccounts.removeIf([&](const VendorAccount &account) { return account.id == id; });
    Q_EMIT vendorAccountsChanged();
    // False when no account id is set, whatever the id passed in. The count is zeroed before the
    // id is dropped, so a slot on newGrillsAccountIDChanged sees both cleared.
    if (m_newGrillsAccountID == id) {
        setNewGrillsOnAccount(0);
        m_newGrillsAccountID.reset();
        Q_EMIT newGrillsAccountIDChanged();
    }
}

} // namespace cinderly

#include "moc_FleetStore.cpp"
