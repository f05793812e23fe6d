/*
 * Draws a smoke's phases as one or two rows of lanes, and repaints when the inputs or the drawn
 * part of the model change. The setters store their value and end in changed(), which announces
 * the properties and asks for a repaint. The source's own signal goes to sourceChanged() instead,
 * which compares a snapshot of the lane data first. paint() reads the model afresh from the source
 * and passes it to drawSmokeLanes(), where names, lanes and times share one mapping from date to
 * x.
 */
#include "Cinderly/SmokeDetail/SmokeLanesCard.h"

#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/Analysis/SmokeChartModel.h"
#include "Cinderly/Charts/LaneDrawing.h"
#include "Cinderly/Charts/SmokeChartSource.h"
#include "Cinderly/DesignSystem/Palette.h"

#include "CinderlyModels/Presentation/PhaseTimeFormatter.h"

#include <QtGui/qpainter.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Each name starts 2 to the right of its phase's start and needs 5 free before the next name's
// place. With starts at x 100 and 160, left is 102 and limit 162, so a name up to 55 wide is drawn
// and a wider one is skipped.
void drawNamesAbove(QPainter &painter, const QList<LaneSegment> &lane, const TimeToX &x, const EmberChartMetrics &m,
                    double width, const ChartLook &look)
{
    for (qsizetype i = 0; i < lane.size(); ++i) {
        const LaneSegment &segment = lane.at(i);
        const bool now = segment.state == LaneSegment::State::now;
        const QFont font = look.font(m.fontSize, now ? QFont::Bold : QFont::Medium);
        const double left = x(segment.start) + 2;
        // The last phase has no neighbour, so its name may run on past the lanes' right edge to 6
        // short of the card's.
        const double limit = i + 1 < lane.size() ? x(lane.at(i + 1).start) + 2 : width - 6;
        // A name that would reach the next phase is left out rather than cut.
        if (limit < left + chartTextWidth(font, segment.name) + 5)
            continue;
        drawChartText(painter, segment.name, font, look.color(now ? Palette::ink() : Palette::inkSecondary()),
                      ChartTextAlignment::leading, left, 22, m.fontSize);
    }
}

// Takes the lane's top edge and height. The baseline goes 0.36 of the font size below the lane's
// middle, which centres the letters by eye: top 40, height 20 and font size 10 give 53.6.
void drawLaneTitle(QPainter &painter, const QString &title, double y, double height, const EmberChartMetrics &m,
                   const ChartLook &look)
{
    drawChartText(painter, title, look.font(m.fontSize, QFont::Medium), look.color(Palette::inkSecondary()),
                  ChartTextAlignment::leading, m.gutterX, y + height / 2 + 0.36 * m.fontSize, m.fontSize);
}

} // namespace

double smokeLanesHeight(const EmberChartMetrics &metrics)
{
    // Has to stay in step with the baseline of the times in drawSmokeLanes(), which lies at the
    // same sum plus 6; the remaining 16 is the room below it.
    return metrics.actualY + metrics.actualHeight + metrics.fontSize + 22;
}

