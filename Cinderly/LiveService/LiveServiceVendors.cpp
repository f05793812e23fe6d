// Linked Pit Boss accounts: link, list and re-sync their grills, replace the password, unlink, and
// the periodic count of new grills that feeds the banner.

#include "Cinderly/LiveService/LiveService.h"

#include "Cinderly/LiveService/FleetConversions.h"
#include "Cinderly/LiveService/RecordConversions.h"
#include "Cinderly/LiveService/ServiceFailures.h"

#include "CinderlyModels/Smokers/DiscoveredGrill.h"
#include "CinderlyModels/Smokers/Smoker.h"
#include "CinderlyModels/Smokers/VendorAccount.h"

#include "Platform/Tasks/TaskErrors.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

// Pit Boss accounts are linked with this country; the service knows no other yet.
const QString pitBossCountry = u"US"_s;

// Cancellation goes through unchanged, so that callers can still recognise it and do not show it
// as an error. Other failures become a vendor error for the given action. It does not return,
// which is why callers can use their result right after the catch block.
[[noreturn]] void rethrowAsVendorError(const std::exception_ptr &error, api::VendorAction action)
{
    if (isCancellation(error))
        std::rethrow_exception(error);
    throw vendorError(error, action);
}

} // namespace

// Adds the name of the smoker a grill already belongs to. The name stays empty when the grill has
// no smoker, or when its smoker is not in the held list.
QList<DiscoveredGrill> LiveService::makeDiscoveredGrills(const std::vector<models::DiscoveredGrill> &grills,
                                                         const QString &vendorAccountID) const
{
    QList<DiscoveredGrill> converted;
    for (const models::DiscoveredGrill &grill : grills) {
        std::optional<QString> existing;
        if (grill.smokerId) {
            if (const models::Smoker *smoker = findSmoker(m_smokers, *grill.smokerId))
                existing = smoker->name;
        }
        converted.append(makeDiscoveredGrill(grill, vendorAccountID, existing));
    }
    return converted;
}

// Keeps the held accounts and the store in step: a known account is replaced in place, a new one
// goes to the end.
void LiveService::upsertVendorAccount(const models::VendorAccount &account)
{
    const auto found = std::find_if(m_vendorAccounts.begin(), m_vendorAccounts.end(),
                                    [&](const models::VendorAccount &each) { return each.id == account.id; });
    if (found != m_vendorAccounts.end())
        *found = account;
    else
        m_vendorAccounts.push_back(account);
    if (m_store)
        m_store->upsertVendorAccount(makeVendorAccount(account));
}

// Links the account and returns it with its grills from a single answer. The account is recorded
// only after the call succeeds.
platform::Task<LinkedAccount> LiveService::linkPitBoss(QString email, QString password)
{
    const api::CinderlyClient client = requireClient();
    std::optional<models::VendorAccountWithGrills> linked;
    try {
        linked = co_await client.linkPitBoss(email, password, pitBossCountry);
    } catch (...) {
        rethrowAsVendorError(std::current_exception(), api::VendorAction::link);
    }
    upsertVendorAccount(linked->account);
    co_return LinkedAccount{makeVendorAccount(linked->account), makeDiscoveredGrills(linked->grills.items, linked->account.id)};
}

// Only reads the list; unlike a sync, it neither refreshes the account nor touches the banner's
// count.
platform::Task<QList<DiscoveredGrill>> LiveService::discoveredGrills(QString vendorAccountID)
{
    const api::CinderlyClient client = requireClient();
    std::optional<models::DiscoveredGrillList> list;
    try {
        list = co_await client.listDiscoveredGrills(vendorAccountID);
    } catch (...) {
        rethrowAsVendorError(std::current_exception(), api::VendorAction::sync);
    }
    co_return makeDiscoveredGrills(list->items, vendorAccountID);
}

// Runs the sync, then reads the account, and only then reports a failed sync. The banner count
// changes only when the sync succeeded.
platform::Task<QList<DiscoveredGrill>> LiveService::syncVendorAccount(QString vendorAccountID)
{
    const api::CinderlyClient client = requireClient();
    std::optional<models::DiscoveredGrillList> list;
    std::exception_ptr syncFailure;
    try {
        list = co_await client.syncVendorAccount(vendorAccountID);
    } catch (...) {
        // The failure is held back so the account can be read first. A cancellation is not held
        // back, since the caller no longer waits for either step.
        syncFailure = std::current_exception();
        if (isCancellation(syncFailure))
            throw;
    }
    // Read either way, so that the account's state is fresh after a failed sync too.
    try {
        // A failure of this read is dropped: the account keeps its earlier state, and the result
        // depends on the sync alone.
        const models::VendorAccount account = co_await client.getVendorAccount(vendorAccountID);
        upsertVendorAccount(account);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
    }
    if (syncFailure)
        rethrowAsVendorError(syncFailure, api::VendorAction::sync);
    // The list is set here, because a sync that failed has already left by the throw above.
    noteNewGrills(*list);
    co_return makeDiscoveredGrills(list->items, vendorAccountID);
}

