/*
 * Runs the linking flow as coroutines over shared state. link() or loadGrills() fetches an
 * account's grills, apply() stores them sorted with a first choice, toggle() changes that choice,
 * and add() sends it to the live service. sync() fetches again for the account apply() stored, so
 * it does nothing before a list was applied. Each of these four coroutines sets its busy flag and
 * emits statusChanged before it waits, then turns an error into m_problem through
 * linkingFailure().
 */
#include "Cinderly/SmokeService/PitBossLinking.h"

#include "Cinderly/Domain/FileNameOrder.h"
#include "Cinderly/Domain/TextRules.h"
#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/LiveService/LiveServiceLog.h"
#include "Cinderly/LiveService/ServiceError.h"
#include "Cinderly/SmokeService/SmokeStoreInterface.h"

#include "TesselCore/TesselLogger.h"

#include "Platform/Tasks/TaskErrors.h"


#include <algorithm>
#include <ostream>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// The failure as a ServiceError, whatever reached the flow; a cancellation goes on as it is.
ServiceError linkingFailure(const std::exception_ptr &error)
{
    // Rethrowing is the way to get at the type behind an exception_ptr. An exception of an unknown
    // type leaves the last handler empty-handed and is reported as unreachable.
    try {
        std::rethrow_exception(error);
    } catch (const ServiceError &failure) {
        return failure;
    } catch (const platform::CancellationError &) {
        // Leaves this function as an exception, so a caller's lines after linkingFailure() do not
        // run for a cancellation.
        throw;
    } catch (...) {
    }
    return ServiceError::unreachable();
}

// Made once: the flow sorts on the main thread only.
const QCollator &nicknameCollator()
{
    static const QCollator collator = fileNameCollator();
    return collator;
}

} // namespace

PitBossLinking::PitBossLinking(App app, QObject *parent) : QObject(parent), m_app(std::move(app)) {}

PitBossLinking::~PitBossLinking()
{
    m_tasks.close();
    clearPassword();
}

// Stores and emits only on a real change, so a binding that writes back the same value causes no
// loop. The signal comes after the store, so its handlers read the new value.
template<class T>
void PitBossLinking::assign(T &field, T value, void (PitBossLinking::*changed)())
{
    if (field == value)
        return;
    field = std::move(value);
    Q_EMIT(this->*changed)();
}

void PitBossLinking::setEmail(const QString &email)
{
    assign(m_email, email, &PitBossLinking::credentialsChanged);
}

void PitBossLinking::setPassword(const QString &password)
{
    assign(m_password, password, &PitBossLinking::credentialsChanged);
}

void PitBossLinking::setExplaining(bool explaining)
{
    assign(m_explaining, explaining, &PitBossLinking::credentialsChanged);
}

void PitBossLinking::clearPassword()
{
    // A second call, such as end() followed by the destructor, emits nothing.
    if (m_password.isEmpty())
        return;
    // Overwritten where this flow holds the only copy; a copy handed on keeps its own.
    m_password.fill(u'\0');
    // Has to follow the fill: clear() lets go of the buffer, and there would be nothing left to
    // overwrite.
    m_password.clear();
    Q_EMIT credentialsChanged();
}

void PitBossLinking::end()
{
    clearPassword();
}

LiveService *PitBossLinking::service() const
{
    // The function itself may be unset, and calling an empty std::function throws, so that case is
    // answered with null too.
    return m_app.service ? m_app.service() : nullptr;
}

LiveService &PitBossLinking::requireService() const
{
    // The coroutines call this inside their try blocks, so a missing service ends up in m_problem
    // like any failed request.
    LiveService *live = service();
    if (!live)
        throw ServiceError::notConnected();
    return *live;
}

bool PitBossLinking::canLink() const
{
    // The email is judged as link() sends it, without outer spaces and tabs. The password is taken
    // as typed, since a space may belong to it.
    return !m_working && !trimmingSpacesAndTabs(m_email).isEmpty() && !m_password.isEmpty();
}

