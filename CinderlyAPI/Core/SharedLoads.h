#pragma once

#include "Platform/Tasks/SharedResult.h"
#include "Platform/Tasks/Task.h"

#include <QtCore/qhash.h>

class QObject;

namespace cinderly::api {

// Loads that concurrent callers share: a second caller with the same key waits for the running
// load instead of starting its own, and gets its outcome. A caller that is cancelled stops
// waiting; the load goes on for the others. Main thread only.
template<class Key>
class SharedLoads
{
public:
    // The loads run as tasks of the owner, and end with it.
    explicit SharedLoads(QObject *owner) : m_owner(owner) {}

    template<platform::TaskFactory F>
        requires std::is_same_v<platform::TaskFactoryResult<F>, void>
    platform::Task<void> load(Key key, F operation)
    {
        m_running.removeIf([](const auto &entry) { return !entry.value().isRunning(); });
        // Joining or starting happens before this task first suspends: no second load can start
        // in between.
        co_await m_running[key].joinOrStart(m_owner, std::move(operation));
        if (const auto done = m_running.find(key); done != m_running.end() && !done->isRunning())
            m_running.erase(done);
    }

    bool isLoading(const Key &key) const
    {
        const auto found = m_running.constFind(key);
        return found != m_running.cend() && found->isRunning();
    }

private:
    QObject *m_owner;
    QHash<Key, platform::SharedResult<void>> m_running;
};

} // namespace cinderly::api
