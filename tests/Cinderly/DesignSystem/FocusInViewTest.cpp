// Tab never leaves the focus out of sight: every scrolling view around the control that takes it
// scrolls until it shows, and a click leaves the views where they are.

#include "DesignView.h"

#include <QtCore/qcoreapplication.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <gtest/gtest.h>

namespace cinderly::designtest {
namespace {

// Whether the item shows whole inside every scrolling view around it.
QString outOfSight(const QQuickItem &item)
{
    // Climbs from the parent, so an item that scrolls itself is not measured against its own
    // frame. The first view that cuts the item ends the search, and an empty string means that
    // none did.
    for (const QQuickItem *view = item.parentItem(); view; view = view->parentItem()) {
        // The check goes by class name, which also matches subclasses, so a ListView counts as
        // well as a plain Flickable.
        if (!view->inherits("QQuickFlickable"))
            continue;
        // Mapping to the view and not to its content takes the scroll position into account: the
        // result is where the item stands in the visible frame.
        const QRectF shown = item.mapRectToItem(view, QRectF(0, 0, item.width(), item.height()));
        // Half a pixel of slack on each side keeps a fractional scroll position from counting as a
        // cut.
        if (!QRectF(0, 0, view->width(), view->height()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(shown))
            return view->objectName() + QStringLiteral(" shows ") + item.objectName() + QStringLiteral(" only in part or not at all");
    }
    return {};
}

// Each test gets a new fixture, and so its own window.
class FocusInView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keyboard focus needs an active window. If it does not become active, the fatal failure
        // here keeps the test body from running.
        view.window().requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view.window()));
    }
    QQuickItem *focused() { return view.window().activeFocusItem(); }

    DesignView view{QSize(360, 240)};
};

TEST_F(FocusInView, TabBringsEachControlIntoSightInEveryViewAroundIt)
{
    struct Page
    {
        const char *name;
        const char *qml;
        int controls;
    };
    // The content is larger than the 360 by 240 window, so Tab has to scroll: 12 buttons of 60
    // make 720 in height, and 8 of 150 make 1200 in width. The last page counts 3 top buttons, 10
    // fields and 1 last button, 14 in all, with the fields in a list that scrolls inside the page.
    const Page pages[] = {
        {"a page that scrolls down",
         R"(ScrollView { objectName: "page"; anchors.fill: parent
                Column { Repeater { model: 12; Button { objectName: "button" + index; text: "Button " + index; width: 200; height: 60 } } } })",
         12},
        {"a row that scrolls sideways",
         R"(Flickable { objectName: "row"; anchors.fill: parent; contentWidth: strip.width; contentHeight: height
                Row { id: strip; Repeater { model: 8; Button { objectName: "button" + index; text: "Button " + index; width: 150 } } } })",
         8},
        {"a list inside a page",
         R"(Flickable { objectName: "page"; anchors.fill: parent; contentHeight: column.height
                Column { id: column; width: parent.width
                    Repeater { model: 3; Button { objectName: "top" + index; text: "Top " + index; height: 80 } }
                    ListView { objectName: "list"; width: parent.width; height: 160; clip: true; model: 10
                        delegate: TextField { objectName: "field" + index; text: "Field " + index; width: 200; height: 50 } }
                    Button { objectName: "last"; text: "Last"; height: 80 } } })",
         14},
    };
    for (const Page &page : pages) {
        SCOPED_TRACE(page.name);
        QQuickItem *root = view.load(QString::fromUtf8(page.qml));
        ASSERT_TRUE(root) << view.lastErrors().toStdString();
        QStringList reached;
        // There are exactly as many presses as controls, so the count after the loop comes out
        // right only if no press lands on a control already visited.
        for (int press = 0; press < page.controls; ++press) {
            QTest::keyClick(&view.window(), Qt::Key_Tab);
            // The position is checked after the view has settled, as the scrolling answers the
            // change of focus.
            view.settle();
            QQuickItem *control = focused();
            ASSERT_TRUE(control);
            reached.append(control->objectName());
            EXPECT_EQ(outOfSight(*control), QString());
        }
        // Every control had its turn, the ones past the fold too.
        reached.removeDuplicates();
        EXPECT_EQ(reached.size(), page.controls) << reached.join(u' ').toStdString();
    }
}

TEST_F(FocusInView, AClickLeavesThePageWhereItIs)
{
    QQuickItem *root = view.load(QStringLiteral(
        R"(ScrollView { objectName: "page"; anchors.fill: parent
               Column { Repeater { model: 12; Button { objectName: "button" + index; text: "Button " + index; width: 200; height: 70 } } } })"));
    ASSERT_TRUE(root) << view.lastErrors().toStdString();
    // The fourth button shows its top below the page's last whole row.
    QQuickItem *partly = view.find(QStringLiteral("button3"));
    ASSERT_TRUE(partly);
    // With 70 to a button the fourth spans 210 to 280, while the page ends at 240. This makes sure
    // the button is really cut, as otherwise there would be nothing to scroll for.
    ASSERT_FALSE(outOfSight(*partly).isEmpty());
    // Aims 10 below the top of the button, at 220 in the page. Its middle, at 245, lies outside
    // the window.
    view.click(*partly, QPointF(partly->width() / 2, 10));
    // Without this, a click that missed would leave the page unmoved and the test would pass for
    // nothing.
    ASSERT_TRUE(partly->hasActiveFocus());
    // The contentItem of a ScrollView is the Flickable that does the scrolling, so the position is
    // read there and not from the root.
    auto *flickable = qobject_cast<QQuickItem *>(root->property("contentItem").value<QObject *>());
    ASSERT_TRUE(flickable);
    EXPECT_EQ(flickable->property("contentY").toReal(), 0);
}

} // namespace
} // namespace cinderly::designtest