int PitBossLinking::remainingSlots() const
{
    SmokeStoreInterface *store = m_app.store ? m_app.store() : nullptr;
    const qsizetype smokers = store ? store->smokers().size() : 0;
    // Never negative: 7 smokers leave 3 slots, and 12 leave 0. Without a store the count is 0, so
    // all 10 slots are free.
    return smokers <= smokerLimit ? smokerLimit - int(smokers) : 0;
}

int PitBossLinking::addableCount() const
{
    return int(std::count_if(m_grills.cbegin(), m_grills.cend(), [](const DiscoveredGrill &grill) { return grill.canAdd(); }));
}

QString PitBossLinking::addButtonTitle() const
{
    // Only exactly one takes the singular; an empty choice reads "Add 0 Grills".
    if (m_chosen.size() == 1)
        return u"Add 1 Grill"_s;
    return u"Add "_s + QString::number(m_chosen.size()) + u" Grills"_s;
}

bool PitBossLinking::isOverLimit(const DiscoveredGrill &grill) const
{
    // A chosen grill is never over the limit, so it can still be taken out of a full choice. With
    // 8 smokers and two grills chosen, every other grill is over it.
    if (m_chosen.contains(grill.id))
        return false;
    return m_chosen.size() >= remainingSlots();
}

void PitBossLinking::toggle(const DiscoveredGrill &grill)
{
    if (!grill.canAdd())
        return;
    // Works on a copy so that assign() can compare old and new. When the slots are full the copy
    // stays unchanged, and no signal goes out.
    QSet<QString> chosen = m_chosen;
    if (chosen.contains(grill.id))
        chosen.remove(grill.id);
    else if (chosen.size() < remainingSlots())
        chosen.insert(grill.id);
    assign(m_chosen, std::move(chosen), &PitBossLinking::grillsChanged);
}

std::optional<QString> PitBossLinking::failure(const DiscoveredGrill &grill) const
{
    for (const AddedGrills::Failure &failure : m_failures) {
        if (failure.grillID == grill.id)
            return failure.message;
    }
    return std::nullopt;
}

bool PitBossLinking::sortsBefore(const DiscoveredGrill &a, const DiscoveredGrill &b)
{
    // Each rule decides only when the two grills differ in it. Equal nicknames give false both
    // ways, as a sort's comparison must.
    if (a.canAdd() != b.canAdd())
        return a.canAdd();
    if (a.isNew != b.isNew)
        return a.isNew;
    return nicknameCollator().compare(a.nickname, b.nickname) < 0;
}

// Replaces the list, the account and the choice together, and drops the results of an earlier add.
// Whoever wants to keep a choice or report failures has to set them after this call, as add()
// does.
void PitBossLinking::apply(QList<DiscoveredGrill> grills, const QString &accountID)
{
    // Sorted before choosing, because the slots go to the grills at the front. Stable, so equal
    // grills keep the order they came in.
    std::stable_sort(grills.begin(), grills.end(), &PitBossLinking::sortsBefore);
    QSet<QString> chosen;
    const int slots = remainingSlots();
    for (const DiscoveredGrill &grill : grills) {
        if (chosen.size() >= slots)
            break;
        // Only ready grills are chosen beforehand. With 8 smokers and three ready grills, the
        // first two are chosen and the third is left to the user.
        if (grill.status == DiscoveredGrill::Status::ready)
            chosen.insert(grill.id);
    }
    // Both comparisons must come before the members are overwritten. The signals wait until all
    // fields are stored, so no handler sees a new list with an old choice.
    const bool changed = m_accountID != accountID || m_grills != grills || m_chosen != chosen;
    const bool resultsReset = !m_failures.isEmpty() || m_reachedSmokerLimit;
    m_accountID = accountID;
    m_grills = std::move(grills);
    m_failures.clear();
    m_reachedSmokerLimit = false;
    m_chosen = std::move(chosen);
    if (changed)
        Q_EMIT grillsChanged();
    if (resultsReset)
        Q_EMIT statusChanged();
}

