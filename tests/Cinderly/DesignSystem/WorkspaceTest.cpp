// The Workspace headings, empty state, filter chip and segmented picker, and the Ember headings.

#include "DesignView.h"

#include "Cinderly/DesignSystem/Palette.h"

#include <QtGui/qfont.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <gtest/gtest.h>

namespace cinderly::designtest {
namespace {

// At the largest text setting the title is held at 52 pixels, and the 300-pixel width forces it
// onto several lines. The subtitle is not given here, so its item exists but stays hidden.
TEST(WorkspaceHeading, CapsItsTitleAtFiftyTwoAndWrapsALongOne)
{
    DesignView view;
    view.setTypeSize(TypeSize::accessibility5);
    ASSERT_TRUE(view.load(QStringLiteral("WorkspaceHeading { width: 300; eyebrow: \"straße\"; title: \"Every smoke of the season, at a glance\" }")))
        << view.lastErrors().toStdString();
    const QQuickItem &title = view.get(QStringLiteral("title"));
    EXPECT_EQ(title.property("font").value<QFont>().pixelSize(), 52);
    // Both checks are needed: a title cut off after its second line would also report more than
    // one line, and only the truncated flag tells that apart from a full wrap.
    EXPECT_GT(title.property("lineCount").toInt(), 1);
    EXPECT_FALSE(title.property("truncated").toBool());
    // The default Unicode mapping, whatever the locale: ß becomes SS.
    EXPECT_EQ(view.get(QStringLiteral("eyebrow")).property("text").toString(), QStringLiteral("STRASSE"));
    EXPECT_FALSE(view.get(QStringLiteral("subtitle")).isVisible());
}

// The action needs a title and the flag together; either one alone leaves its item in place but
// invisible. Both components are held to the same rule with the same inputs.
TEST(WorkspaceSectionHeadingAndEmpty, ShowTheirActionOnlyWithATitleAndAnAction)
{
    struct Row
    {
        const char *inputs;
        bool shows;
    };
    // One row has both inputs and the other two lack one each, so a component that looked at just
    // the title or just the flag would fail a row.
    const Row rows[] = {{"actionTitle: \"All\"; hasAction: true", true}, {"actionTitle: \"All\"", false}, {"hasAction: true", false}};
    for (const Row &row : rows) {
        DesignView view;
        ASSERT_TRUE(view.load(QStringLiteral("WorkspaceSectionHeading { width: 400; title: \"Smokers\"; %1 }").arg(QLatin1String(row.inputs))));
        EXPECT_EQ(view.get(QStringLiteral("sectionAction")).isVisible(), row.shows) << row.inputs;
        // The second load puts a new root in the same view, so the lookups below, and root(),
        // refer to the empty state and no longer to the section heading.
        ASSERT_TRUE(view.load(QStringLiteral("WorkspaceEmpty { width: 400; title: \"None\"; message: \"Add one\"; %1 }").arg(QLatin1String(row.inputs))));
        EXPECT_EQ(view.get(QStringLiteral("emptyAction")).isVisible(), row.shows) << row.inputs;
        // The minimum height holds in every row, with the action shown or hidden.
        EXPECT_GE(view.root()->height(), 230);
    }
}

// The chip reports a click and leaves its selection to whoever uses it. Without a count, as in the
// last load, the count item is hidden.
TEST(WorkspaceFilter, GroupsItsCountDimsItWhenSelectedAndOnlyReportsClicks)
{
    DesignView view;
    // The counter is declared in the loaded QML so that the test can read from C++ how often the
    // handler ran.
    QQuickItem *chip = view.load(QStringLiteral(
        "WorkspaceFilter { title: \"Done\"; count: 1234; selected: true; property int clicks: 0; onClicked: clicks++ }"));
    ASSERT_TRUE(chip) << view.lastErrors().toStdString();
    const QQuickItem &count = view.get(QStringLiteral("filterCount"));
    EXPECT_EQ(count.property("text").toString(), QStringLiteral("1,234"));
    // Only the count is dimmed on a selected chip; the title beside it stays at full opacity.
    EXPECT_DOUBLE_EQ(count.opacity(), 0.7);
    EXPECT_DOUBLE_EQ(view.get(QStringLiteral("filterTitle")).opacity(), 1);
    EXPECT_EQ(view.get(QStringLiteral("filterShape")).property("color").value<QColor>(), Palette::accent().light);
    EXPECT_GE(chip->height(), 44);
    view.click(*chip);
    EXPECT_EQ(chip->property("clicks").toInt(), 1);
    // The chip started out selected, so one that toggled itself on a click would read false here.
    EXPECT_TRUE(chip->property("selected").toBool());

    ASSERT_TRUE(view.load(QStringLiteral("WorkspaceFilter { title: \"All\" }")));
    EXPECT_FALSE(view.get(QStringLiteral("filterCount")).isVisible());
}

// Segments get equal widths in one row, and the selected one is found by its option's value, not
// its title: "2h" selects the option titled "2 h".
TEST(WorkspaceSegments, ShareTheRowAndReportTheClickedValue)
{
    DesignView view;
    // The handler writes the clicked value back into selection, so the checks after the click
    // follow the whole round: signal, selection, then each segment's selected flag.
    QQuickItem *picker = view.load(QStringLiteral(
        "WorkspaceSegments { width: 300; title: \"Range\"; selection: \"2h\";"
        " options: [{value: \"30m\", title: \"30 min\"}, {value: \"2h\", title: \"2 h\"}, {value: \"all\", title: \"All\"}];"
        " onActivated: (value) => selection = value }"));
    ASSERT_TRUE(picker) << view.lastErrors().toStdString();
    QQuickItem &first = view.get(QStringLiteral("segment0"));
    QQuickItem &second = view.get(QStringLiteral("segment1"));
    QQuickItem &third = view.get(QStringLiteral("segment2"));
    // The layout places whole pixels.
    EXPECT_NEAR(first.width(), second.width(), 1);
    EXPECT_DOUBLE_EQ(first.y(), third.y());
    // The segments share what is left after 16 pixels: (300 - 16) / 3 is about 94.7. Placed as 95
    // this gives 301, which the tolerance of 1 admits.
    EXPECT_NEAR(first.width() * 3 + 8 + 8, 300, 1);
    EXPECT_TRUE(second.property("selected").toBool());
    view.click(third);
    EXPECT_EQ(picker->property("selection").toString(), QStringLiteral("all"));
    EXPECT_TRUE(third.property("selected").toBool());
    EXPECT_FALSE(second.property("selected").toBool());
}

// The first accessibility size is already enough to stack the segments. A selection of 9 matches
// neither 1 nor 2, and the picker does not fall back to its first option.
TEST(WorkspaceSegments, StackAtAccessibilitySizesAndMatchNothingForAnUnknownSelection)
{
    DesignView view;
    view.setTypeSize(TypeSize::accessibility1);
    ASSERT_TRUE(view.load(QStringLiteral(
        "WorkspaceSegments { width: 300; selection: 9; options: [{value: 1, title: \"One\"}, {value: 2, title: \"Two\"}] }")));
    QQuickItem &first = view.get(QStringLiteral("segment0"));
    QQuickItem &second = view.get(QStringLiteral("segment1"));
    EXPECT_GT(second.y(), first.y());
    EXPECT_FALSE(first.property("selected").toBool());
    EXPECT_FALSE(second.property("selected").toBool());

    // With no options the picker must still load, and 8 pixels of height remain without any
    // segment.
    QQuickItem *empty = view.load(QStringLiteral("WorkspaceSegments { options: [] }"));
    ASSERT_TRUE(empty);
    EXPECT_DOUBLE_EQ(empty->implicitHeight(), 8);
}

// The filter is a component held by the style set, so a Loader has to create it before its
// segments can be looked up. The reported value is the boolean true, not the title or the
// position.
TEST(SupportStyleSet, TicketFilterShowsActiveThenClosedAndReportsTrueForClosed)
{
    DesignView view;
    ASSERT_TRUE(view.load(QStringLiteral(
        "Item { width: 300; height: 100; SupportStyleSet { id: styles }"
        " Loader { objectName: \"filter\"; width: 300; sourceComponent: styles.ticketFilter } }")))
        << view.lastErrors().toStdString();
    // A segment's text sits on its content item, which is reached by property name.
    const auto title = [&](const char *segment) {
        return view.get(QString::fromLatin1(segment)).property("contentItem").value<QQuickItem *>()->property("text").toString();
    };
    EXPECT_EQ(title("segment0"), QStringLiteral("Active"));
    EXPECT_EQ(title("segment1"), QStringLiteral("Closed"));
    // The name finds the Loader; the picker itself is the Loader's item.
    QQuickItem *picker = view.get(QStringLiteral("filter")).property("item").value<QQuickItem *>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->property("title").toString(), QStringLiteral("Tickets"));
    // The picker's signal is declared in QML, so it is named by its string signature. The spy must
    // exist before the click, or the signal would go unrecorded.
    QSignalSpy activated(picker, SIGNAL(activated(QVariant)));
    view.click(view.get(QStringLiteral("segment1")));
    // An assertion, because reading the first entry of an empty list below would be invalid.
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.first().first(), QVariant(true));
}