platform::Task<void> LiveService::updateVendorPassword(QString vendorAccountID, QString email, QString password)
{
    const api::CinderlyClient client = requireClient();
    std::optional<models::VendorAccount> account;
    try {
        account = co_await client.updateVendorPassword(vendorAccountID, email, password, pitBossCountry);
    } catch (...) {
        rethrowAsVendorError(std::current_exception(), api::VendorAction::updatePassword);
    }
    upsertVendorAccount(*account);
}

// Unlinks on the service first, then drops the account from the held list and the store. If the
// smokers are not kept, the fleet is fetched again as well.
platform::Task<void> LiveService::unlinkVendorAccount(QString vendorAccountID, bool keepSmokers)
{
    const api::CinderlyClient client = requireClient();
    try {
        co_await client.unlinkVendorAccount(vendorAccountID, keepSmokers);
    } catch (...) {
        rethrowAsVendorError(std::current_exception(), api::VendorAction::unlink);
    }
    std::erase_if(m_vendorAccounts, [&](const models::VendorAccount &each) { return each.id == vendorAccountID; });
    if (m_store)
        m_store->removeVendorAccount(vendorAccountID);
    if (keepSmokers)
        co_return;
    // The removed smokers leave the fleet.
    try {
        // A failed refresh is not passed on, as the unlinking itself has already succeeded;
        // cancellation still is.
        co_await refresh(true);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
    }
}

platform::Task<void> LiveService::loadVendorAccounts()
{
    const api::CinderlyClient client = requireClient();
    // Filled apart from m_vendorAccounts, so a failed call leaves the accounts held so far in
    // place.
    std::vector<models::VendorAccount> accounts;
    try {
        accounts = co_await client.listVendorAccounts();
    } catch (...) {
        rethrowAsVendorError(std::current_exception(), api::VendorAction::sync);
    }
    m_vendorAccounts = std::move(accounts);
    if (m_store) {
        QList<VendorAccount> converted;
        for (const models::VendorAccount &account : m_vendorAccounts)
            converted.append(makeVendorAccount(account));
        m_store->setVendorAccounts(std::move(converted));
    }
}

// Folds one account's new grills into the banner. If the banner already points at this account,
// its count replaces the old one; otherwise it is added. With 3 shown for account A, a list from A
// with 2 gives 2, while a list from B with 2 gives 5 and points at B. A list from B with none
// leaves 3 and A.
void LiveService::noteNewGrills(const models::DiscoveredGrillList &list)
{
    if (!m_store)
        return;
    const std::int64_t found = list.newGrillCount();
    const std::int64_t base = m_store->newGrillsAccountID() == list.vendorAccountId ? 0 : m_store->newGrillsOnAccount();
    const std::int64_t total = base + found;
    const std::optional<QString> pointAt = found >= 1 ? std::optional<QString>(list.vendorAccountId) : m_store->newGrillsAccountID();
    if (m_store->newGrillsOnAccount() != total)
        m_store->setNewGrillsOnAccount(total);
    // A total of zero clears the account as well, so the banner does not point anywhere without
    // grills to show.
    m_store->setNewGrillsAccountID(total >= 1 ? pointAt : std::nullopt);
}

// Counts afresh over the linked accounts and overwrites the banner, where noteNewGrills adjusts it
// for one account. It can be called often, as it returns early without a client or soon after the
// last check.
platform::Task<void> LiveService::checkForNewGrills()
{
    if (!m_client)
        co_return;
    const platform::Clock::Instant checkedAt = m_clock->now();
    // The limit itself still counts as too soon: a call exactly 600 seconds after the last check
    // returns, and one just after that goes ahead.
    if (m_lastNewGrillCheck && checkedAt - *m_lastNewGrillCheck <= 600s)
        co_return;
    // Noted before the first request, so that a second call made while this one is waiting returns
    // at once, and a failed check also waits its turn.
    m_lastNewGrillCheck = checkedAt;
    const api::CinderlyClient client = *m_client;
    std::int64_t total = 0;
    std::optional<QString> firstWithNew;
    // Looped over as a copy, because m_vendorAccounts may be changed while a request is awaited,
    // which would invalidate the iteration.
    const std::vector<models::VendorAccount> accounts = m_vendorAccounts;
    for (const models::VendorAccount &account : accounts) {
        if (account.status != models::VendorAccount::Status::ok)
            continue;
        try {
            const models::DiscoveredGrillList list = co_await client.listDiscoveredGrills(account.id);
            const std::int64_t found = list.newGrillCount();
            total += found;
            // The banner points at the first account in list order that has new grills: with
            // counts 0, 2 and 1 the total is 3 and the second account is chosen.
            if (found > 0 && !firstWithNew)
                firstWithNew = account.id;
        } catch (const platform::CancellationError &) {
            throw;
        } catch (...) {
            // That account is left out of the count.
        }
    }
    if (!m_store)
        co_return;
    if (m_store->newGrillsOnAccount() != total)
        m_store->setNewGrillsOnAccount(total);
    m_store->setNewGrillsAccountID(total > 0 ? firstWithNew : std::nullopt);
}

} // namespace cinderly