platform::Task<bool> PitBossLinking::link()
{
    // Also refuses a second attempt while one is running, without touching that attempt's state.
    if (!canLink())
        co_return false;
    m_working = true;
    m_problem.reset();
    m_existingAccountID.reset();
    Q_EMIT statusChanged();

    std::optional<LinkedAccount> linked;
    std::exception_ptr failure;
    try {
        const QString email = trimmingSpacesAndTabs(m_email);
        linked = co_await requireService().linkPitBoss(email, m_password);
    } catch (...) {
        // Kept rather than handled here, so that success, error and cancellation all pass the
        // clearing of the password below.
        failure = std::current_exception();
    }
    // Whatever the outcome, the password is not kept past the attempt.
    clearPassword();
    if (failure) {
        const ServiceError error = linkingFailure(failure);
        m_problem = error.errorDescription();
        // An account that is already linked is an expected answer: its ID is kept for the caller
        // and nothing is logged as an error.
        if (error.kind() == ServiceError::Kind::vendorAlreadyLinked)
            m_existingAccountID = error.accountID();
        else
            liveservicelog::app().error(u"Linking a Pit Boss account failed."_s, error);
        m_working = false;
        Q_EMIT statusChanged();
        co_return false;
    }
    // Runs while m_working is still true, so the list is in place when the final statusChanged
    // reports the end.
    apply(linked->grills, linked->account.id);
    liveservicelog::app().notice(u"Linked a Pit Boss account: "_s + QString::number(m_grills.size()) + u" grills, "_s
                                 + QString::number(addableCount()) + u" can be added"_s);
    m_working = false;
    Q_EMIT statusChanged();
    co_return true;
}

// The ID is taken by value, because a reference parameter could dangle once the coroutine is
// suspended. A failed load leaves the earlier list, choice and account as they were.
platform::Task<bool> PitBossLinking::loadGrills(QString vendorAccountID)
{
    m_loadingGrills = true;
    m_problem.reset();
    Q_EMIT statusChanged();
    std::optional<QList<DiscoveredGrill>> grills;
    std::exception_ptr failure;
    try {
        grills = co_await requireService().discoveredGrills(vendorAccountID);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        m_problem = linkingFailure(failure).errorDescription();
        m_loadingGrills = false;
        Q_EMIT statusChanged();
        co_return false;
    }
    apply(std::move(*grills), vendorAccountID);
    m_loadingGrills = false;
    Q_EMIT statusChanged();
    co_return true;
}

platform::Task<void> PitBossLinking::sync()
{
    if (!m_accountID || m_syncing)
        co_return;
    // Copied, since another apply() may change m_accountID during the wait.
    const QString accountID = *m_accountID;
    m_syncing = true;
    m_syncNote.reset();
    m_problem.reset();
    Q_EMIT statusChanged();
    // The IDs shown before the request, collected now because the list may be replaced by the time
    // the answer arrives.
    QSet<QString> known;
    for (const DiscoveredGrill &grill : m_grills)
        known.insert(grill.id);

    std::optional<QList<DiscoveredGrill>> grills;
    std::exception_ptr failure;
    try {
        grills = co_await requireService().syncVendorAccount(accountID);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        m_problem = linkingFailure(failure).errorDescription();
        m_syncing = false;
        Q_EMIT statusChanged();
        co_return;
    }
    // Counted before the list is moved into apply(). Known a and b against an answer of a, b and c
    // gives 1; grills that disappeared do not count.
    const qsizetype found = std::count_if(grills->cbegin(), grills->cend(),
                                          [&](const DiscoveredGrill &grill) { return !known.contains(grill.id); });
    apply(std::move(*grills), accountID);
    if (found == 0)
        m_syncNote = u"Up to date. No new grills on this Pit Boss account."_s;
    else if (found == 1)
        m_syncNote = u"Found 1 new grill."_s;
    else
        m_syncNote = u"Found "_s + QString::number(found) + u" new grills."_s;
    m_syncing = false;
    Q_EMIT statusChanged();
}

