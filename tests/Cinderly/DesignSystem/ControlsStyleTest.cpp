// The controls' style: every control a view may use loads and draws in both appearances and at the
// largest text size, its text stands out from its background, and a disabled control looks
// disabled.

#include "DesignView.h"

#include "Cinderly/DesignSystem/Palette.h"

#include <QtCore/qcoreapplication.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpalette.h>
#include <QtQml/qqmlproperty.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <gtest/gtest.h>

#include <optional>

namespace cinderly::designtest {
namespace {

// One row of the table that both EveryControl tests walk through. The QML is loaded as the root
// object, so it must stand alone, without an id or a parent from outside.
struct ControlCase
{
    // Used only to label failures, so two rows may hold the same type of control.
    const char *name;
    // Read with QString::fromLatin1, so it must keep to Latin-1: an ellipsis written in UTF-8
    // would arrive as three characters.
    const char *qml;
    // Takes input, so it must look different when it does not.
    bool interactive = true;
};

// Each control as a view writes it, with text where it shows some.
const ControlCase controlCases[] = {
    {"Button", R"(Button { text: "Save" })"},
    {"PrimaryButton", R"(Button { text: "New smoke"; highlighted: true })"},
    {"FlatButton", R"(Button { text: "More"; flat: true })"},
    {"DestructiveButton", R"(Button { text: "Delete Account"; DialogButtonBox.buttonRole: Dialog.DestructiveRole })"},
    {"IconButton", R"(Button { icon.name: "plus"; display: AbstractButton.IconOnly; text: "Add" })"},
    {"EmberPrimaryButton", R"(Button { text: "Start smoke"; Look.variant: Look.EmberPrimary })"},
    {"EmberFillButton", R"(Button { text: "Edit"; Look.variant: Look.EmberFill })"},
    {"CardButton", R"(Button { Look.variant: Look.Card; contentItem: Label { padding: 16; text: "Brisket" } })"},
    {"RoundButton", R"(RoundButton { text: "+" })"},
    {"ToolButton", R"(ToolButton { text: "Share"; icon.name: "square.and.arrow.up" })"},
    {"Switch", R"(Switch { text: "Alerts on this computer"; checked: true })"},
    {"CheckBox", R"(CheckBox { text: "Keep the readings"; checked: true })"},
    {"RadioButton", R"(RadioButton { text: "Fahrenheit"; checked: true })"},
    {"TextField", R"(TextField { text: "Brisket" })"},
    {"TextFieldPlaceholder", R"(TextField { placeholderText: "Name of the smoke" })"},
    {"TextArea", R"(TextArea { text: "The bark set early." })"},
    {"ComboBox", R"(ComboBox { model: ["Fahrenheit", "Celsius"] })"},
    {"SpinBox", R"(SpinBox { value: 225; to: 500 })"},
    {"Slider", R"(Slider { value: 0.4 })"},
    {"ProgressBar", R"(ProgressBar { value: 0.6 })", false},
    {"BusyIndicator", R"(BusyIndicator { running: true })", false},
    {"Label", R"(Label { text: "Smoked for 12 hours" })", false},
    {"TabBar", R"(TabBar { TabButton { text: "Active" } TabButton { text: "Closed" } })"},
    // The first segment, not the current one.
    {"TabBarOtherSegment", R"(TabBar { currentIndex: 1; TabButton { text: "Active" } TabButton { text: "Closed" } })"},
    {"ItemDelegate", R"(ItemDelegate { text: "Brisket" })"},
    {"Frame", R"(Frame { Label { text: "Inside a frame" } })", false},
    {"Pane", R"(Pane { Label { text: "Inside a pane" } })", false},
    {"Page", R"(Page { title: "Page"; Label { text: "On a page" } })", false},
    {"ScrollView", R"(ScrollView { width: 200; height: 100; Label { text: "Scrolled"; height: 400 } })", false},
    {"MenuBar", R"(MenuBar { Menu { title: "File" } Menu { title: "Smoke" } })"},
    {"MenuItem", R"(MenuItem { text: "Open smoke" })"},
};

struct LookCase
{
    bool dark;
    TypeSize size;
};

// Builds the test name's suffix: a light look at the large size gives "LightStandard". The first
// part is made a std::string so that + joins text instead of adding to a pointer.
std::string lookName(const LookCase &look)
{
    return std::string(look.dark ? "Dark" : "Light") + (look.size == TypeSize::large ? "Standard" : "Largest");
}

class EveryControl : public testing::TestWithParam<LookCase>
{
};

// One view serves all the controls of a look. A control that fails to load ends the test for that
// look, while a size or contrast that is wrong is reported and the loop goes on.
TEST_P(EveryControl, LoadsAndDrawsItsTextAgainstItsBackground)
{
    DesignView view(QSize(480, 240));
    view.setDark(GetParam().dark);
    view.setTypeSize(GetParam().size);
    // Read after setDark, so that it is the window colour of the appearance under test.
    const QColor window = view.window().color();
    for (const ControlCase &control : controlCases) {
        SCOPED_TRACE(control.name);
        QQuickItem *item = view.load(QString::fromLatin1(control.qml));
        ASSERT_TRUE(item) << view.lastErrors().toStdString();
        EXPECT_GT(item->width(), 0);
        EXPECT_GT(item->height(), 0);
        EXPECT_FALSE(view.grab().isNull());
        const viewtest::TextOnBackground seen = viewtest::textOnBackground(*item, window);
        // Without a valid text colour there is nothing to compare, so such a control is held only
        // to the checks on size and drawing above.
        if (!seen.text.isValid())
            continue;
        // The text colour may be translucent. Laying it over the background first gives the colour
        // that is seen, and the ratio is taken from that one.
        const QColor text = viewtest::over(seen.text, seen.background);
        // The floor is the same at both text sizes: large text gets no lower bound.
        EXPECT_GE(viewtest::contrastRatio(text, seen.background), 4.5)
            << control.name << ": \"" << seen.textShown.toStdString() << "\" in " << seen.text.name(QColor::HexArgb).toStdString() << " on "
            << seen.background.name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, EveryControl,
                         testing::Values(LookCase{false, TypeSize::large}, LookCase{true, TypeSize::large},
                                         LookCase{false, TypeSize::accessibility5}, LookCase{true, TypeSize::accessibility5}),
                         [](const auto &info) { return lookName(info.param); });

// A plain TEST, because it goes through the appearances itself. The parameterised tests are
// registered as Looks/EveryControl, so the shared name does not mix two fixtures in one suite.
TEST(EveryControl, LooksDifferentWhenDisabled)
{
    for (const bool dark : {false, true}) {
        DesignView view(QSize(480, 240));
        view.setDark(dark);
        // The look a control settles to, without waiting for its fade.
        view.theme().setReduceMotion(true);
        for (const ControlCase &control : controlCases) {
            if (!control.interactive)
                continue;
            SCOPED_TRACE(std::string(control.name) + (dark ? " dark" : " light"));
            QQuickItem *item = view.load(QString::fromLatin1(control.qml));
            ASSERT_TRUE(item) << view.lastErrors().toStdString();
            // Both pictures come from the same loaded item with only its enabled state changed in
            // between, so a difference can be put down to that state.
            const QImage enabled = view.grab();
            item->setEnabled(false);
            const QImage disabled = view.grab();
            // QImage compares its pixels, so a control that draws alike in both states gives equal
            // pictures and fails here.
            EXPECT_NE(enabled, disabled);
        }
    }
}

TEST(ControlsStyle, ButtonsTakeTheLookTheirRoleAsksFor)
{
    // A button as a view writes it and the colour that its shape must show. The view is never told
    // to go dark, so the rows hold the light colours.
    struct Row
    {
        const char *qml;
        QColor fill;
    };
    // The plain button's fill is blended with the window background before the comparison, because
    // a pixel of the picture holds the mixed colour and not the fill's own.
    const Row rows[] = {
        {R"(Button { text: "Cancel" })", viewtest::over(Palette::subtleFill().light, Palette::windowBackground().light)},
        {R"(Button { text: "New smoke"; highlighted: true })", Palette::accent().light},
        {R"(Button { text: "Delete Account"; DialogButtonBox.buttonRole: Dialog.DestructiveRole })", Palette::alarm().light},
        {R"(Button { text: "Start"; Look.variant: Look.EmberPrimary })", Palette::accent().light},
        {R"(Button { Look.variant: Look.Card; contentItem: Item { implicitWidth: 100; implicitHeight: 60 } })",
         Palette::cardSurface().light},
    };
    for (const Row &row : rows) {
        // A fresh view for each row, so that the lookup of "buttonShape" below can find only this
        // row's button.
        DesignView view;
        QQuickItem *button = view.load(QStringLiteral("Item { width: 300; height: 100; %1 }").arg(QLatin1String(row.qml)));
        ASSERT_TRUE(button) << view.lastErrors().toStdString();
        const QImage picture = view.grab();
        // The QML in the rows sets no such name: it belongs to the style's own background, and
        // renaming it there breaks this lookup.
        const QQuickItem &shape = view.get(QStringLiteral("buttonShape"));
        // Inside the shape, clear of the label and the rounded corners.
        expectNearColor(picture.pixelColor(viewtest::windowPoint(shape, QPointF(shape.width() / 2, 3))), row.fill);
    }
}

// Setting one attribute, such as font.bold, must leave the others as the style gave them. The
// enlarged text size helps to tell the style's font from a default one.
TEST(ControlsStyle, AViewsOwnFontChangeKeepsTheStylesSizeAndFamily)
{
    DesignView view;
    view.setTypeSize(TypeSize::accessibility2);
    const QFont body = view.theme().fonts()->text(TextStyle::Body);
    for (const char *qml : {R"(Label { text: "Account"; font.bold: true })", R"(Button { text: "Save"; font.italic: true })",
                            R"(StyledText { text: "Notes"; font.bold: true })"}) {
        SCOPED_TRACE(qml);
        QQuickItem *item = view.load(QString::fromLatin1(qml));
        ASSERT_TRUE(item) << view.lastErrors().toStdString();
        const QFont font = item->property("font").value<QFont>();
        // A control may use a text style somewhat smaller than the body: with a body of 30 pixels,
        // 24 still passes. A font set in points reports a pixel size of -1 and fails.
        EXPECT_GE(font.pixelSize(), body.pixelSize() * 0.8);
        EXPECT_EQ(font.family(), body.family());
    }
}

TEST(ControlsStyle, APickerIsWideEnoughForItsChoice)
{
    // A picker in a row takes the width its chosen text needs, beyond its least width, at every text size.
    for (const TypeSize size : {TypeSize::large, TypeSize::accessibility3}) {
        DesignView view(QSize(640, 200));
        view.setTypeSize(size);
        // The label fills the row, so the picker is left with the width it asks for. With 600 to
        // share, a cut choice would mean that the picker asked for too little.
        QQuickItem *row = view.load(QStringLiteral(
            "RowLayout { width: 600; Label { Layout.fillWidth: true; text: \"Menu bar shows\" } "
            "ComboBox { objectName: \"picker\"; model: [\"Most urgent smoke\", \"Backyard\"] } }"));
        ASSERT_TRUE(row) << view.lastErrors().toStdString();
        view.settle();
        QQuickItem &picker = view.get(QStringLiteral("picker"));
        const auto *text = picker.property("contentItem").value<QQuickItem *>();
        ASSERT_TRUE(text);
        // An empty text would pass the width check below without proving anything.
        EXPECT_GT(text->property("contentWidth").toReal(), 0);
        EXPECT_LE(text->property("contentWidth").toReal(), text->width()) << "the choice is cut";
        // Moves the choice from "Most urgent smoke" to "Backyard", which must fit as well after
        // the change.
        QMetaObject::invokeMethod(&picker, "incrementCurrentIndex");
        view.settle();
        EXPECT_LE(text->property("contentWidth").toReal(), text->width());
    }
}

// The counterpart of the test above: here Layout.maximumWidth holds the picker to 150, less than
// the longer choice needs at either text size.
TEST(ControlsStyle, APickerNarrowerThanItsChoiceElidesIt)
{
    // A row that gives the picker less than its choice needs: the choice ends in an ellipsis
    // inside the picker instead of being cut off at its edge.
    for (const TypeSize size : {TypeSize::large, TypeSize::accessibility3}) {
        SCOPED_TRACE(int(size));
        DesignView view(QSize(640, 200));
        view.setTypeSize(size);
        QQuickItem *row = view.load(QStringLiteral(
            "RowLayout { width: 300; Label { Layout.fillWidth: true; text: \"Menu bar shows\" } "
            "ComboBox { objectName: \"picker\"; Layout.maximumWidth: 150; model: [\"Most urgent smoke\", \"Backyard\"] } }"));
        ASSERT_TRUE(row) << view.lastErrors().toStdString();
        view.settle();
        QQuickItem &picker = view.get(QStringLiteral("picker"));
        const auto *text = picker.property("contentItem").value<QQuickItem *>();
        ASSERT_TRUE(text);
        // A Text that elides by itself keeps the full string in its text property. The ellipsis is
        // looked for in that property, so the style has to shorten the string itself.
        const QString shown = text->property("text").toString();
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        // Without its last character, the ellipsis, what is shown must be the beginning of the
        // choice: "Most urg…" leaves "Most urg".
        EXPECT_TRUE(QStringLiteral("Most urgent smoke").startsWith(shown.chopped(1))) << shown.toStdString();
        // The half pixel here and in the checks below allows for fractional text widths and
        // positions.
        EXPECT_LE(text->property("contentWidth").toReal(), text->width() + 0.5);
        // The content item's x counts from the picker's left edge, so its right end can be held
        // against the padding: in a picker 150 wide with a right padding of 30, the text must end
        // by 120.5.
        EXPECT_LE(text->x() + text->width(), picker.width() - picker.property("rightPadding").toReal() + 0.5)
            << "the text runs under the chevron";
    }
}

// A symbol given to a button after it was made widens it as one given at once does.
TEST(ControlsStyle, AButtonWidensForASymbolGivenLater)
{
    DesignView view(QSize(640, 200));
    QQuickItem *host = view.load(QStringLiteral("Row { property alias late: late\n"
                                                "  Button { objectName: \"atOnce\"; text: \"New Ticket\"; icon.name: \"square.and.pencil\" }\n"
                                                "  Button { id: late; objectName: \"late\"; text: \"New Ticket\" } }"));
    ASSERT_TRUE(host) << view.lastErrors().toStdString();
    view.settle();
    QQuickItem &late = view.get(QStringLiteral("late"));
    // Taken before the symbol is set, as the width that has to grow.
    const qreal without = late.implicitWidth();
    // icon.name is a grouped property. QObject::setProperty would only add a dynamic property of
    // that name and leave the icon as it was, so the write goes through QQmlProperty.
    QQmlProperty(&late, QStringLiteral("icon.name")).write(QStringLiteral("square.and.pencil"));
    view.settle();
    EXPECT_GT(late.implicitWidth(), without);
    // The two buttons have the same text and symbol and differ only in when the symbol came, so
    // their widths must be exactly equal.
    EXPECT_EQ(late.implicitWidth(), view.get(QStringLiteral("atOnce")).implicitWidth());
}

// A menu is as wide as its widest item asks, never narrower than 200, and never wider than its
// window, where a title too long for it ends in an ellipsis.
TEST(ControlsStyle, AMenuIsAsWideAsItsWidestItemWithinItsWindow)
{
    struct Case
    {
        const char *name;
        const char *longest;
        TypeSize size;
        int windowWidth;
        // Whether the menu must exceed its least width. With false, the two checks on the width
        // together allow exactly 200.
        bool wider;
        // Whether the longest title must be elided, which is expected only where the window is too
        // narrow for it.
        bool cut;
    };
    const Case cases[] = {
        {"short titles", "Open", TypeSize::large, 640, false, false},
        {"a long title at the largest size", "Remove and Delete Its Data", TypeSize::accessibility3, 640, true, false},
        {"a title longer than the window", "Remove and delete everything this grill recorded for this smoke", TypeSize::accessibility3, 300,
         true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DesignView view(QSize(c.windowWidth, 400));
        view.setTypeSize(c.size);
        // The title is pasted into a quoted QML string, so the titles in the table must hold no
        // quotation marks or backslashes. The menu is reached through an alias, as a popup is not
        // an item in the host's tree.
        QQuickItem *host = view.load(QStringLiteral("Item { anchors.fill: parent; property alias menu: menu\n"
                                                    "  Menu { id: menu\n"
                                                    "    MenuItem { objectName: \"first\"; text: \"Copy\" }\n"
                                                    "    MenuSeparator {}\n"
                                                    "    MenuItem { objectName: \"longest\"; text: \"%1\" } } }")
                                         .arg(QLatin1String(c.longest)));
        ASSERT_TRUE(host) << view.lastErrors().toStdString();
        auto *menu = host->property("menu").value<QObject *>();
        QMetaObject::invokeMethod(menu, "open");
        // A popup reports opened only once its enter transition has ended, so the width below is
        // not read halfway through the opening.
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 2000));
        view.settle();
        const double width = menu->property("width").toReal();
        EXPECT_GE(width, 200);
        EXPECT_EQ(width > 200, c.wider) << width;
        // For the last case the checks together give a range: wider than 200, but at most the 300
        // of its window.
        EXPECT_LE(width, c.windowWidth);
        auto *longest = qobject_cast<QQuickItem *>(view.findObject(QStringLiteral("longest")));
        auto *first = qobject_cast<QQuickItem *>(view.findObject(QStringLiteral("first")));
        ASSERT_TRUE(longest && first);
        EXPECT_EQ(first->width(), longest->width()) << "the items share the menu's width";
        // Reads the truncated flag of the title itself, so a menu that is held to its window
        // without eliding the title fails too.
        EXPECT_EQ(longest->property("contentItem").value<QQuickItem *>()->property("truncated").toBool(), c.cut);
    }
}

// A menu item shows its symbol, its title and its shortcut as this desktop writes it at the
// trailing end in the secondary ink; a destructive one is drawn in the alarm colour.
TEST(ControlsStyle, AMenuItemShowsItsSymbolItsShortcutAndItsDestructiveRole)
{
    struct Case
    {
        const char *name;
        // The text expected at the trailing end, compared literally. Empty means that the item
        // must hide its shortcut.
        QString shortcut;
        bool destructive;
    };
    const Case cases[] = {
        {"quit", QStringLiteral("Ctrl+Q"), false},
        {"newSmoke", QStringLiteral("Ctrl+N"), false},
        {"remove", QString(), true},
        {"plain", QString(), false},
    };
    DesignView view(QSize(640, 400));
    QQuickItem *host = view.load(QStringLiteral(
        "Item { anchors.fill: parent; property alias menu: menu\n"
        "  Menu { id: menu\n"
        "    Action { id: quit; text: \"Quit\"; icon.name: \"xmark\"; shortcut: \"Ctrl+Q\" }\n"
        "    MenuItem { objectName: \"quit\"; action: quit }\n"
        "    Action { id: newSmoke; text: \"New Smoke…\"; icon.name: \"plus\"; shortcut: \"Ctrl+N\" }\n"
        "    MenuItem { objectName: \"newSmoke\"; action: newSmoke }\n"
        "    MenuItem { objectName: \"remove\"; text: \"Remove and Delete Its Data\"; icon.name: \"trash\"; Look.destructive: true }\n"
        "    MenuItem { objectName: \"plain\"; text: \"Rename\" } } }"));
    ASSERT_TRUE(host) << view.lastErrors().toStdString();
    auto *menu = host->property("menu").value<QObject *>();
    QMetaObject::invokeMethod(menu, "open");
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 2000));
    view.settle();
    // Taken once, with the menu open and settled. The symbol check at the end reads its pixels
    // from this picture, so the menu must not move or close in between.
    const QImage picture = view.grab();
    // Empty until the first item has been measured. From then on each title is compared with the
    // one before it, which holds all of them to one left edge.
    std::optional<double> titleLeft;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *item = qobject_cast<QQuickItem *>(view.findObject(QLatin1String(c.name)));
        ASSERT_TRUE(item);
        auto *row = item->property("contentItem").value<QQuickItem *>();
        ASSERT_TRUE(row);
        // The parts are known only by their order in the style's row: symbol slot, title,
        // shortcut. A part added or moved there needs the same change here.
        const QList<QQuickItem *> parts = row->childItems();
        ASSERT_EQ(parts.size(), 3);
        QQuickItem *title = parts.at(1);
        QQuickItem *shortcut = parts.at(2);
        // isVisible also depends on the item's ancestors, so this holds only while the menu is
        // open.
        EXPECT_EQ(shortcut->isVisible(), !c.shortcut.isEmpty());
        EXPECT_EQ(shortcut->property("text").toString(), c.shortcut);
        if (!c.shortcut.isEmpty()) {
            // At the trailing end, after the title, in the secondary ink.
            EXPECT_NEAR(shortcut->mapToItem(item, {shortcut->width(), 0}).x(), item->width() - item->property("rightPadding").toReal(), 1);
            // The title's implicit width marks where its text ends, even if the layout stretches
            // the title further, so this shows that the shortcut does not run into the text.
            EXPECT_GT(shortcut->mapToItem(item, {0, 0}).x(), title->mapToItem(item, {title->implicitWidth(), 0}).x());
            EXPECT_EQ(shortcut->property("color").value<QColor>(), Palette::inkSecondary().light);
        }
        EXPECT_EQ(title->property("color").value<QColor>(), c.destructive ? Palette::alarm().light : Palette::ink().light);
        // Titles line up, with or without a symbol of their own.
        const double left = title->mapToItem(item, {0, 0}).x();
        if (titleLeft) {
            EXPECT_EQ(left, *titleLeft);
        }
        titleLeft = left;
    }
    // The symbols are drawn: ink left of the title where an item has one, none where it has not.
    const auto inkBeforeTitle = [&](const char *name) {
        auto *item = qobject_cast<QQuickItem *>(view.findObject(QLatin1String(name)));
        auto *slot = item->property("contentItem").value<QQuickItem *>()->childItems().at(0);
        // The slot is there for an item without a symbol too, which is what keeps its title in
        // line with the others.
        const QRect area = viewtest::windowRect(*slot);
        // The slot's top left pixel serves as the background, so a symbol must leave that corner
        // bare. The slightest difference from it counts as ink.
        const QColor background = picture.pixelColor(area.topLeft());
        // QRect's bottom and right are the last pixels inside, hence the <= in both loops: a slot
        // 16 high from y 10 covers 10 to 25.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (picture.pixelColor(x, y) != background)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkBeforeTitle("remove"));
    EXPECT_TRUE(inkBeforeTitle("quit"));
    // The item without a symbol is the control: it shows that the search does not take the menu's
    // own background for ink.
    EXPECT_FALSE(inkBeforeTitle("plain"));
}

