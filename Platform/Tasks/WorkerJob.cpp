/*
 * Holds the two process-wide thread pools, each created on first use.
 */
#include "Platform/Tasks/WorkerJob.h"

namespace platform {

Q_GLOBAL_STATIC(QThreadPool, workers)

QThreadPool *workerPool()
{
    return workers();
}

DroppingThreadPool::~DroppingThreadPool()
{
    dropQueued();
}

void DroppingThreadPool::dropQueued()
{
    // Comes first, as waitForDone() alone would let the queued jobs run too.
    clear();
    waitForDone();
}

Q_GLOBAL_STATIC(DroppingThreadPool, resultWorkers)

QThreadPool *resultPool()
{
    return resultWorkers();
}

void dropPendingResults()
{
    resultWorkers()->dropQueued();
}

} // namespace platform
