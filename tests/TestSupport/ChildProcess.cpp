/*
 * Runs test code in a process of its own, either by forking or by starting the test program again,
 * and reports an abnormal end as -1.
 */
#include "TestSupport/ChildProcess.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qprocess.h>

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

int exitCodeInChild(const std::function<int()> &body)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        int code = 125;
        try {
            code = body();
        } catch (...) {
        }
        // Past the test program's own exit handlers and buffers, which belong to the parent.
        ::_exit(code);
    }
    int status = 0;
    // A signal handled in the parent can interrupt the wait, which is then repeated so that the
    // child is still reaped.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // Only the low 8 bits of the code arrive: 256 comes back as 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

CaseRun runDisabledCase(const QString &suite, const QString &testCase)
{
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_also_run_disabled_tests"),
                   QStringLiteral("--gtest_filter=") + suite + QStringLiteral(".DISABLED_") + testCase});
    CaseRun run;
    const bool ended = program.waitForFinished(60'000);
    run.output = program.readAll();
    // A failed start or a timeout leaves -1 in place.
    if (ended && program.exitStatus() == QProcess::NormalExit)
        run.exitCode = program.exitCode();
    return run;
}

} // namespace testsupport
