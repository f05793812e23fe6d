// Check-ins: at start, every 24 hours with a back-off after failures, when connectivity returns and
// on demand; each confirms the release status and keeps the account's details current.

#include "TesselAccount/AccountModel.h"

#include "TesselAccount/AccountLog.h"

#include "TesselTransport/CheckInSchedule.h"

#include "TesselDevice/NetworkConnectivity.h"

#include "TesselCore/SafeLogDescription.h"
#include "TesselCore/TesselLogger.h"

#include "Platform/Json/Json.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/UserDefaults.h"

#include <QtCore/qcoreapplication.h>

using namespace Qt::StringLiterals;

namespace tessel {

// Keeps a single check-in running at a time and shares its result among callers. A loop awaits
// checkIn() and then sleeps, for the regular interval or for a delay chosen by the number of
// failures in a row; connectivity changes restart the loop or cancel the running check-in.
// checkIn() joins or starts one, runCheckIn() brings the state back to idle, and performCheckIn()
// asks the service and applies its answer. m_checkInState keeps the token a check-in was started
// for, and the session generation taken at its start lets a late answer be dropped.
void AccountModel::startCheckIns()
{
    // stopCheckIns() puts an empty handle here, which lets a later start pass this check.
    if (m_checkInLoop.isValid())
        return;
    if (m_connectivity) {
        m_connectivity->start([self = QPointer(this)](bool online) {
            // Reports may come from the monitor's own thread; the model is reached on its own. The
            // application object outlives both, and the pointer is read only there.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [self, online] {
                if (self)
                    self->connectivityChanged(online);
            }, Qt::QueuedConnection);
        });
    }
    restartCheckInLoop();
}

void AccountModel::restartCheckInLoop()
{
    // The old loop leaves through its cancelled sleep or the check at the top of its next round,
    // so a restart does not leave two loops going.
    m_checkInLoop.cancel();
    setCheckInLoop(platform::launch(this, runCheckInLoop()));
}

platform::Task<void> AccountModel::runCheckInLoop()
{
    // Counts failures in a row: a success followed by two failures waits interval, retryDelay(1)
    // and retryDelay(2), and the next success sets it back to zero.
    int failures = 0;
    for (;;) {
        // A loop that ends here because the device is offline is replaced by connectivityChanged()
        // when the connection returns, with the count starting at zero.
        if (platform::isCancelled() || !m_isOnline)
            co_return;
        platform::Clock::Duration delay;
        if (co_await checkIn(platform::Clock::Duration::zero())) {
            failures = 0;
            delay = CheckInSchedule::interval;
        } else {
            ++failures;
            delay = CheckInSchedule::retryDelay(failures);
        }
        try {
            co_await m_clock->sleep(delay);
        } catch (const platform::CancellationError &) {
            co_return;
        }
    }
}

void AccountModel::connectivityChanged(bool online)
{
    setIsOnline(online);
    if (online) {
        // Without a valid handle the check-ins were not started or have been stopped, and a
        // connectivity report must not start them.
        if (m_checkInLoop.isValid())
            restartCheckInLoop();
        return;
    }
    if (const auto *running = std::get_if<CheckInRunning>(&m_checkInState))
        running->task.cancel();
}

// Gives false when offline, cancelled, skipped, failed or overtaken by a session change; callers
// cannot tell these apart.
platform::Task<bool> AccountModel::checkIn(platform::Clock::Duration minimumInterval)
{
    if (!m_isOnline || platform::isCancelled())
        co_return false;

    const std::optional<QString> currentToken = m_account ? std::optional(m_account->token) : std::nullopt;
    if (const auto *running = std::get_if<CheckInRunning>(&m_checkInState)) {
        // The comparison and the copy of the handle come before the await, because the state that
        // running points into is replaced when the check-in ends.
        const bool sameSession = running->token == currentToken;
        const platform::TaskHandle<bool> task = running->task;
        bool result = false;
        try {
            result = co_await task;
        } catch (...) {
            // This caller was cancelled, or the check-in ended with its model.
            co_return false;
        }
        if (sameSession)
            co_return result;
        // The account or its session changed since that check-in began: its answer was not ours.
        co_return co_await checkIn(platform::Clock::Duration::zero());
    }

    const auto &idle = std::get<CheckInIdle>(m_checkInState);
    if (idle.lastEnded) {
        const platform::Clock::Duration elapsed = m_clock->now() - *idle.lastEnded;
        // The end time is recorded for failed check-ins too, so they also hold back the next one.
        // With a minimum of 60 seconds and an end 20 seconds ago the call is skipped; a minimum of
        // zero does not skip it.
        if (elapsed < minimumInterval) {
            accountLogger().debug(u"Check-in skipped: the last one ended "_s + durationLogText(elapsed) + u" ago"_s);
            co_return false;
        }
    }

    // Recorded as running before anything can suspend, so concurrent callers join this one.
    auto joined = m_checkIn.joinOrStart(this, [this, currentToken, generation = m_sessionGeneration] {
        return runCheckIn(currentToken, generation);
    });
    // The token beside the handle tells a joining caller whether the answer will be for its own
    // session. Going offline and stopping cancel through this same handle.
    setCheckInState(CheckInRunning{currentToken, m_checkIn.running()});
    try {
        co_return co_await std::move(joined);
    } catch (...) {
        co_return false;
    }
}