void drawSmokeLanes(QPainter &painter, const SmokeChartModel &model, const EmberChartMetrics &m, double width,
                    const ChartLook &look)
{
    const double right = width - m.rightInset;
    // An empty or reversed range would divide by zero or mirror the axis, so every date then falls
    // on the left edge. Otherwise dates scale linearly: with left 50 and right 350, a moment a
    // quarter of the way in lands at 125.
    const double span = double((model.t1 - model.t0).count());
    const TimeToX x = [&](Date date) {
        return span > 0 ? m.left + double((date - model.t0).count()) / span * (right - m.left) : m.left;
    };
    const bool both = !model.plan.isEmpty() && !model.actual.isEmpty();
    // With only one list filled, that list takes the lower row and the upper row and both titles
    // are left out. Names, lower row and times all follow this choice, so they describe the same
    // phases.
    const QList<LaneSegment> &main = model.actual.isEmpty() ? model.plan : model.actual;

    LaneRowStyle row;
    row.labels = !m.namesAbove;
    row.textPadding = m.labelPad;
    row.cornerRadius = m.laneRadius.value_or(0);
    // The 0 above stands for "no radius given"; this flag tells the row so.
    row.autoCorner = !m.laneRadius;

    if (m.namesAbove)
        drawNamesAbove(painter, main, x, m, width, look);
    if (both) {
        drawLaneTitle(painter, u"Plan"_s, m.planY, m.planHeight, m, look);
        LaneRowStyle plan = row;
        plan.y = m.planY;
        plan.height = m.planHeight;
        plan.fontSize = m.planFont;
        drawLaneRow(painter, model.plan, x, plan, look);
        drawLaneTitle(painter, u"Actual"_s, m.actualY, m.actualHeight, m, look);
    }
    LaneRowStyle actual = row;
    actual.y = m.actualY;
    actual.height = m.actualHeight;
    actual.fontSize = m.laneFont;
    // Set on this row's style alone, after the plan's copy was made, so the plan row above isn't
    // given the current moment.
    actual.now = model.now;
    drawLaneRow(painter, main, x, actual, look);

    // The trailing time below reads the last segment, which an empty list doesn't have.
    if (main.isEmpty())
        return;
    const models::PhaseTimeFormatter clock(model.zone, QTimeZone::systemTimeZone(), QLocale());
    const auto clockText = [&clock](Date instant) { return clock.clockTime(millisecondsSince1970(instant)); };
    QList<LaneTick> ticks;
    // Ticks mark starts only, so the end of the last phase is handed over separately as the
    // trailing text at the right edge.
    for (const LaneSegment &segment : main)
        ticks.append({segment.start, clockText(segment.start)});
    LaneTimesStyle times;
    times.trailing = clockText(main.last().end);
    times.trailingX = right;
    times.limit = right;
    times.baseline = m.actualY + m.actualHeight + m.fontSize + 6;
    times.fontSize = m.fontSize;
    drawLaneTimes(painter, ticks, x, times, look);
}

SmokeLanesCard::SmokeLanesCard(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // Needed here because setLayout() returns early when asked for the layout the card already
    // has.
    setImplicitHeight(smokeLanesHeight(EmberChartMetrics::forLayout(m_layout)));
}

void SmokeLanesCard::setSource(SmokeChartSource *source)
{
    if (m_source == source)
        return;
    // Without this the former source would go on triggering sourceChanged(). The pointer turns
    // null by itself when a source is destroyed, and there is then nothing to disconnect.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source)
        connect(source, &SmokeChartSource::changed, this, &SmokeLanesCard::sourceChanged);
    // Taken from the new source at once, so that its next signal is compared with its own data and
    // not with the former source's.
    m_drawn = drawn();
    changed();
}

SmokeLanesCard::Drawn SmokeLanesCard::drawn() const
{
    if (!m_source)
        return {};
    const SmokeChartModel &model = m_source->model();
    return {model.t0, model.t1, model.plan, model.actual, model.now, model.zone};
}

// Emits no inputsChanged(), since the card's properties are the same; only the picture may differ.
void SmokeLanesCard::sourceChanged()
{
    Drawn now = drawn();
    if (now == m_drawn)
        return;
    m_drawn = std::move(now);
    update();
}

QString SmokeLanesCard::layout() const
{
    switch (m_layout) {
    case SmokeDetailLayout::phone: return u"phone"_s;
    case SmokeDetailLayout::column: return u"column"_s;
    case SmokeDetailLayout::wide: break;
    }
    return u"wide"_s;
}

void SmokeLanesCard::setLayout(const QString &layout)
{
    // The match is exact, and any other text, "Wide" included, selects the phone layout.
    const SmokeDetailLayout chosen = layout == u"wide" ? SmokeDetailLayout::wide
                                     : layout == u"column" ? SmokeDetailLayout::column
                                                           : SmokeDetailLayout::phone;
    if (m_layout == chosen)
        return;
    m_layout = chosen;
    setImplicitHeight(smokeLanesHeight(EmberChartMetrics::forLayout(m_layout)));
    changed();
}

void SmokeLanesCard::setDark(bool dark)
{
    if (m_look.dark == dark)
        return;
    m_look.dark = dark;
    changed();
}

void SmokeLanesCard::setFontFamily(const QString &family)
{
    if (m_look.fontFamily == family)
        return;
    m_look.fontFamily = family;
    changed();
}

void SmokeLanesCard::changed()
{
    Q_EMIT inputsChanged();
    update();
}

void SmokeLanesCard::paint(QPainter *painter)
{
    if (m_source)
        drawSmokeLanes(*painter, m_source->model(), EmberChartMetrics::forLayout(m_layout), width(), m_look);
}

} // namespace cinderly

#include "moc_SmokeLanesCard.cpp"
