#pragma once

#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qloggingcategory.h>
#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qtestsupport_core.h>

#include <chrono>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace taskstest {

// An object that owns tasks and has no state of its own.
class TaskOwner : public QObject
{
public:
    using QObject::QObject;

private:
    platform::TaskScope m_tasks{this};
};

// A member that notes its destruction. Its name is longer than a short string, so reading it after
// the destruction reads freed memory, which AddressSanitizer reports.
struct NotedMember
{
    std::vector<std::string> &events;
    std::string name;
    ~NotedMember() { events.push_back(name + " destroyed"); }
};

// Spins the event loop until the task has finished or the time runs out; for waits on real sockets.
template<class T>
bool waitUntilFinished(const platform::TaskHandle<T> &handle, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    return QTest::qWaitFor([&] { return handle.isFinished(); }, static_cast<int>(limit.count()));
}

// What the finished task threw: "cancelled", "timeout", the what() of any other error, or "" for none.
template<class T>
std::string outcomeOf(const platform::TaskHandle<T> &handle)
{
    try {
        handle.result();
        return {};
    } catch (const platform::CancellationError &) {
        return "cancelled";
    } catch (const platform::TimeoutError &) {
        return "timeout";
    } catch (const std::exception &error) {
        return error.what();
    }
}

// Collects the warnings of the task runtime while it lives.
class RuntimeWarnings
{
public:
    RuntimeWarnings();
    ~RuntimeWarnings();
    RuntimeWarnings(const RuntimeWarnings &) = delete;
    RuntimeWarnings &operator=(const RuntimeWarnings &) = delete;

    const QStringList &messages() const { return m_messages; }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    QtMessageHandler m_previous;
    QStringList m_messages;
};

} // namespace taskstest
