// Every test program fails where a task is launched on an owner without a scope, which otherwise
// never runs with no more than a warning.

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"
#include "TestSupport/ChildProcess.h"

#include <QtCore/qobject.h>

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
        const testsupport::CaseRun run = testsupport::runDisabledCase(u"UnscopedLaunch"_s, QLatin1String(row.testCase));
        EXPECT_EQ(run.exitCode, row.exitCode) << run.output.toStdString();
        EXPECT_EQ(run.output.contains("[  FAILED  ] UnscopedLaunch.DISABLED_" + QByteArray(row.testCase)), row.reported)
            << run.output.toStdString();
        EXPECT_EQ(run.output.contains("A task launched on a QObject without a TaskScope"), row.reported) << run.output.toStdString();
    }
}

} // namespace
