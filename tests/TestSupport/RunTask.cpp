#include "TestSupport/RunTask.h"

namespace testsupport {

std::exception_ptr failureOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

} // namespace testsupport
