#pragma once

#include <QtCore/qeventloop.h>
#include <QtCore/qprocess.h>

#include <sys/resource.h>

namespace apptest {

// A child that crashes on purpose leaves no core file behind.
inline void leaveNoCoreFile(QProcess &child)
{
    child.setChildProcessModifier([] {
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
    });
}

// Ends the loop once the child has ended, or could not start.
inline void quitWhenEnded(QProcess &child, QEventLoop &loop)
{
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&child, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
}

} // namespace apptest
