/*
 * Turns the fleet store's smokers and linked accounts into rows for QML, and runs the refresh that
 * asks the service for new grills. Rows are built anew on each read and not cached; the store's
 * signals are passed on as rowsChanged so that bindings read them again. The refresh is a
 * coroutine launched on the live service, so it can outlast this object and reaches the model,
 * store and app through guarded pointers. The refreshing flag keeps a second run from starting
 * meanwhile.
 */
#include "Cinderly/Settings/DevicesSettingsModel.h"

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/App/AppModel.h"
#include "Cinderly/DesignSystem/StatusTone.h"
#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/LiveService/ServiceFailures.h"

#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TaskHandle.h"

#include <QtCore/quuid.h>
#include <QtCore/qvariantmap.h>

namespace cinderly {

namespace {

int toneValue(StatusTone tone)
{
    return static_cast<int>(tone);
}

// Sets a status line along with the badge. A default RowStatus has neither, and smokers() then
// supplies the line itself.
DevicesSettingsModel::RowStatus badgeFor(const char *label, const char *symbol, StatusTone tone, const QString &line)
{
    return {QString::fromUtf8(label), QString::fromUtf8(symbol), toneValue(tone), line};
}

} // namespace

DevicesSettingsModel::DevicesSettingsModel(QObject *parent)
    : QObject(parent)
{
}

DevicesSettingsModel::~DevicesSettingsModel() = default;

void DevicesSettingsModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    // The old store may live on, and without this its changes would still emit rowsChanged here.
    // Only the connections made by this method are cut, so others between the two objects stay.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_store = store;
    if (store) {
        // The braced list needs signals of one and the same type; a signal with other parameters
        // has to be connected on its own.
        for (auto signal : {&FleetStore::smokersChanged, &FleetStore::smokesChanged, &FleetStore::cooksChanged,
                            &FleetStore::alertsChanged, &FleetStore::vendorAccountsChanged})
            m_connections.append(connect(store, signal, this, &DevicesSettingsModel::rowsChanged));
        // A reading changes a cook; only a change of its state changes a row, but the rows are few.
        m_connections.append(connect(store, &FleetStore::cookChanged, this, &DevicesSettingsModel::rowsChanged));
        m_connections.append(connect(store, &FleetStore::smokeChanged, this, &DevicesSettingsModel::rowsChanged));
    }
    Q_EMIT storeChanged();
    // Emitted for a null store too, so that the rows of the former store give way to empty lists.
    Q_EMIT rowsChanged();
}

void DevicesSettingsModel::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    // A running refresh() keeps the pointer it copied at its start, so a new app counts from the
    // next refresh on.
    m_app = app;
    Q_EMIT appChanged();
}

// Goes from the smoker to its current smoke, then to the first device entry in that smoke with the
// smoker's id, and picks the badge by that device's state. Where one of these steps finds nothing,
// the result is the empty status, which means no badge.
DevicesSettingsModel::RowStatus DevicesSettingsModel::rowStatus(const FleetStore &store, const Smoker &smoker)
{
    const std::optional<Smoke> smoke = store.currentSmoke(smoker.id);
    if (!smoke)
        return {};
    const SmokeDevice *device = nullptr;
    for (const SmokeDevice &candidate : smoke->devices) {
        if (candidate.smokerID == smoker.id) {
            device = &candidate;
            break;
        }
    }
    if (!device)
        return {};
    switch (device->state) {
    case DeviceState::scheduled: {
        // A device can still be marked scheduled when its smoke is done; it then has nothing left
        // to wait for and gets no badge.
        if (smokeStatus(*smoke) == SmokeStatus::done)
            return {};
        QString line = smoke->title;
        // With a start phase that the smoke still has, the line reads like "Brisket, at Wrap"; if
        // the id is unset or matches no phase, it is the title alone.
        if (device->startPhaseID) {
            if (const SmokePhase *phase = smoke->phase(*device->startPhaseID))
                line += QStringLiteral(", at ") + phase->name;
        }
        return badgeFor("Waiting", "clock", StatusTone::Neutral, line);
    }
    case DeviceState::recording: {
        // Checked before the cook's own state, so a lost connection wins even while the cook still
        // counts as live.
        for (const ActiveAlert &alert : store.alerts(smoker.id)) {
            if (alert.kind == QLatin1String("connection-lost"))
                return badgeFor("Lost contact", "exclamationmark.triangle.fill", StatusTone::Alarm, smoke->title);
        }
        // A recording device may have no cook in the store yet; it shows the same badge as a cook
        // that is waiting.
        const std::optional<Cook> cook = store.cook(*device);
        if (!cook)
            return badgeFor("Waiting", "hourglass", StatusTone::Neutral, smoke->title);
        switch (cook->state) {
        case CookState::waiting:
            return badgeFor("Waiting", "hourglass", StatusTone::Neutral, smoke->title);
        case CookState::live:
            return badgeFor("Live", "dot.radiowaves.left.and.right", StatusTone::Live, smoke->title);
        case CookState::stale:
            return badgeFor("Stale", "clock.badge.exclamationmark", StatusTone::Stale, smoke->title);
        case CookState::offline:
            return badgeFor("Offline", "wifi.slash", StatusTone::Neutral, smoke->title);
        case CookState::stopped:
            return badgeFor("Stopped", "stop.circle", StatusTone::Neutral, smoke->title);
        case CookState::notMonitoring:
            return badgeFor("Not recording", "moon.zzz", StatusTone::Quiet, smoke->title);
        }
        return {};
    }
    // These give the empty status, so the row has no badge. The "Stopped" badge above is for a
    // stopped cook whose device is still recording.
    case DeviceState::stopped:
    case DeviceState::failed:
    case DeviceState::unknown:
        return {};
    }
    return {};
}

