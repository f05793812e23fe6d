// The keys a desktop user presses: Return and Enter press the focused button, card or row (a field
// leaves them to the sheet's default button), and Up and Down go round a menu.

#include "DesignView.h"

#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <gtest/gtest.h>

namespace cinderly::designtest {
namespace {

// Sends key events to the window of a DesignView and reads the outcome from properties of the
// loaded QML: click counters, a checked state, a menu's current index. A test loads its QML, gives
// a control the focus or opens a popup, then calls press() and compares. Each test gets a fixture,
// and so a window, of its own.
class Keys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Items get active focus only in an active window, so a failed wait ends the test before
        // its body runs.
        view.window().requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view.window()));
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&view.window(), key, modifiers);
        // Settles after each key, so that a test can read properties straight after press().
        view.settle();
    }

    DesignView view{QSize(480, 360)};
};

TEST_F(Keys, ReturnAndEnterPressTheFocusedButtonCardOrRowAsSpaceDoes)
{
    struct Control
    {
        const char *name;
        const char *type;
        const char *properties;
    };
    const Control controls[] = {
        {"a button", "Button", R"(text: "Save")"},
        {"a card", "Button", R"(Look.variant: Look.Card; width: 200; height: 80; contentItem: Label { text: "Brisket" })"},
        {"a row", "ItemDelegate", R"(width: 200; text: "Devices")"},
        {"a button of a view's own", "AbstractButton", "width: 80; height: 40; focusPolicy: Qt.StrongFocus"},
        {"a tab", "TabButton", R"(width: 80; text: "Past")"},
        {"a tool button", "ToolButton", R"(text: "Back")"},
    };
    for (const Control &control : controls) {
        SCOPED_TRACE(control.name);
        // %1 is the type and %2 its properties, so the first case becomes a Button with the text
        // "Save" inside the Column. The counter sits on the Column, which the handler reaches as
        // parent, and each load starts it at 0.
        QQuickItem *root = view.load(QStringLiteral("Column { property int clicks: 0\n"
                                                    "%1 { objectName: \"control\"\n%2\nonClicked: parent.clicks += 1 } }")
                                         .arg(QLatin1String(control.type), QString::fromUtf8(control.properties)));
        ASSERT_TRUE(root) << view.lastErrors().toStdString();
        QQuickItem &pressed = view.get(QStringLiteral("control"));
        pressed.forceActiveFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        // The count runs on through the keys as 1, 2, 3, so a key that clicked twice would fail
        // here as surely as one that did nothing.
        EXPECT_EQ(root->property("clicks").toInt(), 1);
        // The keypad's Enter arrives with KeypadModifier set, which must not stop the press as
        // Control does below.
        press(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(root->property("clicks").toInt(), 2);
        press(Qt::Key_Space);
        EXPECT_EQ(root->property("clicks").toInt(), 3);
        // Not with a modifier, which names another command.
        press(Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(root->property("clicks").toInt(), 3);
    }
}

TEST_F(Keys, ReturnLeavesABoxOrSwitchToSpace)
{
    for (const char *type : {"CheckBox", "Switch", "RadioButton"}) {
        SCOPED_TRACE(type);
        QQuickItem *box = view.load(QStringLiteral("%1 { text: \"Alerts\" }").arg(QLatin1String(type)));
        ASSERT_TRUE(box) << view.lastErrors().toStdString();
        box->forceActiveFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        EXPECT_FALSE(box->property("checked").toBool());
        press(Qt::Key_Space);
        // Space checking the box also proves that it had the focus, without which the Return check
        // above would pass for nothing.
        EXPECT_TRUE(box->property("checked").toBool());
    }
}

// A sheet's Return confirms it from its field, as before; a focused button of the sheet takes
// Return for itself instead.
TEST_F(Keys, InASheetReturnPressesTheFocusedButtonElseTheDefaultOne)
{
    // Both counters are on the root Item, so the test can tell whether a key reached the sheet's
    // Shortcut or the Cancel button.
    QQuickItem *root = view.load(QStringLiteral(R"(Item {
        anchors.fill: parent
        property int confirmed: 0
        property int cancelled: 0
        Dialog {
            objectName: "sheet"
            modal: true
            visible: true
            anchors.centerIn: parent
            contentItem: Column {
                spacing: 8
                TextField { objectName: "field"; text: "Ribs" }
                Button { objectName: "cancel"; text: "Cancel"; onClicked: cancelled += 1 }
            }
            Shortcut { sequences: ["Return", "Enter"]; onActivated: confirmed += 1 }
        }
    })"));
    ASSERT_TRUE(root) << view.lastErrors().toStdString();
    QObject *sheet = view.findObject(QStringLiteral("sheet"));
    // A popup's opened turns true only once its enter transition has ended, so the focus set below
    // isn't disturbed by the opening.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->property("opened").toBool(); }));

    qobject_cast<QQuickItem *>(view.findObject(QStringLiteral("field")))->forceActiveFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_EQ(root->property("confirmed").toInt(), 1);
    EXPECT_EQ(root->property("cancelled").toInt(), 0);

    qobject_cast<QQuickItem *>(view.findObject(QStringLiteral("cancel")))->forceActiveFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    // Still 1 from the field's Return: the two presses on Cancel did not set off the Shortcut as
    // well.
    EXPECT_EQ(root->property("confirmed").toInt(), 1);
    EXPECT_EQ(root->property("cancelled").toInt(), 2);
}

// From a menu just opened, Up goes to the last item and Down to the first; both go round the ends,
// past separators and what is disabled or hidden; Return takes the item.
TEST_F(Keys, UpAndDownGoRoundAMenu)
{
    // The indexes count every entry, also those the keys pass over: Open is 0, Rename 1, the
    // separator 2, Hidden 3 and Delete 4.
    QQuickItem *root = view.load(QStringLiteral(R"(Item {
        anchors.fill: parent
        property string taken
        Menu {
            objectName: "menu"
            MenuItem { text: "Open"; onTriggered: taken = text }
            MenuItem { text: "Rename"; enabled: false }
            MenuSeparator {}
            MenuItem { text: "Hidden"; visible: false; height: 0 }
            MenuItem { text: "Delete"; onTriggered: taken = text }
        }
    })"));
    ASSERT_TRUE(root) << view.lastErrors().toStdString();
    QObject *menu = view.findObject(QStringLiteral("menu"));
    const auto open = [&] {
        QMetaObject::invokeMethod(menu, "open");
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }));
    };
    const auto current = [&] { return menu->property("currentIndex").toInt(); };

    open();
    press(Qt::Key_Up);
    // A menu just opened has no current item, so Up lands on Delete at 4. Down then wraps to Open
    // at 0, and Up wraps back to 4, never stopping at 1, 2 or 3.
    EXPECT_EQ(current(), 4);
    press(Qt::Key_Down);
    EXPECT_EQ(current(), 0);
    press(Qt::Key_Up);
    EXPECT_EQ(current(), 4);
    press(Qt::Key_Return);
    EXPECT_EQ(root->property("taken").toString(), QStringLiteral("Delete"));
    // The menu stays visible through its exit transition, so this waits until it is gone before
    // opening it again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->property("visible").toBool(); }));

    open();
    press(Qt::Key_Down);
    EXPECT_EQ(current(), 0);
}

} // namespace
} // namespace cinderly::designtest
