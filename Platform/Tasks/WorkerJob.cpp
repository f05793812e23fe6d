#include "Platform/Tasks/WorkerJob.h"

namespace platform {

Q_GLOBAL_STATIC(QThreadPool, workers)

QThreadPool *workerPool()
{
    return workers();
}

DroppingThreadPool::~DroppingThreadPool()
{
    clear();
    waitForDone();
}

Q_GLOBAL_STATIC(DroppingThreadPool, resultWorkers)

QThreadPool *resultPool()
{
    return resultWorkers();
}

} // namespace platform
