#include "Cinderly/Analysis/ChartGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace cinderly {

namespace {

// Far up a stride no longer moves a double at every line: near 9e18 doubles lie 1024 apart, so
// lines 700 apart once landed twice on 9000000000000004096. Each line is given once, in order.
TEST(ChartGridLines, FarUpEachLineIsGivenOnceAndInOrder)
{
    const struct
    {
        double first;
        double top;
        double step;
    } rows[] = {{9e18, 9e18 + 8192, 50},
                {-9e18, -9e18 + 8192, 50},
                {1e300, 1e300 + 1e285, 50},
                {0, std::numeric_limits<double>::max(), 50},
                {std::numeric_limits<double>::max() / 2, std::numeric_limits<double>::max(), 25}};
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.first << " to " << row.top);
        const QList<double> lines = chartGridLines(row.first, row.top, row.step);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_LE(lines.size(), chartGridSteps + 1);
        EXPECT_EQ(lines.first(), row.first);
        for (qsizetype index = 1; index < lines.size(); ++index)
            EXPECT_GT(lines[index], lines[index - 1]) << "line " << index;
        EXPECT_LE(lines.last(), row.top);
    }
}

TEST(ChartGridLines, ThinsOnlyPastTwelveSteps)
{
    EXPECT_EQ(chartGridLines(100, 700, 50).size(), 13);
    EXPECT_EQ(chartGridLines(100, 749, 50).size(), 13);
    const QList<double> thinned = chartGridLines(100, 750, 50);
    EXPECT_EQ(thinned, (QList<double>{100, 200, 300, 400, 500, 600, 700}));
}

} // namespace

} // namespace cinderly