// After Escape closes a menu, the next click on a title opens that title's menu, as the first did.
TEST(ControlsStyle, AMenuTitleOpensItsMenuAgainAfterEscapeClosedIt)
{
    struct Case
    {
        const char *name;
        // The object name of the title to click once Escape has closed the File menu.
        const char *clickedAfter;
    };
    const Case cases[] = {{"the same title", "fileTitle"}, {"another title", "smokeTitle"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DesignView view(QSize(640, 400));
        // The delegate names each title after its menu, so "file" gives "fileTitle". Hovering is
        // switched on outright, so that it does not depend on the platform's default.
        QQuickItem *host = view.load(QStringLiteral(
            "Item { anchors.fill: parent\n"
            "  MenuBar { objectName: \"bar\"; width: parent.width\n"
            "    delegate: MenuBarItem { objectName: menu.objectName + \"Title\"; hoverEnabled: true }\n"
            "    Menu { objectName: \"file\"; title: \"&File\"; MenuItem { text: \"Quit\" } }\n"
            "    Menu { objectName: \"smoke\"; title: \"&Smoke\"; MenuItem { text: \"Add Note\" } } } }"));
        ASSERT_TRUE(host) << view.lastErrors().toStdString();
        auto *file = view.findObject(QStringLiteral("file"));
        auto *smoke = view.findObject(QStringLiteral("smoke"));
        ASSERT_TRUE(file && smoke);
        // The pointer stays on the title it clicked, as a person's does.
        QQuickItem &fileTitle = view.get(QStringLiteral("fileTitle"));
        QTest::mouseMove(&view.window(), viewtest::windowCentre(fileTitle));
        view.click(fileTitle);
        ASSERT_TRUE(QTest::qWaitFor([&] { return file->property("opened").toBool(); }, 2000));
        // One pixel aside is a new position, so the window gets a move while the menu is open, yet
        // the pointer is still over the same title.
        QTest::mouseMove(&view.window(), viewtest::windowCentre(fileTitle) + QPoint(1, 0));
        QTest::keyClick(&view.window(), Qt::Key_Escape);
        // Waits for visible and not for opened: opened turns false as soon as the menu starts to
        // close, but visible stays true until the exit transition has ended.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !file->property("visible").toBool(); }, 2000));
        QQuickItem &after = view.get(QLatin1String(c.clickedAfter));
        QTest::mouseMove(&view.window(), viewtest::windowCentre(after));
        view.click(after);
        // Any name other than "fileTitle" stands for the Smoke menu, so a case with a third title
        // would need its own branch.
        QObject *expected = QLatin1String(c.clickedAfter) == QLatin1String("fileTitle") ? file : smoke;
        EXPECT_TRUE(QTest::qWaitFor([&] { return expected->property("opened").toBool(); }, 2000));
    }
}

TEST(ControlsStyle, ADialogsButtonsAndAnEmptyAreasPlaceholderHoldTheirText)
{
    // The boxes grow with the text: nothing of a label or a wrapped placeholder lies outside them.
    for (const TypeSize size : {TypeSize::large, TypeSize::accessibility3}) {
        SCOPED_TRACE(int(size));
        DesignView view(QSize(640, 480));
        view.setTypeSize(size);
        // The area is only 200 wide, so that its long placeholder has to wrap. The dialog brings
        // its own footer, so that its buttons have names to be found by.
        QQuickItem *host = view.load(QStringLiteral(
            "Item { width: 640; height: 480; property alias dialog: dialog\n"
            "  Dialog { id: dialog; title: \"Delete your account?\"; anchors.centerIn: parent\n"
            "    Label { text: \"Gone for good.\" }\n"
            "    footer: DialogButtonBox {\n"
            "      Button { objectName: \"destroy\"; text: \"Delete Account\"; DialogButtonBox.buttonRole: Dialog.DestructiveRole }\n"
            "      Button { objectName: \"cancel\"; text: \"Cancel\"; DialogButtonBox.buttonRole: Dialog.RejectRole } } }\n"
            "  TextArea { objectName: \"notes\"; width: 200; placeholderText: \"The wood, the rub, or what you'd change next time.\" } }"));
        ASSERT_TRUE(host) << view.lastErrors().toStdString();
        auto *dialog = host->property("dialog").value<QObject *>();
        QMetaObject::invokeMethod(dialog, "open");
        view.settle();
        for (const char *name : {"destroy", "cancel"}) {
            SCOPED_TRACE(name);
            auto *button = qobject_cast<QQuickItem *>(view.findObject(QString::fromLatin1(name)));
            ASSERT_TRUE(button);
            const auto *label = button->property("contentItem").value<QQuickItem *>();
            ASSERT_TRUE(label);
            // The label must fit between the paddings: a button 140 wide with 16 on each side has
            // room for a label of up to 108.5.
            EXPECT_LE(label->implicitWidth(), button->width() - button->property("leftPadding").toReal()
                                                  - button->property("rightPadding").toReal() + 0.5);
            EXPECT_LE(label->implicitHeight(), button->height() + 0.5);
            // And the dialog has room for it.
            const auto *card = dialog->property("background").value<QQuickItem *>();
            // The button lies deeper in the dialog than the card, so its rectangle is mapped to
            // the card's coordinates first. There 0 is the card's left edge and its width the
            // right one.
            const QRectF inCard = button->mapRectToItem(card, QRectF(0, 0, button->width(), button->height()));
            EXPECT_GE(inCard.left(), -0.5);
            EXPECT_LE(inCard.right(), card->width() + 0.5);
        }
        QQuickItem &area = view.get(QStringLiteral("notes"));
        QQuickItem &placeholder = view.get(QStringLiteral("placeholder"));
        // More than one line shows that the placeholder did wrap; a single line would make the
        // height check below say little.
        EXPECT_GT(placeholder.property("lineCount").toInt(), 1);
        EXPECT_LE(placeholder.y() + placeholder.height(), area.height() - area.property("bottomPadding").toReal() + 0.5);
    }
}

TEST(ControlsStyle, ADialogTallerThanItsWindowKeepsInsideIt)
{
    DesignView view(QSize(480, 320));
    view.theme().setReduceMotion(true);
    // The content asks for 900 in a window 320 high. Centred at that height, the dialog would
    // start at (320 - 900) / 2 = -290, so it can pass only if its height is limited as well.
    QQuickItem *host = view.load(QStringLiteral(
        "Item { width: 480; height: 320; property alias dialog: dialog\n"
        "  Dialog { id: dialog; anchors.centerIn: parent; contentItem: Item { implicitWidth: 300; implicitHeight: 900 } } }"));
    ASSERT_TRUE(host) << view.lastErrors().toStdString();
    auto *dialog = host->property("dialog").value<QObject *>();
    QMetaObject::invokeMethod(dialog, "open");
    view.settle();
    // The host fills the window from its origin, so the dialog's y, which counts from its parent,
    // can be compared with the window's height directly.
    EXPECT_GE(dialog->property("y").toReal(), 0);
    EXPECT_LE(dialog->property("y").toReal() + dialog->property("height").toReal(), 320.5);
}

TEST(ControlsStyle, WithMotionReducedAPopupOpensAtOnceAndFullyDrawn)
{
    DesignView view;
    view.theme().setReduceMotion(true);
    QQuickItem *host = view.load(QStringLiteral(
        "Item { width: 480; height: 320; property alias dialog: dialog; Dialog { id: dialog; title: \"Delete?\"; Label { text: \"Gone for good.\" } } }"));
    ASSERT_TRUE(host) << view.lastErrors().toStdString();
    QObject *dialog = host->property("dialog").value<QObject *>();
    QMetaObject::invokeMethod(dialog, "open");
    // A single round of events instead of a wait: an enter transition that took time would still
    // be running at the checks below, and opened would be false.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->property("opened").toBool());
    EXPECT_DOUBLE_EQ(dialog->property("opacity").toDouble(), 1);
    QMetaObject::invokeMethod(dialog, "close");
    view.settle();
    // Closing is checked through visible, which turns false only when the popup is gone and not
    // already when it begins to close.
    EXPECT_FALSE(dialog->property("visible").toBool());
}

// The palette belongs to the application and not to the view, so setDark has to reach beyond its
// own window, and what it writes there is seen by other code in the process.
TEST(ControlsStyle, TheApplicationPaletteFollowsTheTheme)
{
    DesignView view;
    view.setDark(true);
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window), Palette::windowBackground().dark);
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::WindowText), Palette::ink().dark);
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Highlight), Palette::accent().dark);
    // Going back to light shows that the palette is written again at each change and not only at
    // the first, and it leaves the light colours in place at the end.
    view.setDark(false);
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window), Palette::windowBackground().light);
}

} // namespace
} // namespace cinderly::designtest
