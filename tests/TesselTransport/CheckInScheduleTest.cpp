#include "TesselTransport/CheckInSchedule.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using tessel::CheckInSchedule;

namespace {

TEST(CheckInSchedule, ChecksInDailyAndBacksOffUpToAnHour)
{
    EXPECT_EQ(CheckInSchedule::interval, 24h);

    struct Row
    {
        int failures;
        std::chrono::seconds delay;
    };
    const Row rows[] = {{-3, 5min}, {0, 5min}, {1, 5min}, {2, 10min}, {3, 20min}, {4, 40min}, {5, 1h}, {6, 1h}, {1000, 1h}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.failures);
        EXPECT_EQ(CheckInSchedule::retryDelay(row.failures), row.delay);
    }
}

} // namespace
