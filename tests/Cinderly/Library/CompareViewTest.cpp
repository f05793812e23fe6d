// The comparison page over a store of recorded smokes: its controls get the room their texts
// need, it holds four smokes at most, says which are aligned at their start, and reads each
// cook's facts into its table.

#include "LibraryFixture.h"

#include "Cinderly/Analysis/ExtremeCooks.h"
#include "Cinderly/Library/CompareChartItem.h"
#include "Cinderly/Library/CompareModel.h"

#include "TestSupport/TextRecorder.h"
#include "ViewTestSupport/ViewHarness.h"

#include <QtGui/qpainter.h>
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

cinderly::Cook markedCook(const QString &id, Date start)
{
    cinderly::Cook cook = recordedCook(id, start);
    cinderly::Mark onSmoker;
    onSmoker.id = u"mark-"_s + id;
    onSmoker.time = start + 10min;
    onSmoker.kind = u"on-smoker"_s;
    cook.marks = {onSmoker};
    return cook;
}

// Five recorded smokes, each with its cook in the store.
struct Recorded : StoreFixture
{
    Recorded()
    {
        QList<SmokeSpec> specs;
        for (const QString &id : ids)
            specs.append({.id = id, .title = id.toUpper(), .startHours = -48, .recorded = true});
        setSmokes(specs);
        for (const QString &id : ids)
            setCook(recordedCook(u"cook-"_s + id, fixtureNow - 48h));
    }
    QStringList cookIDs(qsizetype count) const
    {
        QStringList cooks;
        for (const QString &id : ids.mid(0, count))
            cooks.append(u"cook-"_s + id);
        return cooks;
    }

    const QStringList ids{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s};
};

