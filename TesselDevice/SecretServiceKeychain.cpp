// The keychain calls over the user's Secret Service, through QtKeychain.
//
// QtKeychain jobs finish through an event loop, while the calls block their caller, which is often
// the credential queue itself. So every job runs on a thread of its own with an event loop, and the
// caller waits for its outcome there, for a bounded time.

#include "TesselDevice/KeychainCalls.h"
#include "TesselDevice/detail/DeviceThreads.h"

#include <qt6keychain/keychain.h>

#include <QtCore/qobject.h>
#include <QtCore/qdeadlinetimer.h>
#include <QtCore/qthread.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tessel {

namespace {

// Long enough for the user to answer an unlock prompt.
constexpr auto answerLimit = 2min;
constexpr auto stopLimit = 5s;

struct JobOutcome
{
    qint32 status = KeychainStatus::success;
    QByteArray data;
};

qint32 statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return KeychainStatus::success;
    case QKeychain::EntryNotFound:
        return KeychainStatus::itemNotFound;
    case QKeychain::AccessDeniedByUser:
        return KeychainStatus::userCanceled;
    case QKeychain::AccessDenied:
        return KeychainStatus::authFailed;
    case QKeychain::NoBackendAvailable:
        return KeychainStatus::notAvailable;
    case QKeychain::NotImplemented:
        return KeychainStatus::unimplemented;
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::OtherError:
        break;
    }
    return KeychainStatus::internalComponent;
}

class SecretServiceThread
{
public:
    SecretServiceThread()
    {
        m_thread.setObjectName(u"com.halvo.tessel.secret-service"_s);
        m_context.moveToThread(&m_thread);
        m_thread.start();
    }

    static SecretServiceThread *shared()
    {
        static SecretServiceThread *const thread = [] {
            auto *created = new SecretServiceThread; // lives until the process ends
            started().store(created);
            detail::stopDeviceThreadsAtExit();
            return created;
        }();
        return thread;
    }

    static std::atomic<SecretServiceThread *> &started()
    {
        static std::atomic<SecretServiceThread *> thread{nullptr};
        return thread;
    }

    // Makes the job on this thread, starts it and waits for its end.
    template<class MakeJob>
    JobOutcome run(MakeJob makeJob)
    {
        auto outcome = std::make_shared<std::promise<JobOutcome>>();
        std::future<JobOutcome> answer = outcome->get_future();
        {
            std::lock_guard lock(m_mutex);
            if (m_stopped)
                return {KeychainStatus::notAvailable, {}};
            QMetaObject::invokeMethod(&m_context, [makeJob, outcome] {
                QKeychain::Job *job = makeJob();
                job->setInsecureFallback(false);
                job->setAutoDelete(true);
                QObject::connect(job, &QKeychain::Job::finished, job, [outcome](QKeychain::Job *finished) {
                    JobOutcome result{statusOf(finished->error()), {}};
                    if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(finished); read && result.status == KeychainStatus::success)
                        result.data = read->binaryData();
                    outcome->set_value(std::move(result));
                });
                job->start();
            }, Qt::QueuedConnection);
        }
        if (answer.wait_for(answerLimit) != std::future_status::ready)
            return {KeychainStatus::noAnswer, {}};
        return answer.get();
    }

    void stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_thread.quit();
        m_thread.wait(QDeadlineTimer(stopLimit));
    }

private:
    QThread m_thread;
    QObject m_context;
    std::mutex m_mutex;
    bool m_stopped = false;
};

JobOutcome readItem(const KeychainQuery &query)
{
    return SecretServiceThread::shared()->run([query] {
        auto *job = new QKeychain::ReadPasswordJob(query.service);
        job->setKey(query.account);
        return job;
    });
}

qint32 writeItem(const KeychainQuery &query, const QByteArray &data)
{
    return SecretServiceThread::shared()->run([query, data] {
        auto *job = new QKeychain::WritePasswordJob(query.service);
        job->setKey(query.account);
        job->setBinaryData(data);
        return job;
    }).status;
}

qint32 deleteItem(const KeychainQuery &query)
{
    return SecretServiceThread::shared()->run([query] {
        auto *job = new QKeychain::DeletePasswordJob(query.service);
        job->setKey(query.account);
        return job;
    }).status;
}

} // namespace

KeychainCalls KeychainCalls::secretService()
{
    // The Secret Service has one store; it stands for the data-protection keychain, and the login
    // keychain is always empty. Items get the Secret Service's own label.
    KeychainCalls calls;
    calls.copyMatching = [](const KeychainQuery &query, std::optional<QByteArray> &result) {
        if (!query.dataProtection)
            return KeychainStatus::itemNotFound;
        JobOutcome outcome = readItem(query);
        if (outcome.status == KeychainStatus::success)
            result = std::move(outcome.data);
        return outcome.status;
    };
    calls.add = [](const KeychainNewItem &item) {
        if (!item.query.dataProtection)
            return KeychainStatus::missingEntitlement;
        return writeItem(item.query, item.data);
    };
    calls.update = [](const KeychainQuery &query, const QByteArray &data) {
        if (!query.dataProtection)
            return KeychainStatus::itemNotFound;
        // A write creates a missing item; an update must not.
        const qint32 found = readItem(query).status;
        if (found != KeychainStatus::success)
            return found;
        return writeItem(query, data);
    };
    calls.delete_ = [](const KeychainQuery &query) {
        if (!query.dataProtection)
            return KeychainStatus::itemNotFound;
        return deleteItem(query);
    };
    return calls;
}

namespace detail {

void stopSecretService()
{
    if (SecretServiceThread *thread = SecretServiceThread::started().load())
        thread->stop();
}

} // namespace detail

} // namespace tessel
