/*
 * Keeps a row of small chart items alike in how they take input and redraw. A setter hands its
 * value to change(), which stores it, emits inputsChanged and asks Qt for a drawing; Qt then calls
 * paint(), which passes the size and the look to the subclass's draw(). A subclass holds only its
 * inputs and turns them there into a value of the chart to be drawn. The appearance lives in the
 * base, so a new chart needs only its own inputs and a draw().
 */
#pragma once

// The small charts as items for cards, rows, the menu bar and the widget: each draws plain values
// (EmberCharts.h) into its own picture, drawn again only when an input changes. QML uses them
// through EmberPlanBar, EmberCurveThumb, EmberGhostThumb, EmberLaneThumb, EmberLogStrip and
// EmberSparkline, which follow the Theme's appearance.
//
// Point lists of instants hold milliseconds since 1970 in x and degrees Fahrenheit in y (what
// probeCurvePoints gives); an invalid date stands for none.

#include "Cinderly/Charts/ChartLook.h"
#include "Cinderly/Charts/ChartValues.h"
#include "Cinderly/Charts/EmberCharts.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/qquickpainteditem.h>

namespace cinderly {

// Bases are named with their namespace, for the QML type information.
class SmallChartPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY inputsChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY inputsChanged)
    // How often it has been drawn.
    Q_PROPERTY(int paintCount READ paintCount NOTIFY painted)

public:
    // Accepts no mouse buttons, so presses go on to whatever lies beneath the chart.
    explicit SmallChartPainter(QQuickItem *parent = nullptr);

    bool dark() const { return m_look.dark; }
    void setDark(bool dark);
    QString fontFamily() const { return m_look.fontFamily; }
    void setFontFamily(const QString &family);
    int paintCount() const { return m_paintCount; }

    // Counts the call and emits painted even for an empty size, where draw() is skipped.
    // Antialiasing is already on when draw() is reached.
    void paint(QPainter *painter) override;

Q_SIGNALS:
    // Shared by the input properties and those derived from them: one changed input makes bindings
    // to any of them read again, which is how barHeight follows laneHeight.
    void inputsChanged();
    void painted();

protected:
    // Called only with a size that is not empty. Being const, it cannot set an input and so ask
    // for another drawing from within one.
    virtual void draw(QPainter &painter, QSizeF size, const ChartLook &look) const = 0;
    // Asks for a drawing only when the size differs; an item that merely moves keeps its picture.
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    // Stores a new input and asks for a drawing when it differs.
    template<class T>
    void change(T &field, const T &value)
    {
        // Setting an equal value is silent, so a binding that evaluates to the same result costs
        // no drawing. NaN never compares equal and would pass here each time, so a field that may
        // hold it needs a check before the call.
        if (field == value)
            return;
        // Stored before the signal, so that a handler reading the property gets the new value.
        field = value;
        Q_EMIT inputsChanged();
        update();
    }

private:
    // Private: subclasses get it as draw()'s argument and change it only through the setters
    // above.
    ChartLook m_look;
    int m_paintCount = 0;
};

// Drawing, height and accessibility text all come from bar(), so they can't disagree about the
// inputs.
class PlanBarPainter : public cinderly::SmallChartPainter
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(cinderly::ChartPlan plan READ plan WRITE setPlan NOTIFY inputsChanged)
    // The smoke's zone for the clock times; its identifier.
    Q_PROPERTY(QString timeZoneID READ timeZoneID WRITE setTimeZoneID NOTIFY inputsChanged)
    Q_PROPERTY(qreal laneHeight READ laneHeight WRITE setLaneHeight NOTIFY inputsChanged)
    // Empty: none.
    Q_PROPERTY(QString serveLabel READ serveLabel WRITE setServeLabel NOTIFY inputsChanged)
    Q_PROPERTY(bool showsTimes READ showsTimes WRITE setShowsTimes NOTIFY inputsChanged)
    // The lane, with the times row when shown.
    Q_PROPERTY(qreal barHeight READ barHeight NOTIFY inputsChanged)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY inputsChanged)

public:
    explicit PlanBarPainter(QQuickItem *parent = nullptr);

    ChartPlan plan() const { return m_plan; }
    void setPlan(const ChartPlan &plan) { change(m_plan, plan); }
    QString timeZoneID() const { return m_zoneID; }
    void setTimeZoneID(const QString &id) { change(m_zoneID, id); }
    qreal laneHeight() const { return m_laneHeight; }
    void setLaneHeight(qreal height) { change(m_laneHeight, height); }
    QString serveLabel() const { return m_serveLabel; }
    void setServeLabel(const QString &label) { change(m_serveLabel, label); }
    bool showsTimes() const { return m_showsTimes; }
    void setShowsTimes(bool shows) { change(m_showsTimes, shows); }
    // Builds a new bar on each read and keeps nothing, so it can't go stale; it depends on the
    // inputs, not on the item's own size.
    qreal barHeight() const { return bar().totalHeight(); }
    QString accessibilityLabel() const { return bar().accessibilityLabel(); }

    // The inputs as one value: the zone is looked up from its identifier, and an empty serve label
    // is left unset rather than passed on as an empty text.
    PlanBar bar() const;

