#pragma once

// The serial queue of keychain work: one thread that runs the submitted work items one at a time, in
// the order they were submitted, off the caller's thread.
//
//     const DeviceDescription device = co_await CredentialWork::perform([bundleID] {
//         return DeviceIdentity::current(bundleID);
//     });
//
// The awaiting task resumes on its own thread with the work's value, or the work's exception is
// rethrown to it. Code that must not suspend (a start-up read) waits with performAndWait().

#include "Platform/Tasks/WorkerJob.h"

#include <QtCore/qstring.h>

#include <concepts>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

class QThreadPool;

namespace tessel::CredentialWork {

// The name of the queue's thread.
QString label();

namespace detail {

QThreadPool *queue();
void submit(std::function<void()> job);
// True while a work item of the queue runs on the calling thread.
bool isRunningWork();

// Marks the calling thread as running queue work for the life of the scope.
class WorkScope
{
public:
    WorkScope();
    ~WorkScope();
    WorkScope(const WorkScope &) = delete;
    WorkScope &operator=(const WorkScope &) = delete;

private:
    bool m_outer;
};

} // namespace detail

// Cancelling the awaiting task ends its wait at once; the work itself still runs.
template<class Work>
    requires std::invocable<Work &>
auto perform(Work work)
{
    return platform::runOnWorker(
        [work = std::move(work)]() mutable {
            const detail::WorkScope scope;
            return work();
        },
        detail::queue());
}

// Blocks the calling thread until the work has run on the queue, behind the work submitted before
// it. Work running on the queue that calls this runs the new work at once, since waiting for the
// queue there would never end.
template<class Work>
    requires std::invocable<Work &>
std::invoke_result_t<Work &> performAndWait(Work work)
{
    if (detail::isRunningWork())
        return work();
    auto job = std::make_shared<std::packaged_task<std::invoke_result_t<Work &>()>>(std::move(work));
    auto result = job->get_future();
    detail::submit([job] {
        const detail::WorkScope scope;
        (*job)();
    });
    return result.get();
}

} // namespace tessel::CredentialWork