// A working account reads "Linked" whatever its status word is; the others show their own word.
// The symbol comes from the account in all cases, and only the tone depends on health.
DevicesSettingsModel::Badge DevicesSettingsModel::accountBadge(const VendorAccount &account)
{
    switch (account.health) {
    case VendorAccount::Health::working:
        return {QStringLiteral("Linked"), account.statusSymbol, toneValue(StatusTone::Live)};
    case VendorAccount::Health::needsNewPassword:
    case VendorAccount::Health::failing:
        return {account.statusWord, account.statusSymbol, toneValue(StatusTone::Stale)};
    case VendorAccount::Health::linking:
    case VendorAccount::Health::unknown:
        break;
    }
    return {account.statusWord, account.statusSymbol, toneValue(StatusTone::Neutral)};
}

QString DevicesSettingsModel::refreshText(int newGrills)
{
    // Zero and negative counts share the "up to date" text; 1 has its own singular form, and 3
    // gives "Found 3 new grills."
    if (newGrills <= 0)
        return QStringLiteral("Up to date. No new grills on Pit Boss.");
    if (newGrills == 1)
        return QStringLiteral("Found 1 new grill.");
    return QStringLiteral("Found ") + QString::number(newGrills) + QStringLiteral(" new grills.");
}

QVariantList DevicesSettingsModel::smokers() const
{
    QVariantList rows;
    if (!m_store)
        return rows;
    for (const Smoker &smoker : m_store->smokers()) {
        const RowStatus status = rowStatus(*m_store, smoker);
        const QString line = status.statusLine.value_or(QStringLiteral("Not recording"));
        // Joined with commas for screen readers, leaving out empty parts: "Patio, X1, Live,
        // Brisket", or "Patio, Not recording" for a smoker with no model name and no status.
        QStringList spoken{smoker.name};
        if (!smoker.profile.modelName.isEmpty())
            spoken.append(smoker.profile.modelName);
        if (!status.badgeLabel.isEmpty())
            spoken.append(status.badgeLabel);
        spoken.append(line);
        rows.append(QVariantMap{{QStringLiteral("id"), smoker.id},
                                {QStringLiteral("name"), smoker.name},
                                {QStringLiteral("modelName"), smoker.profile.modelName},
                                {QStringLiteral("badgeLabel"), status.badgeLabel},
                                {QStringLiteral("badgeSymbol"), status.badgeSymbol},
                                {QStringLiteral("badgeTone"), status.badgeTone},
                                {QStringLiteral("statusLine"), line},
                                {QStringLiteral("accessibleName"), spoken.join(QStringLiteral(", "))}});
    }
    return rows;
}

QVariantList DevicesSettingsModel::accounts() const
{
    QVariantList rows;
    if (!m_store)
        return rows;
    const QList<VendorAccount> &linked = m_store->vendorAccounts();
    for (const VendorAccount &account : linked) {
        const Badge badge = accountBadge(account);
        // A single account needs no telling apart and is titled "Account"; with two or more, the
        // email hint distinguishes them.
        rows.append(QVariantMap{{QStringLiteral("id"), account.id},
                                {QStringLiteral("title"), linked.size() == 1 ? QStringLiteral("Account") : account.emailHint},
                                {QStringLiteral("badgeLabel"), badge.label},
                                {QStringLiteral("badgeSymbol"), badge.symbol},
                                {QStringLiteral("badgeTone"), badge.tone},
                                {QStringLiteral("grillCount"), QVariant::fromValue(account.grillCount)}});
    }
    return rows;
}

