// The lanes card repaints when the lanes it draws change, not at each rebuild of the chart's model:
// the smoke page rebuilds it at every reading, and most readings leave the lanes as they were.

#include "Cinderly/Analysis/SmokeChartModel.h"
#include "Cinderly/Charts/SmokeChartSource.h"
#include "Cinderly/SmokeDetail/SmokeLanesCard.h"

#include "ViewTestSupport/ViewHarness.h"

#include <QtQuick/qquickitem.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace smokedetailtest {
namespace {

using cinderly::Date;
using cinderly::LaneSegment;

const Date start{std::chrono::milliseconds(1'750'000'000'000)};

class CountedLanesCard : public cinderly::SmokeLanesCard
{
public:
    using SmokeLanesCard::SmokeLanesCard;
    void paint(QPainter *painter) override
    {
        ++paints;
        SmokeLanesCard::paint(painter);
    }
    int paints = 0;
};

cinderly::SmokeChartModel laneModel(Date now)
{
    cinderly::SmokeChartModel model;
    model.t0 = start;
    model.t1 = start + 6h;
    model.plan = {LaneSegment{u"Smoke"_s, start, start + 4h, LaneSegment::State::now},
                  LaneSegment{u"Rest"_s, start + 4h, start + 6h, LaneSegment::State::next}};
    model.now = now;
    return model;
}

TEST(LanesCard, RepaintsOnlyWhenItsLanesChange)
{
    viewtest::ViewHarness view({}, QSize(600, 200));
    ASSERT_TRUE(view.load(u"Item { anchors.fill: parent }"_s)) << view.lastErrors().toStdString();
    cinderly::SmokeChartSource source;
    source.setContent(cinderly::Smoke{}, {}, laneModel(start + 1h));
    CountedLanesCard lanes(view.root());
    lanes.setSize(QSizeF(600, 120));
    lanes.setSource(&source);
    view.grab();
    const int drawn = lanes.paints;
    ASSERT_GE(drawn, 1);

    // A reading the lanes do not show: the model changes, the lanes do not.
    cinderly::SmokeChartModel reading = laneModel(start + 1h);
    reading.hero = {QPointF(0, 150)};
    source.setModel(reading);
    view.grab();
    EXPECT_EQ(lanes.paints, drawn);

    source.setModel(laneModel(start + 2h));
    view.grab();
    EXPECT_EQ(lanes.paints, drawn + 1);
}

} // namespace
} // namespace smokedetailtest