TEST(EmberHeadingAndCap, AsideMovesBelowAtAccessibilitySizesAndCapsAreUpperCase)
{
    DesignView view;
    ASSERT_TRUE(view.load(QStringLiteral("EmberHeading { title: \"Probes\"; aside: \"3 connected\" }")));
    // Kept as a number so that it can be compared with the position in a heading loaded later.
    const qreal besideY = view.get(QStringLiteral("headingAside")).y();
    EXPECT_GT(view.get(QStringLiteral("headingAside")).x(), 0);
    ASSERT_TRUE(view.load(QStringLiteral("EmberHeading { title: \"Probes\" }")));
    EXPECT_FALSE(view.get(QStringLiteral("headingAside")).isVisible());

    // The setting stays with the view, so both the heading and the cap loaded after this use it.
    view.setTypeSize(TypeSize::accessibility2);
    ASSERT_TRUE(view.load(QStringLiteral("EmberHeading { title: \"Probes\"; aside: \"3 connected\" }")));
    // A larger y with an x of 0 means that the aside has moved under the title, to the left edge.
    EXPECT_GT(view.get(QStringLiteral("headingAside")).y(), besideY);
    EXPECT_DOUBLE_EQ(view.get(QStringLiteral("headingAside")).x(), 0);

    ASSERT_TRUE(view.load(QStringLiteral("EmberCap { text: \"Set\" }")));
    EXPECT_EQ(view.get(QStringLiteral("capText")).property("text").toString(), QStringLiteral("SET"));
}

