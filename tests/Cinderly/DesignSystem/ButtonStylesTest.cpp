// The buttons of the controls' style in their Ember and Workspace variants, the switch and the text
// field: sizes that follow the text, hit areas, opacities when pressed or disabled, the focus ring.

#include "DesignView.h"

#include "Cinderly/DesignSystem/Palette.h"

#include <QtGui/qfont.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <gtest/gtest.h>

namespace cinderly::designtest {
namespace {

// The expected height is 28 times the text's scale, with the scale held between 1 and 1.5: 28 ×
// 1.2 = 33.6, the largest accessibility size stops at 28 × 1.5 = 42, and 0.9 leaves 28 rather than
// shrinking to 25.2.
TEST(EmberButtons, MinimumHeightGrowsWithTheBodyStyleUpToOneAndAHalfTimes)
{
    struct Row
    {
        // The body size the desktop asks for; 13 at the setting `large` is the scale of 1.
        double desktopSize;
        TypeSize size;
        double height;
    };
    // The desktop font and the size setting both scale the body style: 1, 1.2, far past 1.5, 0.9.
    // Both styles: their labels grow with the text, so their least heights do too.
    for (const char *style : {"EmberPrimary", "EmberFill"}) {
        for (const Row &row : {Row{13, TypeSize::large, 28}, Row{13 * 1.2, TypeSize::large, 33.6},
                               Row{13, TypeSize::accessibility5, 42}, Row{13 * 0.9, TypeSize::large, 28}}) {
            DesignView view;
            // Set before the load, so the button is built at this scale. Each row has a view of
            // its own and inherits no scale from the row before.
            view.theme().setTypeScale(TypeScale(TypeScale::numeralFamily(), row.desktopSize, row.size));
            QQuickItem *button = view.load(
                QStringLiteral("Button { Look.variant: Look.%1; Look.minimumHeight: 28; text: \"Start\" }").arg(QLatin1String(style)));
            // A failed load ends the whole test here, the remaining rows and styles with it, since
            // the lines below follow the pointer.
            ASSERT_TRUE(button) << view.lastErrors().toStdString();
            // The least height; a label that grew with the text may make the button taller.
            EXPECT_NEAR(button->property("leastHeight").toDouble(), row.height, 0.01) << style << " " << row.desktopSize;
            // Only a lower bound, with the same hundredth of tolerance as the check above.
            EXPECT_GE(button->implicitHeight(), row.height - 0.01) << style;
        }
    }
}

TEST(EmberButtons, TheLabelGrowsWithTheTextSize)
{
    DesignView view;
    const QString fill = QStringLiteral("Button { Look.variant: Look.EmberFill; text: \"Stop Recording\" }");
    QQuickItem *button = view.load(fill);
    ASSERT_TRUE(button);
    // QFont gives -1 for a pixel size when it was set in points, so this also holds the style to
    // sizing its font in pixels.
    EXPECT_EQ(button->property("font").value<QFont>().pixelSize(), 13);
    // Kept as a number, so the comparison at the end needs nothing from the first button once the
    // second is loaded.
    const qreal standardHeight = button->implicitHeight();
    view.setTypeSize(TypeSize::accessibility2);
    button = view.load(fill);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->property("font").value<QFont>().pixelSize(), 25);
    EXPECT_GT(button->implicitHeight(), standardHeight);
}

// The label is far too long for 120 points at either size, so the text size alone decides between
// shrinking and wrapping.
TEST(EmberPrimaryButton, ShrinksALongLabelAtOrdinarySizesAndWrapsItAtAccessibilitySizes)
{
    const QString longLabel = QStringLiteral("Button { Look.variant: Look.EmberPrimary; width: 120; text: \"Start the smoke on every smoker now\" }");
    DesignView ordinary;
    QQuickItem *button = ordinary.load(longLabel);
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->property("wraps").toBool());

