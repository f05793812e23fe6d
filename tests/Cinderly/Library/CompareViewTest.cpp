// The comparison page over a store with two recorded smokes: its controls get the room their
// texts need.

#include "LibraryFixture.h"

#include "Cinderly/Library/CompareChartItem.h"
#include "Cinderly/Library/CompareModel.h"

#include "ViewTestSupport/ViewHarness.h"

#include <QtQuick/qquickitem.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace librarytest {
namespace {

cinderly::Cook recordedCook(const QString &id, Date start)
{
    cinderly::Cook cook;
    cook.id = id;
    cook.smokerID = u"smoker-1"_s;
    cook.smokerName = u"Backyard"_s;
    cook.state = cinderly::CookState::stopped;
    cook.startedAt = start;
    cook.probeLabels = {u"Probe 1"_s};
    for (int minute = 0; minute <= 60; ++minute) {
        cinderly::Reading reading;
        reading.time = start + std::chrono::minutes(minute);
        reading.grill = 225;
        reading.probes = {50.0 + minute};
        cook.readings.append(reading);
    }
    return cook;
}

// A segmented picker shares out the width it is given and asks for none of its own, so a page that
// gave it none showed "Start" and "On the Smoker" a letter to a line.
TEST(CompareView, TheAlignmentPickerHasRoomForItsChoices)
{
    StoreFixture fixture;
    fixture.setSmokes({{.id = u"ribs"_s, .title = u"Ribs"_s, .startHours = -48, .recorded = true},
                       {.id = u"brisket"_s, .title = u"Brisket"_s, .startHours = -100, .recorded = true}});
    fixture.setCook(recordedCook(u"cook-ribs"_s, fixtureNow - 48h));
    fixture.setCook(recordedCook(u"cook-brisket"_s, fixtureNow - 100h));

    viewtest::ViewHarness view({u"Cinderly.Library"_s}, QSize(1000, 900));
    QQuickItem *page = view.load(u"CompareView { width: 1000; height: 900; app: null; unit: \"F\" }"_s,
                                 {{u"store"_s, QVariant::fromValue(fixture.store.get())},
                                  {u"cookIDs"_s, QStringList{u"cook-ribs"_s, u"cook-brisket"_s}}});
    ASSERT_TRUE(page) << view.lastErrors().toStdString();
    ASSERT_TRUE(view.get(u"compareAlignment"_s).isVisible());
    for (const QString &name : {u"segment0"_s, u"segment1"_s}) {
        SCOPED_TRACE(name.toStdString());
        const QQuickItem *segment = view.find(name);
        ASSERT_TRUE(segment);
        const auto *label = segment->property("contentItem").value<QQuickItem *>();
        ASSERT_TRUE(label);
        EXPECT_GE(segment->width(), label->implicitWidth());
        // One line: as tall as a segment is at least.
        EXPECT_LE(segment->height(), 44);
    }
}

TEST(CompareChart, AxesHoldRoundValuesAndStayFewWhateverTheReadings)
{
    using cinderly::CompareChartItem;
    EXPECT_EQ(CompareChartItem::axisTicks(96, 251, 5), (QList<double>{100, 150, 200, 250}));
    EXPECT_EQ(CompareChartItem::hourTicks(5), (QList<double>{0, 2, 4}));
    // A reading dated centuries after its cook started once drew a line every two hours up to it,
    // and values 2^14 apart near 1e20 a tick that a step of 5000 never moved.
    EXPECT_LE(CompareChartItem::hourTicks(8.7e6).size(), 200);
    EXPECT_LE(CompareChartItem::axisTicks(1e20, 1e20 + 16385, 4).size(), 200);
}

} // namespace
} // namespace librarytest