protected:
    void draw(QPainter &painter, QSizeF size, const ChartLook &look) const override;

private:
    ChartPlan m_plan;
    QString m_zoneID;
    qreal m_laneHeight = 24;
    QString m_serveLabel;
    bool m_showsTimes = false;
};

// The one chart here whose drawing may be shared between items: those with equal pixels get the
// same key and can lay on one picture.
class CurveThumbPainter : public cinderly::SmallChartPainter
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QList<QPointF> points READ points WRITE setPoints NOTIFY inputsChanged)
    Q_PROPERTY(QDateTime start READ start WRITE setStart NOTIFY inputsChanged)
    Q_PROPERTY(QDateTime end READ end WRITE setEnd NOTIFY inputsChanged)
    Q_PROPERTY(bool dimmed READ dimmed WRITE setDimmed NOTIFY inputsChanged)
    Q_PROPERTY(bool dot READ dot WRITE setDot NOTIFY inputsChanged)

public:
    explicit CurveThumbPainter(QQuickItem *parent = nullptr);

    QList<QPointF> points() const { return m_points; }
    void setPoints(const QList<QPointF> &points) { change(m_points, points); }
    QDateTime start() const { return m_start; }
    void setStart(const QDateTime &start) { change(m_start, start); }
    QDateTime end() const { return m_end; }
    void setEnd(const QDateTime &end) { change(m_end, end); }
    bool dimmed() const { return m_dimmed; }
    void setDimmed(bool dimmed) { change(m_dimmed, dimmed); }
    bool dot() const { return m_dot; }
    void setDot(bool dot) { change(m_dot, dot); }

protected:
    // Draws the curve directly when fewer than two points remain after mapping, when the item has
    // a visible fill colour, or when a picture would not lay on exactly. Otherwise it lays on a
    // picture: the first thumbnail with a key draws its own, and from the second on it comes
    // through PictureCache, as long as the key is among the 256 last remembered.
    void draw(QPainter &painter, QSizeF size, const ChartLook &look) const override;

private:
    QList<QPointF> m_points;
    // An invalid start or end reaches the thumbnail as no date, not as 1970.
    QDateTime m_start;
    QDateTime m_end;
    bool m_dimmed = false;
    bool m_dot = false;
};

// Keeps its inputs inside the chart value itself, so draw() has nothing to convert.
class GhostThumbPainter : public cinderly::SmallChartPainter
{
    Q_OBJECT
    QML_ELEMENT

    // x any growing value, y °F.
    Q_PROPERTY(QList<QPointF> points READ points WRITE setPoints NOTIFY inputsChanged)
    Q_PROPERTY(qreal gap READ gap WRITE setGap NOTIFY inputsChanged)
    Q_PROPERTY(qreal dotWidth READ dotWidth WRITE setDotWidth NOTIFY inputsChanged)

public:
    explicit GhostThumbPainter(QQuickItem *parent = nullptr);

    QList<QPointF> points() const { return m_thumb.points; }
    void setPoints(const QList<QPointF> &points) { change(m_thumb.points, points); }
    qreal gap() const { return m_thumb.gap; }
    void setGap(qreal gap) { change(m_thumb.gap, gap); }
    qreal dotWidth() const { return m_thumb.dotWidth; }
    void setDotWidth(qreal width) { change(m_thumb.dotWidth, width); }

protected:
    void draw(QPainter &painter, QSizeF size, const ChartLook &look) const override;

private:
    // The starting gap and dot width are those of GhostThumb; none are set here.
    GhostThumb m_thumb;
};

// Unlike the curve thumbnail, it needs both ends of its span and fills in a missing one.
class LaneThumbPainter : public cinderly::SmallChartPainter
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(cinderly::ChartLane lane READ lane WRITE setLane NOTIFY inputsChanged)
    Q_PROPERTY(QDateTime start READ start WRITE setStart NOTIFY inputsChanged)
    Q_PROPERTY(QDateTime end READ end WRITE setEnd NOTIFY inputsChanged)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY inputsChanged)
    Q_PROPERTY(qreal laneHeight READ laneHeight WRITE setLaneHeight NOTIFY inputsChanged)

public:
    explicit LaneThumbPainter(QQuickItem *parent = nullptr);

    ChartLane lane() const { return m_lane; }
    void setLane(const ChartLane &lane) { change(m_lane, lane); }
    QDateTime start() const { return m_start; }
    void setStart(const QDateTime &start) { change(m_start, start); }
    QDateTime end() const { return m_end; }
    void setEnd(const QDateTime &end) { change(m_end, end); }
    QDateTime now() const { return m_now; }
    void setNow(const QDateTime &now) { change(m_now, now); }
    qreal laneHeight() const { return m_laneHeight; }
    void setLaneHeight(qreal height) { change(m_laneHeight, height); }