    DesignView large;
    large.setTypeSize(TypeSize::accessibility3);
    button = large.load(longLabel);
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->property("wraps").toBool());
    // 42 is where a least height of 28 stops growing, 28 × 1.5; a button taller than that has its
    // height from the wrapped lines.
    EXPECT_GT(button->implicitHeight(), 42);

    // One line that fits keeps its one line even at accessibility sizes.
    button = large.load(QStringLiteral("Button { Look.variant: Look.EmberPrimary; width: 300; text: \"Go\" }"));
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->property("wraps").toBool());
}

TEST(EmberButtons, PressedAndDisabledLooks)
{
    DesignView view;
    QQuickItem *primary = view.load(QStringLiteral("Button { Look.variant: Look.EmberPrimary; text: \"Start\" }"));
    ASSERT_TRUE(primary);
    // A real press through the window shows that the pointer sets `pressed`; the looks further
    // down are pinned with `down: true` and need no pointer.
    QTest::mousePress(&view.window(), Qt::LeftButton, {}, viewtest::windowCentre(*primary));
    view.settle();
    EXPECT_TRUE(primary->property("pressed").toBool());
    // Ends the press before another button is loaded, as the pressed item holds the mouse until
    // the release.
    QTest::mouseRelease(&view.window(), Qt::LeftButton, {}, viewtest::windowCentre(*primary));

    // With motion reduced, the opacity and scale below are read straight after loading, without
    // settling first.
    view.theme().setReduceMotion(true);
    primary = view.load(QStringLiteral("Button { Look.variant: Look.EmberPrimary; text: \"Start\"; down: true }"));
    ASSERT_TRUE(primary);
    EXPECT_DOUBLE_EQ(primary->opacity(), 0.82);
    EXPECT_DOUBLE_EQ(primary->scale(), 0.98);

    QQuickItem *disabled = view.load(QStringLiteral("Button { Look.variant: Look.EmberPrimary; text: \"Start\"; enabled: false; down: true }"));
    ASSERT_TRUE(disabled);
    // Disabled wins over pressed: 0.4 takes the place of 0.82 and is not multiplied with it, which
    // would give 0.328.
    EXPECT_DOUBLE_EQ(disabled->opacity(), 0.4);

    QQuickItem *fill = view.load(QStringLiteral("Button { Look.variant: Look.EmberFill; text: \"Edit\"; down: true }"));
    ASSERT_TRUE(fill);
    // A fill button shows a press by its colour alone, so its opacity and scale must both stay at
    // 1.
    EXPECT_DOUBLE_EQ(fill->opacity(), 1);
    EXPECT_DOUBLE_EQ(fill->scale(), 1);
    EXPECT_EQ(view.get(QStringLiteral("buttonShape")).property("color").value<QColor>(), Palette::pressedFill().light);
}

TEST(EmberButtons, ACornerClickPressesAFillButtonButNotAPrimaryButton)
{
    struct Row
    {
        const char *style;
        // Whether a click in the corner must reach the button.
        bool clicks;
    };
    for (const Row &row : {Row{"EmberFill", true}, Row{"EmberPrimary", false}}) {
        DesignView view;
        // The button counts its own clicks in a property declared here, which the test reads back
        // by name.
        QQuickItem *button = view.load(QStringLiteral("Button { Look.variant: Look.%1; text: \"Edit\"; property int clicks: 0; onClicked: clicks++ }").arg(QLatin1String(row.style)));
        ASSERT_TRUE(button) << view.lastErrors().toStdString();
        // Half a point in from the top left: inside the item's rectangle, but outside a shape with
        // rounded corners.
        view.click(*button, QPointF(0.5, 0.5));
        EXPECT_EQ(button->property("clicks").toInt(), row.clicks ? 1 : 0) << row.style;
    }
}

TEST(EmberFillButton, FullWidthStretchesAcrossItsContainer)
{
    DesignView view;
    // The layout is the root here, so the button is found by its object name; `Layout.fillWidth`
    // acts only on a direct child of a layout.
    ASSERT_TRUE(view.load(QStringLiteral(
        "ColumnLayout { width: 300; Button { objectName: \"button\"; Look.variant: Look.EmberFill; text: \"Edit\"; Layout.fillWidth: true } }")));
    EXPECT_DOUBLE_EQ(view.get(QStringLiteral("button")).width(), 300);
}

