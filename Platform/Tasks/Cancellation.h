#pragma once

#include "Platform/Tasks/TaskErrors.h"

namespace platform {

// Whether the task whose code is running has been cancelled (false outside any task). Cancellation is
// cooperative: long loops without waits check it themselves.
bool isCancelled();

// Throws CancellationError when the running task has been cancelled.
void checkCancellation();

} // namespace platform
