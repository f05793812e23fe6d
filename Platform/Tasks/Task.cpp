/*
 * Instantiates the task templates for void, bool and QString results in this one place, so that
 * sources seeing the extern declarations use these copies.
 */
#include "Platform/Tasks/Task.h"

#include <QtCore/qstring.h>

// The instantiations that detail/ApartRun.h declares extern.
#define PLATFORM_TASKS_INSTANTIATE_RESULT(...)                                                    \
    template class platform::Task<__VA_ARGS__>;                                                   \
    template class platform::detail::ApartRun<__VA_ARGS__>;                                       \
    template struct platform::detail::HeldTask<__VA_ARGS__>;                                      \
    template platform::detail::RootFrame platform::detail::runRoot<__VA_ARGS__>(                  \
        platform::detail::TaskResult<__VA_ARGS__> &, platform::detail::HeldTask<__VA_ARGS__>)

// Explicit instantiation compiles a class's ordinary members even if nobody calls them, so a
// result type listed here must be complete and support them all.
PLATFORM_TASKS_INSTANTIATE_RESULT(void);
PLATFORM_TASKS_INSTANTIATE_RESULT(bool);
PLATFORM_TASKS_INSTANTIATE_RESULT(QString);
template class platform::detail::TaskResult<bool>;
template class platform::detail::TaskResult<QString>;

#undef PLATFORM_TASKS_INSTANTIATE_RESULT