bool DevicesSettingsModel::canRefresh() const
{
    if (!m_store)
        return false;
    // This is the same test by which refresh() picks accounts, so true means at least one would be
    // synced. Keep the two alike.
    for (const VendorAccount &account : m_store->vendorAccounts()) {
        if (account.health != VendorAccount::Health::needsNewPassword)
            return true;
    }
    return false;
}

void DevicesSettingsModel::refreshFromPitBoss()
{
    if (m_refreshing || !m_store)
        return;
    LiveService *service = m_store->service().liveService();
    if (!service)
        return;
    // Set before the launch, so that another call returns early from here on; refresh() clears it
    // through finish().
    setRefreshing(true);
    // The refresh belongs to the live service: it finishes when the pane has gone, and ends with
    // the service.
    platform::launch(service, refresh(m_store));
}

// The model, store and app can be destroyed at any co_await. Members are therefore read only
// before the first one, and afterwards the code uses its own locals and tests the guarded pointers
// before use.
platform::Task<void> DevicesSettingsModel::refresh(QPointer<FleetStore> store)
{
    QPointer<DevicesSettingsModel> self(this);
    QPointer<AppModel> app = m_app;
    const auto finish = [self] {
        if (self)
            self->setRefreshing(false);
    };
    // The ids are copied because the store's account list may change while a sync is awaited,
    // which would upset a loop running over it.
    QStringList accountIDs;
    for (const VendorAccount &account : store->vendorAccounts()) {
        if (account.health != VendorAccount::Health::needsNewPassword)
            accountIDs.append(account.id);
    }
    LiveService *service = store->service().liveService();
    int newGrills = 0;
    std::optional<QString> chooserAccount;
    for (const QString &accountID : std::as_const(accountIDs)) {
        std::optional<QString> failure;
        try {
            const QList<DiscoveredGrill> grills = co_await service->syncVendorAccount(accountID);
            int found = 0;
            for (const DiscoveredGrill &grill : grills) {
                // Counts only grills that are both new and can be added, so the toast's number may
                // be lower than what the sync returned.
                if (grill.isNew && grill.canAdd())
                    ++found;
            }
            // Keeps the first account with a find. If three accounts bring 0, 2 and 1 grills, the
            // chooser gets the second and the toast says 3.
            if (found > 0 && !chooserAccount)
                chooserAccount = accountID;
            newGrills += found;
        } catch (const platform::CancellationError &) {
            // Caught ahead of the general handler so that a cancelled task is not shown to the
            // user as a service failure.
            throw;
        } catch (...) {
            failure = serviceError(std::current_exception()).errorDescription();
        }
        // One failed account ends the whole refresh: later accounts are not synced, and neither
        // the toast nor the chooser appears, even if earlier accounts brought grills.
        if (failure) {
            if (store)
                store->showFailure(*failure);
            finish();
            co_return;
        }
    }
    try {
        co_await service->loadVendorAccounts();
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        // The count still stands.
    }
    // The count is reported only if the store outlived the awaits. Each toast gets a fresh id, so
    // two with the same text remain distinct.
    if (store) {
        store->show(FleetStore::Toast{QUuid::createUuid().toString(QUuid::WithoutBraces), refreshText(newGrills),
                                      newGrills > 0 ? QStringLiteral("plus.circle") : QStringLiteral("checkmark.circle"),
                                      std::nullopt});
    }
    // The chooser opens on an account that brought new grills, while the store still lists it.
    if (chooserAccount && app && store) {
        for (const VendorAccount &account : store->vendorAccounts()) {
            if (account.id == *chooserAccount) {
                app->setPresentedSetup(AppModel::SetupEntry::chooseGrills(*chooserAccount));
                break;
            }
        }
    }
    finish();
}

void DevicesSettingsModel::setRefreshing(bool refreshing)
{
    // Signals only a real change, so setting the same value twice does not notify bindings again.
    if (m_refreshing == refreshing)
        return;
    m_refreshing = refreshing;
    Q_EMIT refreshingChanged();
}

} // namespace cinderly

#include "moc_DevicesSettingsModel.cpp"
