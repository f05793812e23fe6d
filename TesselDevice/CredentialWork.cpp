#include "TesselDevice/CredentialWork.h"

#include "TesselDevice/detail/DeviceThreads.h"

#include "Platform/SignalStack.h"

#include <QtCore/qthreadpool.h>

#include <atomic>

using namespace Qt::StringLiterals;

namespace tessel::CredentialWork {

namespace {

thread_local bool runningWork = false;
std::atomic<QThreadPool *> startedQueue{nullptr};

// Work still queued at exit (a sign-in being saved) is worth a short wait; a keychain prompt that
// nobody answers is not worth more.
constexpr int drainLimitMs = 10'000;

QThreadPool *makeQueue()
{
    auto *pool = new QThreadPool; // lives until the process ends
    pool->setObjectName(label());
    pool->setMaxThreadCount(1);   // one thread keeps the work serial and in order
    pool->setExpiryTimeout(-1);
    startedQueue.store(pool);
    tessel::detail::stopDeviceThreadsAtExit();
    return pool;
}

} // namespace

QString label()
{
    return u"com.halvo.tessel.credentials"_s;
}

namespace detail {

QThreadPool *queue()
{
    static QThreadPool *const pool = makeQueue();
    return pool;
}

void submit(std::function<void()> job)
{
    queue()->start(std::move(job));
}

bool isRunningWork()
{
    return runningWork;
}

WorkScope::WorkScope() : m_outer(!runningWork)
{
    // Every piece of work opens a scope on the queue's thread, whichever way it was handed over.
    platform::ensureSignalStack();
    runningWork = true;
}

WorkScope::~WorkScope()
{
    if (m_outer)
        runningWork = false;
}

} // namespace detail

} // namespace tessel::CredentialWork

namespace tessel::detail {

void stopCredentialQueue()
{
    if (QThreadPool *pool = CredentialWork::startedQueue.load())
        pool->waitForDone(CredentialWork::drainLimitMs);
}

} // namespace tessel::detail
