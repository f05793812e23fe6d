// Every test program fails where a task is launched on an owner without a scope, which otherwise
// never runs with no more than a warning.

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qobject.h>
#include <QtCore/qprocess.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ScopedOwner : public QObject
{
    platform::TaskScope m_tasks{this};
};

platform::Task<void> nothing()
{
    co_return;
}

// Run by the test below in a program of its own, whose end is what it checks.
TEST(UnscopedLaunch, DISABLED_OnAnOwnerWithoutAScope)
{
    QObject owner;
    platform::launch(&owner, nothing());
}

TEST(UnscopedLaunch, DISABLED_OnAnOwnerWithItsScope)
{
    ScopedOwner owner;
    platform::launch(&owner, nothing());
}

TEST(UnscopedLaunch, FailsTheCaseAndTheProgramThatMeetIt)
{
    struct Row
    {
        const char *testCase;
        int exitCode;
        bool reported;
    };
    const Row rows[] = {
        {"OnAnOwnerWithoutAScope", 1, true},
        {"OnAnOwnerWithItsScope", 0, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.testCase);
        QProcess program;
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QCoreApplication::applicationFilePath(),
                      {u"--gtest_also_run_disabled_tests"_s,
                       u"--gtest_filter=UnscopedLaunch.DISABLED_"_s + QLatin1String(row.testCase)});
        ASSERT_TRUE(program.waitForFinished(60'000));
        const QByteArray output = program.readAll();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), row.exitCode) << output.toStdString();
        EXPECT_EQ(output.contains("[  FAILED  ] UnscopedLaunch.DISABLED_" + QByteArray(row.testCase)), row.reported)
            << output.toStdString();
        EXPECT_EQ(output.contains("A task launched on a QObject without a TaskScope"), row.reported) << output.toStdString();
    }
}

} // namespace
