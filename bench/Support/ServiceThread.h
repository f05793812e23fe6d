#pragma once

// A development service on a thread of its own, so that the client's event loop, CPU time and
// memory can be told from the service's.

#include <QtCore/qobject.h>
#include <QtCore/qthread.h>

#include <pthread.h>
#include <time.h>

#include <memory>

namespace benchsupport {

inline double cpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

template<class Service>
class ServiceThread
{
public:
    ServiceThread()
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        run([this] {
            m_service = std::make_unique<Service>();
            pthread_getcpuclockid(pthread_self(), &m_cpuClock);
        });
    }
    ~ServiceThread()
    {
        run([this] { m_service.reset(); });
        m_thread.quit();
        m_thread.wait();
    }

    // Runs work on the service's thread and waits for it.
    template<class Work>
    void run(Work work)
    {
        QMetaObject::invokeMethod(&m_context, std::move(work), Qt::BlockingQueuedConnection);
    }

    // Read on the caller's thread only what the service does not change after start.
    Service &service() { return *m_service; }
    double cpuSeconds() const { return benchsupport::cpuSeconds(m_cpuClock); }

private:
    QThread m_thread;
    QObject m_context;
    std::unique_ptr<Service> m_service;
    clockid_t m_cpuClock{};
};

} // namespace benchsupport
