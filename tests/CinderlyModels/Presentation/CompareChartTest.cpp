// Overlay lines of compared cooks.

#include "CinderlyModels/Presentation/CompareChart.h"

#include <gtest/gtest.h>

namespace compare_chart_test {

using namespace cinderly::models;
using Cook = CompareResponse::CookSeries;
using Alignment = CompareResponse::Alignment;

// Checks how CompareChart turns several cooks into overlay lines placed by their offset from a
// common anchor. The helpers build a cook and its points, and offsets() reduces a line to the
// offsets of each segment. The first test covers where one line is cut, the second which lines
// each cook gets and how they are identified, coloured and marked.
Cook cook(const char *id, std::vector<QString> channels, std::vector<SeriesPoint> points, std::int64_t resolutionMs = 5'000,
          std::vector<Cook::GapOffset> gaps = {})
{
    Cook c;
    c.cookId = QString::fromLatin1(id);
    c.title = QStringLiteral("Title ") + c.cookId;
    c.anchorSource = Cook::AnchorSource::onSmokerMark;
    c.channels = std::move(channels);
    c.points = std::move(points);
    c.resolutionMs = resolutionMs;
    c.gaps = std::move(gaps);
    return c;
}

// The second probe value is a constant 1.0, which must not end up in a line, since only a cook's
// first probe is drawn.
SeriesPoint at(std::int64_t t, std::optional<double> probe, std::optional<double> grill = 225)
{
    return {t, 0, grill, std::nullopt, {probe, 1.0}, std::nullopt};
}

std::vector<std::vector<std::int64_t>> offsets(const CompareLine &line)
{
    std::vector<std::vector<std::int64_t>> result;
    for (const auto &segment : line.segments) {
        // The segment is added before its points are read, so an empty segment would show up in
        // the comparison.
        result.emplace_back();
        for (const CompareLine::Point &p : segment)
            result.back().push_back(p.offset.count());
    }
    return result;
}

using Runs = std::vector<std::vector<std::int64_t>>;
const QString pit = QStringLiteral("pit");
const QString food1 = QStringLiteral("food-1");
const QString food2 = QStringLiteral("food-2");

TEST(CompareChart, cutsTheFirstProbesLineLikeTheCookChart)
{
    struct Case { const char *name; Cook cook; Runs runs; };
    // The cuts follow the cook chart's limits, here measured on offsets that may lie before the
    // anchor. From -30'000 to 0 is exactly 30'000 and stays joined, while the next step is one
    // millisecond longer and splits. A probe without a single value still gets its line, with no
    // segments.
    const Case cases[] = {
        {"a step equal to the threshold keeps the run", cook("c", {pit, food1}, {at(-30'000, 1), at(0, 2), at(30'001, 3)}, 0), {{-30'000, 0}, {30'001}}},
        {"20 s resolution allows 50 s", cook("c", {food1}, {at(0, 1), at(50'000, 2), at(100'001, 3)}, 20'000), {{0, 50'000}, {100'001}}},
        {"a gap splits across it, not after its end", cook("c", {food1}, {at(9'000, 1), at(21'000, 2), at(22'000, 3)}, 5'000, {{10'000, 20'000}}),
         {{9'000}, {21'000, 22'000}}},
        {"a missing value ends the run", cook("c", {food1}, {at(0, 1), at(5'000, std::nullopt), at(10'000, 3)}), {{0}, {10'000}}},
        {"no point with a value", cook("c", {food1}, {at(0, std::nullopt)}), {}},
    };
    for (const Case &c : cases) {
        // Passing false leaves out the grill lines, so one cook with a probe gives exactly one
        // line.
        const std::vector<CompareLine> lines = CompareChart::lines(Alignment::start, {c.cook}, false);
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0].kind, CompareLine::Kind::probe(food1)) << c.name;
        EXPECT_EQ(offsets(lines[0]), c.runs) << c.name;
    }
}

TEST(CompareChart, drawsOneProbeLineAndTheGrillLinePerCook)
{
    Cook onlyPit = cook("a", {pit}, {{0, 0, 200.0, std::nullopt, {}, std::nullopt}});
    onlyPit.anchorSource = Cook::AnchorSource::start;
    // The first probe is the first channel that is not the pit, in the order sent, so food-2 is
    // drawn even though food-1 has the lower number.
    const Cook twoProbes = cook("b", {food2, pit, food1}, {at(0, 150), at(5'000, 151)});
    const std::vector<CompareLine> lines = CompareChart::lines(Alignment::onSmoker, {onlyPit, twoProbes}, true);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].id(), QStringLiteral("a-grill"));
    EXPECT_EQ(offsets(lines[0]), (Runs{{0}}));
    // The chart is aligned on the smoker mark, but this cook is anchored at its start. The flag
    // tells such a cook apart from those that do have the mark.
    EXPECT_TRUE(lines[0].alignedAtStart);
    EXPECT_EQ(lines[0].colorIndex, 0);
    EXPECT_EQ(lines[1].id(), QStringLiteral("b-probe(\"food-2\")"));
    EXPECT_EQ(lines[1].segments, (std::vector<std::vector<CompareLine::Point>>{{{std::chrono::milliseconds(0), 150}, {std::chrono::milliseconds(5'000), 151}}}));
    EXPECT_EQ(lines[1].title, QStringLiteral("Title b"));
    EXPECT_FALSE(lines[1].alignedAtStart);
    EXPECT_EQ(lines[2].kind, CompareLine::Kind::grill());
    // The colour index belongs to the cook, not to the line. The second cook has 1 although this
    // is the third line.
    EXPECT_EQ(lines[2].colorIndex, 1);
    // Aligned on the start, no cook counts as moved.
    for (const CompareLine &line : CompareChart::lines(Alignment::start, {onlyPit, twoProbes}, true))
        EXPECT_FALSE(line.alignedAtStart);
    // A cook without a probe channel gets no probe line, so with the grill lines off nothing is
    // left.
    EXPECT_TRUE(CompareChart::lines(Alignment::start, {onlyPit}, false).empty());
    // Both lines belong to the same cook and share its title and colour index, yet their hashes
    // are expected to differ.
    EXPECT_NE(qHash(lines[1]), qHash(lines[2]));
}

} // namespace compare_chart_test
