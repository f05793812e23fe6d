#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <functional>

namespace testsupport {

// Runs `body` in a forked copy of the test program and gives the code it returned, or -1 when the
// child ended by a signal. For what must not touch the test program itself: a lowered resource
// limit, a mount namespace. The child runs `body` alone, without the event loop or the test
// framework; an exception leaving it exits with 125.
int exitCodeInChild(const std::function<int()> &body);

// Runs one disabled case of this test program (`Suite.DISABLED_Case`) in a program of its own, for
// a test of how such a program ends: its exit code (-1 when it crashed or never ended) and all it
// printed.
struct CaseRun
{
    int exitCode = -1;
    QByteArray output;
};
CaseRun runDisabledCase(const QString &suite, const QString &testCase);

} // namespace testsupport