// A cap grows its fixed font with the text size as far as the text it labels grows: not at all
// over fixed text, up to 1.6 times over numerals, with the styles over text of a style.
TEST(EmberHeadingAndCap, ACapGrowsWithTheTextSizeAsFarAsWhatItLabels)
{
    // The growth text is spliced into the QML; the empty one leaves the cap at its default growth.
    // At accessibility2 a 10-pixel cap over numerals stops at 10 * 1.6 = 16, while over styled
    // text it goes on to 20.
    const struct
    {
        const char *labels;
        const char *growth;
        int larger;
    } rows[] = {
        {"fixed text", "", 10},
        {"numerals", "labelGrowth: Theme.fonts.numeralGrowth", 16},
        {"text of a style", "labelGrowth: Theme.fonts.growth", 20},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.labels);
        DesignView view;
        // Looks the font up again on every call, so the second reading sees the change of setting
        // without a reload.
        const auto capSize = [&view] { return view.get(QStringLiteral("capText")).property("font").value<QFont>().pixelSize(); };
        ASSERT_TRUE(view.load(QStringLiteral("EmberCap { text: \"Grill\"; font: Theme.fonts.fixed(10, Font.DemiBold); %1 }")
                                  .arg(QLatin1String(row.growth))));
        EXPECT_EQ(capSize(), 10);
        // A change of the setting reaches a cap on screen.
        view.setTypeSize(TypeSize::accessibility2);
        EXPECT_EQ(capSize(), row.larger);
    }
}

} // namespace
} // namespace cinderly::designtest
