#pragma once

// The charts' gallery page's data: a source per fixture smoke (rebuilt when the legend hides or
// shows a line, as the smoke page does) and the inputs of the small charts.

#include "Cinderly/Charts/ChartValues.h"
#include "Cinderly/Charts/Gallery/ChartFixtures.h"
#include "Cinderly/Charts/SmokeChartSource.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qobject.h>
#include <QtCore/qpoint.h>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace cinderly {

class ChartGallery : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(cinderly::SmokeChartSource *oneHour READ oneHour CONSTANT)
    Q_PROPERTY(cinderly::SmokeChartSource *oneDay READ oneDay CONSTANT)
    Q_PROPERTY(cinderly::SmokeChartSource *threeDays READ threeDays CONSTANT)
    Q_PROPERTY(cinderly::SmokeChartSource *planned READ planned CONSTANT)
    Q_PROPERTY(cinderly::ChartPlan plan READ plan CONSTANT)
    Q_PROPERTY(QString timeZoneID READ timeZoneID CONSTANT)
    Q_PROPERTY(cinderly::ChartLane lane READ lane CONSTANT)
    Q_PROPERTY(QDateTime laneStart READ laneStart CONSTANT)
    Q_PROPERTY(QDateTime laneEnd READ laneEnd CONSTANT)
    Q_PROPERTY(QDateTime now READ now CONSTANT)
    // Probe 0 of the one-hour, one-day and three-day recordings.
    Q_PROPERTY(QList<QPointF> hourCurve READ hourCurve CONSTANT)
    Q_PROPERTY(QList<QPointF> dayCurve READ dayCurve CONSTANT)
    Q_PROPERTY(QList<QPointF> threeDayCurve READ threeDayCurve CONSTANT)
    // The three-day curve in hours from its start, for the ghost thumbnail and the log strip.
    Q_PROPERTY(QList<QPointF> threeDayHours READ threeDayHours CONSTANT)
    Q_PROPERTY(QDateTime sparklineEta READ sparklineEta CONSTANT)

public:
    explicit ChartGallery(QObject *parent = nullptr);

    SmokeChartSource *oneHour() { return &m_sources[0]; }
    SmokeChartSource *oneDay() { return &m_sources[1]; }
    SmokeChartSource *threeDays() { return &m_sources[2]; }
    SmokeChartSource *planned() { return &m_sources[3]; }
    ChartPlan plan() const;
    QString timeZoneID() const { return m_scenes[1].smoke.timeZoneID; }
    ChartLane lane() const;
    QDateTime laneStart() const;
    QDateTime laneEnd() const;
    QDateTime now() const;
    QList<QPointF> hourCurve() const;
    QList<QPointF> dayCurve() const;
    QList<QPointF> threeDayCurve() const;
    QList<QPointF> threeDayHours() const;
    QDateTime sparklineEta() const;

private:
    std::vector<chartfixtures::Scene> m_scenes;
    SmokeChartSource m_sources[4];
};

} // namespace cinderly
