#include "ChartTestModels.h"

#include "Cinderly/Charts/LaneDrawing.h"

#include <gtest/gtest.h>

namespace cinderly {

namespace {

using charttest::bar;
using charttest::noon;

// Ten points an hour from noon.
const TimeToX tenPerHour = [](Date date) { return double((date - noon).count()) / 360'000.0; };

TEST(LaneDrawing, ABarIsInsetAndAtLeastThreePointsWide)
{
    LaneRowStyle style;
    style.inset = 1.5;
    style.y = 4;
    style.height = 20;
    EXPECT_EQ(laneBarRect(bar(QStringLiteral("Smoke"), 1, 3), tenPerHour, style), QRectF(11.5, 4, 17, 20));
    // Ends before it starts, or too short for the insets.
    EXPECT_EQ(laneBarRect(bar(QStringLiteral("Back"), 3, 1), tenPerHour, style), QRectF(31.5, 4, 3, 20));
    EXPECT_EQ(laneBarRect(bar(QStringLiteral("Short"), 1, 1.5), tenPerHour, style).width(), 3);
}

TEST(LaneDrawing, ABarShowsTheFirstLabelThatFitsWithItsPadding)
{
    // Ten points a character.
    const auto width = [](const QString &text) { return 10.0 * double(text.size()); };
    LaneSegment segment = bar(QStringLiteral("Smoke"), 0, 1);
    segment.preferred = {QStringLiteral("Smoke · 2 h")};

    EXPECT_EQ(laneLabel(segment, 200, 6, width), QStringLiteral("Smoke · 2 h"));
    // 11 characters and the padding need 122 points, exactly the bar.
    EXPECT_EQ(laneLabel(segment, 122, 6, width), QStringLiteral("Smoke · 2 h"));
    EXPECT_EQ(laneLabel(segment, 121.9, 6, width), QStringLiteral("Smoke"));
    EXPECT_EQ(laneLabel(segment, 61, 6, width), std::nullopt);
    segment.quiet = true;
    EXPECT_EQ(laneLabel(segment, 500, 6, width), std::nullopt);
}

TEST(LaneDrawing, TimeTicksSkipThoseTooCloseOrPastTheEnd)
{
    struct Case
    {
        const char *name;
        QList<qreal> x;
        QList<qreal> widths;
        std::optional<QString> trailing;
        qreal trailingWidth;
        QList<qsizetype> shown;
    };
    const Case cases[] = {
        // Tick x is x + 2; a tick must start more than 8 right of the last one's end.
        {"apart", {0, 50, 100}, {30, 30, 30}, std::nullopt, 0, {0, 1, 2}},
        {"the second starts 8 after the first ends", {0, 38}, {30, 30}, std::nullopt, 0, {0}},
        {"a later tick still shows", {0, 20, 60}, {30, 30, 30}, std::nullopt, 0, {0, 2}},
        // Limit 200 less 8: a tick must end before 192.
        {"ends at the right limit", {0, 160}, {30, 30}, std::nullopt, 0, {0}},
        {"ends just before it", {0, 159.9}, {30, 30}, std::nullopt, 0, {0, 1}},
        // The trailing text takes its width off: 200 - 40 - 8.
        {"the trailing text takes its room", {0, 120, 125}, {30, 30, 20}, QStringLiteral("Serve"), 40, {0, 2}},
        {"no ticks", {}, {}, QStringLiteral("Serve"), 40, {}},
    };
    for (const Case &c : cases) {
        LaneTimesStyle style;
        style.trailing = c.trailing;
        style.limit = 200;
        style.trailingX = 200;
        EXPECT_EQ(laneTicksShown(c.x, c.widths, c.trailingWidth, style), c.shown) << c.name;
    }
}

} // namespace

} // namespace cinderly