TEST(WorkspaceButton, PrimaryKeepsItsFillUnderThePointerAndWhenPressed)
{
    DesignView view;
    QQuickItem *button = view.load(QStringLiteral("Button { text: \"New smoke\"; highlighted: true }"));
    ASSERT_TRUE(button);
    // The pointer is moved on first and then pressed, so the checks below see the button hovered
    // and pressed at once.
    QTest::mouseMove(&view.window(), viewtest::windowCentre(*button));
    QTest::mousePress(&view.window(), Qt::LeftButton, {}, viewtest::windowCentre(*button));
    view.settle();
    const QQuickItem &shape = view.get(QStringLiteral("buttonShape"));
    EXPECT_EQ(shape.property("color").value<QColor>(), Palette::accent().light);
    QColor edge = Palette::inkSecondary().light;
    // QColor compares exactly and keeps alpha in 16 bits, so the expected edge takes its half as a
    // fraction; an alpha of 128 out of 255 would not be equal.
    edge.setAlphaF(0.5);
    EXPECT_EQ(shape.property("strokeColor").value<QColor>(), edge);
    EXPECT_DOUBLE_EQ(button->opacity(), 0.75);
    // Released only after the checks, because the opacity of 0.75 belongs to the pressed state.
    QTest::mouseRelease(&view.window(), Qt::LeftButton, {}, viewtest::windowCentre(*button));
}

TEST(WorkspaceButton, AnIconButtonHasNoPaddingAndIsAtLeastFortyFourHigh)
{
    DesignView view;
    QQuickItem *button = view.load(QStringLiteral("Button { icon.name: \"plus\"; display: AbstractButton.IconOnly; highlighted: true }"));
    ASSERT_TRUE(button);
    EXPECT_DOUBLE_EQ(button->property("leftPadding").toDouble(), 0);
    // With no left padding, a width equal to the content's leaves no room for padding on the right
    // either.
    EXPECT_DOUBLE_EQ(button->implicitWidth(), button->property("contentItem").value<QQuickItem *>()->implicitWidth());
    EXPECT_GE(button->implicitHeight(), 44);
    QQuickItem *disabled = view.load(QStringLiteral("Button { text: \"New\"; enabled: false; down: true }"));
    ASSERT_TRUE(disabled);
    EXPECT_DOUBLE_EQ(disabled->opacity(), 0.4);
}

TEST(WorkspaceButton, AFlatButtonAtRestDrawsNeitherFillNorOutline)
{
    // At rest: not under the pointer, which the window may have left anywhere.
    for (const char *qml : {R"(Button { flat: true; hoverEnabled: false; display: AbstractButton.IconOnly; icon.name: "plus.circle"; text: "Raise" })",
                            R"(Button { flat: true; hoverEnabled: false; text: "More" })"}) {
        SCOPED_TRACE(qml);
        DesignView view;
        // The host is larger than the button and paints nothing itself, so the window's colour
        // shows wherever the button draws nothing.
        QQuickItem *host = view.load(QStringLiteral("Item { width: 200; height: 100; %1 }").arg(QLatin1String(qml)));
        ASSERT_TRUE(host) << view.lastErrors().toStdString();
        const QImage picture = view.grab();
        const QQuickItem &shape = view.get(QStringLiteral("buttonShape"));
        // The middle of the shape's top edge, above the label.
        expectNearColor(picture.pixelColor(viewtest::windowPoint(shape, QPointF(shape.width() / 2, 0.5))), view.window().color());
    }
}

TEST(CardButton, DimsWhenPressedAndWhenDisabled)
{
    DesignView view;
    QQuickItem *card = view.load(QStringLiteral("Button { Look.variant: Look.Card; width: 200; height: 100; down: true }"));
    ASSERT_TRUE(card) << view.lastErrors().toStdString();
    EXPECT_DOUBLE_EQ(card->opacity(), 0.8);
    card = view.load(QStringLiteral("Button { Look.variant: Look.Card; width: 200; height: 100; down: true; enabled: false }"));
    ASSERT_TRUE(card);
    // As with the Ember buttons, disabled replaces the pressed opacity: 0.4, not 0.8 × 0.4 = 0.32.
    EXPECT_DOUBLE_EQ(card->opacity(), 0.4);
}