platform::Task<QList<Smoker>> PitBossLinking::add()
{
    // Taken from the list rather than from m_chosen, so the request carries whole grills in the
    // order shown, and an ID no longer listed is passed over.
    QList<DiscoveredGrill> selected;
    for (const DiscoveredGrill &grill : m_grills) {
        if (m_chosen.contains(grill.id))
            selected.append(grill);
    }
    if (selected.isEmpty() || m_adding)
        co_return {};
    m_adding = true;
    m_problem.reset();
    Q_EMIT statusChanged();

    std::optional<AddedGrills> added;
    std::exception_ptr failure;
    try {
        added = co_await requireService().addGrills(selected);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        const ServiceError error = linkingFailure(failure);
        m_problem = error.errorDescription();
        // The whole batch was refused here. The choice stays, so the user can reduce it and try
        // again.
        m_reachedSmokerLimit = error.kind() == ServiceError::Kind::smokerLimit;
        m_adding = false;
        Q_EMIT statusChanged();
        co_return {};
    }

    // Only grills that were added leave the choice; those that failed stay chosen.
    QSet<QString> chosen = m_chosen;
    for (const QString &id : added->addedGrillIDs)
        chosen.remove(id);
    assign(m_chosen, chosen, &PitBossLinking::grillsChanged);
    if (m_accountID && !added->smokers.isEmpty()) {
        const QString accountID = *m_accountID;
        std::optional<QList<DiscoveredGrill>> reloaded;
        try {
            // Uses service() and not requireService(): the smokers are already made, so a missing
            // service only skips the reload. For the same reason an error from the reload is
            // swallowed below.
            LiveService *live = service();
            if (live)
                reloaded = co_await live->discoveredGrills(accountID);
        } catch (const platform::CancellationError &) {
            throw;
        } catch (...) {
            // The list stays as it was.
        }
        if (reloaded) {
            // Read after the wait, so a toggle made meanwhile counts. apply() would put its own
            // first choice in place: if only b was still chosen and it picks b and d, the loop
            // below brings the choice back to b.
            const QSet<QString> kept = m_chosen;
            apply(*reloaded, accountID);
            QSet<QString> stillChosen;
            for (const DiscoveredGrill &grill : m_grills) {
                if (grill.canAdd() && kept.contains(grill.id))
                    stillChosen.insert(grill.id);
            }
            assign(m_chosen, std::move(stillChosen), &PitBossLinking::grillsChanged);
        }
    }
    // Must come after apply(), which clears the failures and the limit flag.
    m_failures = added->failures;
    const QString limitText = ServiceError::smokerLimit().errorDescription();
    // The limit is recognised by the failure's message, so it has to match the text of
    // ServiceError::smokerLimit() exactly.
    m_reachedSmokerLimit = std::any_of(m_failures.cbegin(), m_failures.cend(),
                                       [&](const AddedGrills::Failure &failure) { return failure.message == limitText; });
    liveservicelog::app().notice(u"Added "_s + QString::number(added->smokers.size()) + u" grills from a Pit Boss account; "_s
                                 + QString::number(m_failures.size()) + u" not added"_s);
    m_adding = false;
    Q_EMIT statusChanged();
    co_return added->smokers;
}

void PrintTo(const PitBossLinking &linking, std::ostream *out)
{
    *out << "PitBossLinking(email " << linking.email().toStdString() << ", password "
         << (linking.password().isEmpty() ? "empty" : "typed") << ", account "
         << linking.accountID().value_or(u"none"_s).toStdString() << ", " << linking.grills().size() << " grills, "
         << linking.chosen().size() << " chosen, problem " << linking.problem().value_or(u"none"_s).toStdString() << ')';
}

} // namespace cinderly

#include "moc_PitBossLinking.cpp"
