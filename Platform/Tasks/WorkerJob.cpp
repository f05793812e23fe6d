#include "Platform/Tasks/WorkerJob.h"

namespace platform {

Q_GLOBAL_STATIC(QThreadPool, workers)

QThreadPool *workerPool()
{
    return workers();
}

} // namespace platform
