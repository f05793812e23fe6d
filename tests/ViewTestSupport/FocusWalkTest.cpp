// The walk over a window's Tab stops finds what a keyboard user would: a stop that shows no ring,
// a ring something lies over or a clip cuts, a control a pointer reaches and Tab does not, and
// nothing on a page that has none of these.

#include "ViewTestSupport/FocusWalk.h"
#include "ViewTestSupport/ViewHarness.h"

#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(FocusWalk, NamesEachStopAKeyboardUserCannotSeeOrReach)
{
    struct Page
    {
        const char *name;
        const char *qml;
        // What the one fault, if any, says.
        const char *fault;
    };
    const Page pages[] = {
        {"two buttons and a field", R"(Column { x: 20; y: 20; spacing: 12
             Button { text: "One" } Button { text: "Two" } TextField { text: "Three" } })", nullptr},
        {"a button drawing no ring", R"(Column { x: 20; y: 20; spacing: 12
             Button { text: "One" }
             AbstractButton { objectName: "bare"; width: 80; height: 40; contentItem: Text { text: "Bare" } } })",
         "bare at 20,76 takes the focus and shows no ring"},
        {"a ring under what is drawn after it", R"(Item { anchors.fill: parent
             Button { objectName: "covered"; x: 20; y: 20; text: "Covered" }
             Rectangle { x: 0; y: 0; width: 200; height: 40; color: "gray" } })",
         "covered \"Covered\" at 20,20 shows "},
        {"a ring a clip cuts", R"(Item { x: 20; y: 20; width: 300; height: 44; clip: true
             Button { objectName: "clipped"; text: "Clipped" } })",
         "clipped \"Clipped\" at 20,20 shows "},
        {"a click area Tab never reaches", R"(Column { x: 20; y: 20; spacing: 12
             Button { text: "One" }
             MouseArea { objectName: "clickOnly"; width: 80; height: 40 } })",
         "Tab never reaches QQuickMouseArea clickOnly at 20,76"},
    };
    for (const Page &page : pages) {
        SCOPED_TRACE(page.name);
        viewtest::ViewHarness view({u"QtQuick.Controls"_s}, QSize(400, 300));
        ASSERT_TRUE(view.load(QString::fromUtf8(page.qml))) << view.lastErrors().toStdString();
        const viewtest::FocusWalk walk = viewtest::walkTabStops(view.window());
        if (!page.fault) {
            EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join(u'\n').toStdString();
            EXPECT_EQ(walk.stops.size(), 3);
            continue;
        }
        ASSERT_EQ(walk.faults.size(), 1) << walk.faults.join(u'\n').toStdString();
        EXPECT_TRUE(walk.faults.first().contains(QLatin1String(page.fault))) << walk.faults.first().toStdString();
    }
}

// A modal dialog keeps the keys: what lies under its dim is no control of the walk's, and the
// walk goes round the dialog's own stops.
TEST(FocusWalk, WithAModalDialogOpenWalksItsStopsAlone)
{
    viewtest::ViewHarness view({u"QtQuick.Controls"_s}, QSize(480, 360));
    QQuickItem *page = view.load(uR"(Item { anchors.fill: parent
        Button { objectName: "under"; x: 10; y: 10; text: "Under" }
        Dialog { objectName: "dialog"; modal: true; visible: true; anchors.centerIn: parent
            contentItem: Column { spacing: 8; Button { text: "Yes" } Button { text: "No" } } } })"_s);
    ASSERT_TRUE(page) << view.lastErrors().toStdString();
    QObject *dialog = view.findObject(u"dialog"_s);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }));
    const viewtest::FocusWalk walk = viewtest::walkTabStops(view.window());
    EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join(u'\n').toStdString();
    ASSERT_EQ(walk.stops.size(), 2);
    for (const viewtest::FocusStop &stop : walk.stops)
        EXPECT_TRUE(viewtest::inPopup(*stop.item)) << stop.name.toStdString();
}

} // namespace
