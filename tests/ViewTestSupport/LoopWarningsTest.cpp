// Every test program fails where Qt reports a binding or a polish loop, which otherwise leaves the
// view drawn from a value half computed with no more than a warning.

#include "TestSupport/ChildProcess.h"
#include "ViewTestSupport/ViewHarness.h"

#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Run by the test below in a program of its own, whose end is what it checks.
TEST(LoopWarnings, DISABLED_ABindingLoop)
{
    viewtest::ViewHarness view;
    QQuickItem *box = view.load(u"Item { property bool square: false; width: square ? height : 10; height: width + 1 }"_s);
    ASSERT_TRUE(box) << view.lastErrors().toStdString();
    // After loading, as a change of look or of data makes one in a view on screen.
    box->setProperty("square", true);
    view.settle();
}

// An item that asks to be polished again each time it is, far more often than the window waits
// for it.
class RestlessItem : public QQuickItem
{
protected:
    void updatePolish() override
    {
        if (++m_polished < 10'000)
            polish();
    }

private:
    int m_polished = 0;
};

TEST(LoopWarnings, DISABLED_APolishLoop)
{
    viewtest::ViewHarness view;
    RestlessItem item;
    item.setParentItem(view.window().contentItem());
    item.polish();
    view.settle();
}

TEST(LoopWarnings, DISABLED_NoLoop)
{
    viewtest::ViewHarness view;
    QQuickItem *item = view.load(u"Item { width: 40; height: width / 2 }"_s);
    ASSERT_TRUE(item) << view.lastErrors().toStdString();
    item->setProperty("width", 80);
    view.settle();
}

TEST(LoopWarnings, FailTheCaseAndTheProgramThatMeetOne)
{
    struct Row
    {
        const char *testCase;
        int exitCode;
        const char *report;
    };
    const Row rows[] = {
        {"ABindingLoop", 1, "Binding loop detected"},
        {"APolishLoop", 1, "polish() loop"},
        {"NoLoop", 0, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.testCase);
        const testsupport::CaseRun run = testsupport::runDisabledCase(u"LoopWarnings"_s, QLatin1String(row.testCase));
        EXPECT_EQ(run.exitCode, row.exitCode) << run.output.toStdString();
        EXPECT_EQ(run.output.contains("[  FAILED  ] LoopWarnings.DISABLED_" + QByteArray(row.testCase)), row.report != nullptr)
            << run.output.toStdString();
        if (row.report) {
            EXPECT_TRUE(run.output.contains(row.report)) << run.output.toStdString();
        }
    }
}

} // namespace