protected:
    // An invalid start becomes a default Date, and an invalid end becomes the start, which leaves
    // a span of no length. With a start of 12:00 and no end, the lane runs from 12:00 to 12:00. An
    // invalid now stays absent.
    void draw(QPainter &painter, QSizeF size, const ChartLook &look) const override;

private:
    ChartLane m_lane;
    QDateTime m_start;
    QDateTime m_end;
    QDateTime m_now;
    qreal m_laneHeight = 8;
};

// Its curve is placed by hours and its phases by instants; phaseStart is the date handed over
// along with the phases.
class LogStripPainter : public cinderly::SmallChartPainter
{
    Q_OBJECT
    QML_ELEMENT

    // Hours since the smoke's start and °F.
    Q_PROPERTY(QList<QPointF> points READ points WRITE setPoints NOTIFY inputsChanged)
    Q_PROPERTY(double duration READ duration WRITE setDuration NOTIFY inputsChanged)
    Q_PROPERTY(double hours READ hours WRITE setHours NOTIFY inputsChanged)
    Q_PROPERTY(cinderly::ChartLane phases READ phases WRITE setPhases NOTIFY inputsChanged)
    Q_PROPERTY(QDateTime phaseStart READ phaseStart WRITE setPhaseStart NOTIFY inputsChanged)
    Q_PROPERTY(bool guides READ guides WRITE setGuides NOTIFY inputsChanged)

public:
    explicit LogStripPainter(QQuickItem *parent = nullptr);

    QList<QPointF> points() const { return m_points; }
    void setPoints(const QList<QPointF> &points) { change(m_points, points); }
    double duration() const { return m_duration; }
    void setDuration(double duration) { change(m_duration, duration); }
    double hours() const { return m_hours; }
    void setHours(double hours) { change(m_hours, hours); }
    ChartLane phases() const { return m_phases; }
    void setPhases(const ChartLane &phases) { change(m_phases, phases); }
    QDateTime phaseStart() const { return m_phaseStart; }
    void setPhaseStart(const QDateTime &start) { change(m_phaseStart, start); }
    bool guides() const { return m_guides; }
    void setGuides(bool guides) { change(m_guides, guides); }

protected:
    // Fills LogStrip by position, so the order of the fields there and of the arguments here must
    // stay the same.
    void draw(QPainter &painter, QSizeF size, const ChartLook &look) const override;

private:
    QList<QPointF> m_points;
    double m_duration = 0;
    // The number of hours used until a caller sets another.
    double m_hours = 16;
    ChartLane m_phases;
    QDateTime m_phaseStart;
    bool m_guides = false;
};

// Has two inputs with a special absence: a target that is not a number, and a now that falls back
// to the clock.
class SparklinePainter : public cinderly::SmallChartPainter
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QList<QPointF> points READ points WRITE setPoints NOTIFY inputsChanged)
    // Seconds.
    Q_PROPERTY(double window READ windowLength WRITE setWindowLength NOTIFY inputsChanged)
    // °F; not a number: none.
    Q_PROPERTY(double target READ target WRITE setTarget NOTIFY inputsChanged)
    Q_PROPERTY(QDateTime eta READ eta WRITE setEta NOTIFY inputsChanged)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY inputsChanged)
    Q_PROPERTY(bool live READ live WRITE setLive NOTIFY inputsChanged)

public:
    explicit SparklinePainter(QQuickItem *parent = nullptr);

    QList<QPointF> points() const { return m_points; }
    void setPoints(const QList<QPointF> &points) { change(m_points, points); }
    // Not called window like its property, because that name would hide QQuickItem::window(),
    // which gives the window the item is in.
    double windowLength() const { return m_window; }
    void setWindowLength(double seconds) { change(m_window, seconds); }
    double target() const { return m_target; }
    // Returns early when both the old and the new target are NaN; change() would see them as
    // different and draw again on each such call.
    void setTarget(double target);
    QDateTime eta() const { return m_eta; }
    void setEta(const QDateTime &eta) { change(m_eta, eta); }
    QDateTime now() const { return m_now; }
    void setNow(const QDateTime &now) { change(m_now, now); }
    bool live() const { return m_live; }
    void setLive(bool live) { change(m_live, live); }

protected:
    // Passes the target on only when it is finite, so an infinite one is stored but not drawn.
    // Without a valid now it takes the current time at the moment of drawing; the passing of time
    // asks for no new drawing by itself.
    void draw(QPainter &painter, QSizeF size, const ChartLook &look) const override;

private:
    QList<QPointF> m_points;
    // Two hours, as 2 × 3600 seconds.
    double m_window = 7200;
    // Starts without a target; 0 could not stand for that, as it is a valid temperature.
    double m_target = qQNaN();
    QDateTime m_eta;
    QDateTime m_now;
    bool m_live = false;
};

} // namespace cinderly
