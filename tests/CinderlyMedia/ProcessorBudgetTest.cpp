// The processor budget a plan gives a decode, from its planned work: the floor for the work of an
// ordinary photo, more for more rows, passes, scans and scaling, and a refusal where the budget
// would pass its ceiling.

#include "Platform/ImageHeader.h"
#include "MediaFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

struct BudgetCase
{
    std::string name;
    // Made when the row runs: some are tens of megabytes.
    std::function<QByteArray()> picture;
    QSize wanted;
    // The budget lies within [least, most]; refused when both are zero.
    milliseconds least{};
    milliseconds most{};
    bool turned = false;
};

void PrintTo(const BudgetCase &row, std::ostream *out)
{
    *out << row.name;
}

class ProcessorBudget : public ::testing::TestWithParam<BudgetCase>
{
};

TEST_P(ProcessorBudget, FollowsThePlannedWork)
{
    const BudgetCase &row = GetParam();
    const std::optional<platform::ImageHeader> header = platform::readImageHeader(row.picture());
    ASSERT_TRUE(header);
    const std::optional<platform::DecodePlan> plan = platform::planDecode(*header, row.wanted, row.turned ? platform::Turn::quarter : platform::Turn::none);
    if (row.most == 0ms) {
        EXPECT_FALSE(plan) << "planned with a budget of " << (plan ? plan->processorBudget.count() : 0) << " ms";
        return;
    }
    ASSERT_TRUE(plan);
    EXPECT_GE(plan->processorBudget, row.least);
    EXPECT_LE(plan->processorBudget, row.most);
}

// Entropy-coded bytes after the last scan, as a large file carries them.
QByteArray withCodedBytes(const QByteArray &jpeg, qsizetype count)
{
    return QByteArray(jpeg).insert(jpeg.size() - 2, QByteArray(count, '\x12'));
}

const QList<quint8> unsubsampled{0x11, 0x11, 0x11};

// Work up to that of a 12-megapixel baseline JPEG or single-pass PNG keeps the floor; a PNG of 40
// megapixels, an interlaced or scaled one, many scans or much coded data of a progressive JPEG take
// more, up to the ceiling; past it the plan refuses.
INSTANTIATE_TEST_SUITE_P(Table, ProcessorBudget, ::testing::Values(
    BudgetCase{"baselineJPEGOf12Megapixels", [] { return mediatest::jpegHeader({.size = {4000, 3000}}); }, {}, 1800ms, 1800ms},
    BudgetCase{"baselineJPEGOf12MegapixelsDenselyCoded", [] { return withCodedBytes(mediatest::jpegHeader({.size = {4000, 3000}}), 30'000'000); }, {}, 1800ms, 1800ms},
    BudgetCase{"baselineJPEGOf12MegapixelsScaledAndTurned", [] { return mediatest::jpegHeader({.size = {4000, 3000}}); }, {2048, 1536}, 1800ms, 1800ms, true},
    BudgetCase{"baselineJPEGAtThePixelCeilingScaled", [] { return mediatest::jpegHeader({.size = {16384, 16384}}); }, {2048, 2048}, 1800ms, 3000ms},
    BudgetCase{"progressiveJPEGOf10MegapixelsIn33Scans", [] { return withCodedBytes(mediatest::jpegHeader({.frame = 0xC2, .size = {3872, 2592}, .sampling = unsubsampled, .scans = 33}), 21'000'000); }, {}, 4000ms, 8000ms},
    BudgetCase{"progressiveJPEGOf10MegapixelsIn10Scans", [] { return withCodedBytes(mediatest::jpegHeader({.frame = 0xC2, .size = {3872, 2592}, .sampling = unsubsampled, .scans = 10}), 21'000'000); }, {}, 3000ms, 5000ms},
    BudgetCase{"progressiveJPEGOfMoreCodedDataThanItsBudgetTakes", [] { return withCodedBytes(mediatest::jpegHeader({.frame = 0xC2, .size = {3872, 2592}, .scans = 10}), 50'000'000); }, {2048, 1371}},
    BudgetCase{"pngOf12Megapixels", [] { return mediatest::pngHeader({4000, 3000}); }, {}, 1800ms, 1800ms},
    BudgetCase{"pngOf12MegapixelsScaled", [] { return mediatest::pngHeader({4000, 3000}); }, {2048, 1536}, 1900ms, 2500ms},
    BudgetCase{"interlacedPNGOf12Megapixels", [] { return mediatest::interlaced(mediatest::pngHeader({4000, 3000})); }, {}, 2400ms, 3200ms},
    BudgetCase{"pngOf38Point6MegapixelsScaled", [] { return mediatest::pngHeader({7600, 5080}); }, {2048, 1368}, 6000ms, 8000ms},
    BudgetCase{"pngOf41Point7Megapixels", [] { return mediatest::pngHeader({7900, 5280}); }, {}, 5500ms, 7000ms},
    BudgetCase{"pngWithAlphaOf41Point7Megapixels", [] { return mediatest::pngHeader({7900, 5280}, 8, 6); }, {}, 7000ms, 8000ms},
    BudgetCase{"sixteenBitPNGOf20Point8Megapixels", [] { return mediatest::pngHeader({5600, 3720}, 16); }, {}, 7000ms, 8000ms},
    BudgetCase{"interlacedPNGOf41Point7Megapixels", [] { return mediatest::interlaced(mediatest::pngHeader({7900, 5280})); }, {}}),
    [](const ::testing::TestParamInfo<BudgetCase> &info) { return info.param.name; });

} // namespace