// At most four ids are kept, and four say so in place of the add menu, even when one of them has
// no cook to show.
TEST(CompareView, HoldsFourSmokesAtMostAndSaysSoInPlaceOfTheAddMenu)
{
    struct Case
    {
        const char *name;
        QStringList given;
        qsizetype kept;
        qsizetype shown;
        bool full;
    };
    Recorded fixture;
    const Case cases[] = {
        {"five given", fixture.cookIDs(5), 4, 4, true},
        {"four, one without a cook", fixture.cookIDs(3) + QStringList{u"cook-unknown"_s}, 4, 3, true},
        {"three", fixture.cookIDs(3), 3, 3, false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        viewtest::ViewHarness view({u"Cinderly.Library"_s}, QSize(1000, 900));
        QQuickItem *page = view.load(u"CompareView { width: 1000; height: 900; app: null; unit: \"F\" }"_s,
                                     {{u"store"_s, QVariant::fromValue(fixture.store.get())}, {u"cookIDs"_s, row.given}});
        ASSERT_TRUE(page) << view.lastErrors().toStdString();
        view.settle();
        auto *model = qobject_cast<cinderly::CompareModel *>(view.findObject(u"compareModel"_s));
        ASSERT_TRUE(model);
        EXPECT_EQ(model->ids().size(), row.kept);
        EXPECT_EQ(model->header().size(), row.shown);
        EXPECT_EQ(view.get(u"compareFull"_s).isVisible(), row.full);
        EXPECT_EQ(view.get(u"compareFull"_s).property("text").toString(), u"Compare up to 4 smokes."_s);
        EXPECT_EQ(view.get(u"compareAdd"_s).isVisible(), !row.full);
        model->add(u"cook-e"_s);
        EXPECT_LE(model->ids().size(), 4);
    }
}

// Aligned on the smoker, a cook without an on-smoker mark counts from its start and says so;
// aligned at the start no cook does, and the chart's label names the alignment.
TEST(CompareView, AlignmentDecidesTheFromTheStartNotesAndTheChartsLabel)
{
    Recorded fixture;
    fixture.setCook(markedCook(u"cook-a"_s, fixtureNow - 48h));
    cinderly::CompareModel model;
    model.setStore(fixture.store.get());
    model.setIDs(fixture.cookIDs(2));
    const auto fromStart = [&] {
        QList<bool> notes;
        for (const QVariant &row : model.header())
            notes.append(row.toMap().value(u"fromStart"_s).toBool());
        return notes;
    };
    EXPECT_EQ(model.alignment(), u"onSmoker"_s);
    EXPECT_EQ(fromStart(), (QList<bool>{false, true}));
    EXPECT_EQ(model.chartLabel(), u"Temperatures by hours since on the smoker"_s);
    model.setAlignment(u"start"_s);
    EXPECT_EQ(fromStart(), (QList<bool>{false, false}));
    EXPECT_EQ(model.chartLabel(), u"Temperatures by hours since the start"_s);
}

// Eleven rows in their order; a cook without a probe's food shows a dash for every food fact, and
// the rating shows as many stars, none for 0 and a dash when there is no rating.
TEST(CompareView, TheTableReadsEachCooksFactsInItsRows)
{
    Recorded fixture;
    const std::optional<std::int64_t> ratings[] = {3, 0, std::nullopt};
    for (qsizetype i = 0; i < 3; ++i) {
        cinderly::Cook cook = recordedCook(u"cook-"_s + fixture.ids[i], fixtureNow - 48h);
        cook.rating = ratings[i];
        cook.notes = QString(150, u'n');
        cook.probeLabels.clear();
        fixture.setCook(cook);
    }
    cinderly::CompareModel model;
    model.setStore(fixture.store.get());
    model.setIDs(fixture.cookIDs(3));
    const QVariantList table = model.table();
    QStringList labels;
    QHash<QString, QStringList> values;
    for (const QVariant &row : table) {
        labels.append(row.toMap().value(u"label"_s).toString());
        values.insert(labels.back(), row.toMap().value(u"values"_s).toStringList());
    }
    EXPECT_EQ(labels, (QStringList{u"Date"_s, u"Smoker"_s, u"Weight"_s, u"Recorded time"_s, u"Time to target"_s,
                                   u"First stall"_s, u"At wrap"_s, u"Final"_s, u"Pit average"_s, u"Rating"_s, u"Notes"_s}));
    const QString dash(QChar(0x2014));
    for (const QString &food : {u"Weight"_s, u"Time to target"_s, u"First stall"_s, u"At wrap"_s, u"Final"_s}) {
        SCOPED_TRACE(food.toStdString());
        EXPECT_EQ(values.value(food), (QStringList{dash, dash, dash}));
    }
    EXPECT_EQ(values.value(u"Smoker"_s), (QStringList{u"Backyard"_s, u"Backyard"_s, u"Backyard"_s}));
    EXPECT_EQ(values.value(u"Rating"_s), (QStringList{u"\u2605\u2605\u2605"_s, QString(), dash}));
    EXPECT_EQ(values.value(u"Recorded time"_s).value(0), u"1 h"_s);
    EXPECT_EQ(values.value(u"Notes"_s).value(0), QString(140, u'n'));
}

TEST(CompareChart, AxesHoldRoundValuesAndStayFewWhateverTheReadings)
{
    using cinderly::CompareChartItem;
    EXPECT_EQ(CompareChartItem::axisTicks(96, 251, 5), (QList<double>{100, 150, 200, 250}));
    // Every two hours over all that a 72-hour recording holds, then a whole number of two hours
    // apart: a reading dated centuries after its cook started once drew a line every two hours up to it.
    EXPECT_EQ(CompareChartItem::hourTicks(5), (QList<double>{0, 2, 4}));
    EXPECT_EQ(CompareChartItem::hourTicks(16), (QList<double>{0, 2, 4, 6, 8, 10, 12, 14, 16}));
    const QList<double> threeDays = CompareChartItem::hourTicks(72.5);
    EXPECT_EQ(threeDays.size(), 37);
    EXPECT_EQ(threeDays.last(), 72);
    EXPECT_EQ(threeDays[1], 2);
    const QList<double> past = CompareChartItem::hourTicks(74);
    EXPECT_LE(past.size(), 37);
    EXPECT_EQ(past[1], 4);
    EXPECT_LE(CompareChartItem::hourTicks(8.7e6).size(), 37);
    // Values 2^14 apart near 1e20 once made a tick that a step of 5000 never moved.
    EXPECT_LE(CompareChartItem::axisTicks(1e20, 1e20 + 16385, 4).size(), 200);
}

// Beside an ordinary cook, whatever a cook of the analysis table holds: a few lines on each axis,
// and every label inside the chart and clear of the others, at both ends of the page's width.
class CompareChartExtremes : public ::testing::TestWithParam<cinderly::extreme_test::ExtremeCook>
{
};

TEST_P(CompareChartExtremes, AFewLinesOnEachAxisAndEveryLabelInsideTheChartAndClearOfTheOthers)
{
    Recorded fixture;
    cinderly::Cook cook = GetParam().cook;
    cook.id = u"cook-b"_s;
    fixture.setCook(cook);
    cinderly::CompareModel model;
    model.setStore(fixture.store.get());
    model.setIDs(fixture.cookIDs(2));
    for (const QString &unit : {u"F"_s, u"C"_s}) {
        model.setUnit(unit);
        for (const QSize size : {QSize(360, 220), QSize(900, 320)}) {
            SCOPED_TRACE(testing::Message() << unit.toStdString() << " " << size.width());
            cinderly::CompareChartItem chart;
            chart.setModel(&model);
            chart.setSize(QSizeF(size));
            testsupport::TextRecorder picture{QSizeF(size)};
            QPainter painter(&picture);
            chart.paint(&painter);
            painter.end();
            qsizetype temperatures = 0;
            for (const testsupport::RecordedText &label : picture.texts())
                temperatures += label.text.endsWith(u'°') ? 1 : 0;
            EXPECT_GE(temperatures, 2);
            EXPECT_LE(temperatures, 7);
            EXPECT_GE(picture.texts().size() - temperatures, 1);
            EXPECT_LE(picture.texts().size() - temperatures, 37);
            for (const testsupport::RecordedText &label : picture.outside())
                ADD_FAILURE() << label.text.toStdString() << " reaches past the chart: " << label.rect.left() << " to "
                              << label.rect.right();
            const QList<testsupport::RecordedText> &texts = picture.texts();
            for (qsizetype i = 0; i < texts.size(); ++i) {
                for (qsizetype j = i + 1; j < texts.size(); ++j) {
                    EXPECT_FALSE(texts[i].rect.intersects(texts[j].rect))
                        << texts[i].text.toStdString() << " meets " << texts[j].text.toStdString();
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CompareChartExtremes, ::testing::ValuesIn(cinderly::extreme_test::extremeCooks()),
                         [](const ::testing::TestParamInfo<cinderly::extreme_test::ExtremeCook> &info) { return info.param.name; });

} // namespace
} // namespace librarytest