TEST(CardButton, KeepsThePaddingItsInstanceGives)
{
    DesignView view;
    QQuickItem *card = view.load(QStringLiteral("Button { Look.variant: Look.Card; padding: 20; contentItem: Item { implicitWidth: 100; implicitHeight: 30 } }"));
    ASSERT_TRUE(card) << view.lastErrors().toStdString();
    // Each side is read by itself because in Qt Quick Controls a side's own padding overrides
    // `padding`; a style that set one would silently ignore the instance's 20.
    for (const char *side : {"leftPadding", "rightPadding", "topPadding", "bottomPadding"})
        EXPECT_DOUBLE_EQ(card->property(side).toDouble(), 20) << side;
}

TEST(WorkspaceButton, ADestructiveLookTintsTheLabelOnly)
{
    DesignView view;
    QQuickItem *button = view.load(QStringLiteral("Button { text: \"Delete\"; Look.destructive: true }"));
    ASSERT_TRUE(button) << view.lastErrors().toStdString();
    EXPECT_EQ(button->property("foreground").value<QColor>(), Palette::alarm().light);
    // The label's colour must not spill into the shape behind it.
    EXPECT_NE(view.get(QStringLiteral("buttonShape")).property("color").value<QColor>(), Palette::alarm().light);
}

TEST(Switch, AClickAnywhereInTheRowFlipsItUnlessDisabled)
{
    DesignView view;
    QQuickItem *toggle = view.load(QStringLiteral("Switch { width: 300; text: \"Alerts\" }"));
    ASSERT_TRUE(toggle) << view.lastErrors().toStdString();
    EXPECT_GE(toggle->height(), 44);
    // On the label, far from the switch.
    view.click(*toggle, QPointF(4, toggle->height() / 2));
    EXPECT_TRUE(toggle->property("checked").toBool());
    const QQuickItem &knob = view.get(QStringLiteral("switchKnob"));
    const QQuickItem &track = view.get(QStringLiteral("switchTrack"));
    // When on, the knob's centre lies 9 points right of the track's middle.
    EXPECT_DOUBLE_EQ(knob.x() + knob.width() / 2, track.width() / 2 + 9);

    toggle->setEnabled(false);
    view.click(*toggle, QPointF(4, toggle->height() / 2));
    // Still checked from the first click; had the second one got through, it would have flipped
    // the switch back off.
    EXPECT_TRUE(toggle->property("checked").toBool());
    EXPECT_DOUBLE_EQ(toggle->opacity(), 0.4);
}

TEST(FocusRing, IsDrawnAroundAButtonThatHasKeyboardFocus)
{
    DesignView view;
    // Placed 20 points in from the window's edges, so that the ring around the button has room to
    // show.
    QQuickItem *button = view.load(QStringLiteral("Button { x: 20; y: 20; text: \"New smoke\" }"));
    ASSERT_TRUE(button);
    const QImage before = view.grab();
    // The reason matters: Qt Quick Controls counts focus as visual when it comes by Tab, back-tab
    // or a shortcut, not by a mouse click.
    button->forceActiveFocus(Qt::TabFocusReason);
    QQuickItem &ring = view.get(QStringLiteral("focusRing"));
    EXPECT_TRUE(ring.isVisible());
    const QImage after = view.grab();
    // Just outside the button's top edge, where only the ring draws.
    const QPoint outside = viewtest::windowPoint(*button, QPointF(button->width() / 2, -2));
    const QColor window = Palette::windowBackground().light;
    // Shows that the spot was bare window before, so the change after it can only come from the
    // focus.
    EXPECT_EQ(before.pixelColor(outside), window);
    EXPECT_NE(after.pixelColor(outside), window);
}

} // namespace
} // namespace cinderly::designtest
