/*
 * Feeds the gallery page from four scenes that are built once in the constructor and not changed
 * afterwards. Scene and source are paired by index (one hour, one day, three days, planned), and
 * the getters rely on that order. The getters for the small charts compute their values from the
 * scenes at every call.
 */
#include "Cinderly/Charts/Gallery/ChartGallery.h"

#include "Cinderly/Analysis/CurveSampling.h"
#include "Cinderly/Charts/EmberCharts.h"

#include <QtCore/qtimezone.h>

namespace cinderly {

namespace {

// UTC only affects how the value is displayed; the instant is the same.
QDateTime dateTime(Date date)
{
    return QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(date), QTimeZone::utc());
}

// Needs a scene with at least one recorded device whose cook is in `cooks`, so it must not be
// called for the planned scene. The reference points into the scene and lives as long as it does.
const Cook &leadCook(const chartfixtures::Scene &scene)
{
    return *scene.cooks.constFind(*scene.smoke.devicesWithCooks().front().cookID);
}

} // namespace

ChartGallery::ChartGallery(QObject *parent)
    : QObject(parent)
    , m_scenes{chartfixtures::oneHour(), chartfixtures::oneDay(), chartfixtures::threeDays(), chartfixtures::plannedCopy()}
{
    // Each scene needs a source at the same index, so a fifth scene also needs a larger
    // `m_sources`.
    for (std::size_t i = 0; i < m_scenes.size(); ++i) {
        SmokeChartSource &source = m_sources[i];
        const chartfixtures::Scene &scene = m_scenes[i];
        // The first model is built with no line hidden.
        source.setContent(scene.smoke, scene.cooks, scene.model());
        // As the smoke page does: a line hidden in the legend means a new model.
        connect(&source, &SmokeChartSource::hiddenLinesChanged, this,
                [&source, &scene] { source.setModel(scene.model(source.hiddenLines())); });
    }
}

ChartPlan ChartGallery::plan() const
{
    const chartfixtures::Scene &scene = m_scenes[1];
    return ChartPlan{SmokeSchedule::forSmoke(scene.smoke, scene.now, &leadCook(scene))};
}

ChartLane ChartGallery::lane() const
{
    const chartfixtures::Scene &scene = m_scenes[1];
    return ChartLane{actualLane(SmokeSchedule::forSmoke(scene.smoke, scene.now, &leadCook(scene)))};
}

QDateTime ChartGallery::laneStart() const
{
    return dateTime(SmokeSchedule::forSmoke(m_scenes[1].smoke, m_scenes[1].now).spanRange().start);
}

QDateTime ChartGallery::laneEnd() const
{
    return dateTime(SmokeSchedule::forSmoke(m_scenes[1].smoke, m_scenes[1].now).spanRange().end);
}

QDateTime ChartGallery::now() const
{
    return dateTime(chartfixtures::fixtureNow());
}

QList<QPointF> ChartGallery::hourCurve() const
{
    return probeCurvePoints(&leadCook(m_scenes[0]), 0);
}

QList<QPointF> ChartGallery::dayCurve() const
{
    return probeCurvePoints(&leadCook(m_scenes[1]), 0);
}

QList<QPointF> ChartGallery::threeDayCurve() const
{
    return probeCurvePoints(&leadCook(m_scenes[2]), 0);
}

QList<QPointF> ChartGallery::threeDayHours() const
{
    const Cook &cook = leadCook(m_scenes[2]);
    return sampledProbeCurve(&cook, 0, cook.startedAt, 120);
}

QDateTime ChartGallery::sparklineEta() const
{
    // 21:00 in Chicago, fixed like `now`, so the projection's length doesn't depend on when the
    // page is opened.
    return dateTime(chartfixtures::fixtureNow() + std::chrono::hours(3));
}

} // namespace cinderly

#include "moc_ChartGallery.cpp"
