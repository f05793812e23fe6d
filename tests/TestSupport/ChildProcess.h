#pragma once

#include <functional>

namespace testsupport {

// Runs `body` in a forked copy of the test program and gives the code it returned, or -1 when the
// child ended by a signal. For what must not touch the test program itself: a lowered resource
// limit, a mount namespace. The child runs `body` alone, without the event loop or the test
// framework; an exception leaving it exits with 125.
int exitCodeInChild(const std::function<int()> &body);

} // namespace testsupport