platform::Task<bool> AccountModel::runCheckIn(std::optional<QString> token, quint64 generation)
{
    bool result = false;
    // Nothing may escape here: a state left at running would make later callers join a check-in
    // that has already ended.
    try {
        result = co_await performCheckIn(std::move(token), generation);
    } catch (...) {
        result = false;
    }
    setCheckInState(CheckInIdle{m_clock->now()});
    co_return result;
}

void AccountModel::requestCheckIn()
{
    platform::launch(this, [this]() -> platform::Task<void> { co_await checkIn(platform::Clock::Duration::zero()); });
}

void AccountModel::stopCheckIns()
{
    m_checkInLoop.cancel();
    setCheckInLoop({});
    if (const auto *running = std::get_if<CheckInRunning>(&m_checkInState))
        running->task.cancel();
    if (!m_signOutTasks.isEmpty()) {
        for (const auto &task : std::as_const(m_signOutTasks))
            task.cancel();
        // With its entry gone, a cancelled endSession() finds nothing to remove and does not emit
        // the signal a second time.
        m_signOutTasks.clear();
        Q_EMIT signOutTasksChanged();
    }
    if (m_connectivity)
        m_connectivity->stop();
}

platform::Task<bool> AccountModel::performCheckIn(std::optional<QString> token, quint64 generation)
{
    const std::optional<QString> sent = token && !token->isEmpty() ? token : std::nullopt;
    CheckInResponse response;
    try {
        response = co_await m_client.checkIn(m_device, sent);
    } catch (const platform::CancellationError &) {
        co_return false;
    } catch (...) {
        // A cancelled request can also surface as some other error; it is then not logged as a
        // failed check-in.
        if (platform::isCancelled())
            co_return false;
        accountLogger().warning(u"Check-in failed; cached account state retained. "_s
                                + safeLogDescription(std::current_exception()));
        co_return false;
    }

    // An answer for a session that changed meanwhile changes nothing.
    const bool fits = m_account ? (sent && *sent == m_account->token) : !sent;
    if (platform::isCancelled() || m_sessionGeneration != generation || !fits)
        co_return false;

    // Taken over before the session is looked at, so the release status is confirmed even when the
    // answer ends the session.
    setReleaseStatus({ReleaseStatus::Kind::confirmed, response.status});
    saveServiceSnapshot(response.status);
    if (!sent)
        co_return true;

    switch (response.session) {
    case CheckInResponse::Session::expired:
    case CheckInResponse::Session::revoked:
        co_await expireSession(*sent);
        break;
    case CheckInResponse::Session::none:
        break;
    case CheckInResponse::Session::valid:
        if (response.account)
            co_await applyAccountSummary(*response.account, *sent);
        break;
    }
    // True means that the answer was used, even if it expired the session, so the loop returns to
    // its regular interval.
    co_return true;
}

void AccountModel::saveServiceSnapshot(const ServiceStatus &status)
{
    const ClientIdentity &identity = m_client.identity();
    const ServiceSnapshot snapshot{status, identity.bundleID, identity.version, identity.channel,
                                   std::chrono::system_clock::now()};
    QByteArray json;
    try {
        json = platform::json::encode(snapshot, platform::json::Form::Tessel);
    } catch (const platform::json::EncodeError &) {
        // The snapshot saved earlier stays in place, and the status already set in memory still
        // counts.
        return;
    }
    accountLogger().noteSave(m_defaults->setString(m_storage.snapshotKey, QString::fromUtf8(json)), u"The service status"_s);
}

platform::Task<void> AccountModel::applyAccountSummary(AccountSummary summary, QString token)
{
    if (!m_account || m_account->token != token || m_account->accountID != summary.accountID)
        co_return;
    StoredAccount updated = *m_account;
    updated.email = summary.email;
    updated.name = summary.name;
    // Only email and name can differ here, the token and IDs being kept; unchanged details cause
    // no write.
    if (updated != *m_account)
        co_await persist(std::move(updated));
}

} // namespace tessel
