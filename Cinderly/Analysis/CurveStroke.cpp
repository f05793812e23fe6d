#include "Cinderly/Analysis/CurveStroke.h"

#include <QtCore/qline.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpolygon.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace cinderly {

namespace {

// How far a flattened curve may stray from the true one, in device pixels.
constexpr qreal flatness = 0.1;
// Turns gentler than this keep a run's band mitred: the mitre reaches past a round join by less
// than a hundredth of the half width. Sharper turns are rounded outside and meet at the point inside.
const qreal gentleTurnCosine = std::cos(15 * std::numbers::pi / 180);

using Polyline = std::vector<QPointF>;

bool finite(QPointF point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

qreal length(QPointF vector)
{
    return std::sqrt(vector.x() * vector.x() + vector.y() * vector.y());
}

// Every subpath as points, each cubic cut into pieces short enough to stay within `tolerance` of it.
std::vector<Polyline> flattened(const QPainterPath &path, qreal tolerance)
{
    std::vector<Polyline> lines;
    const auto add = [&](QPointF point) {
        if (lines.back().empty() || lines.back().back() != point)
            lines.back().push_back(point);
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo() || lines.empty()) {
            lines.emplace_back();
            add(element);
        } else if (element.isLineTo()) {
            add(element);
        } else if (element.isCurveTo() && i + 2 < path.elementCount()) {
            const QPointF start = lines.back().back();
            const QPointF c1 = element;
            const QPointF c2 = path.elementAt(i + 1);
            const QPointF end = path.elementAt(i + 2);
            i += 2;
            // A cubic cut into k equal steps strays from it by at most 3/4 of the larger second
            // difference of its control points over k²; their distances from the chord alone
            // miss how far an S-shaped cubic sways between its ends.
            const auto secondDifference = [](QPointF a, QPointF b, QPointF c) { return length(a - 2 * b + c); };
            const qreal deviation = std::max(secondDifference(start, c1, c2), secondDifference(c1, c2, end));
            const int steps = std::clamp(int(std::ceil(std::sqrt(0.75 * deviation / tolerance))), 1, 256);
            for (int step = 1; step <= steps; ++step) {
                const qreal t = qreal(step) / steps;
                const qreal u = 1 - t;
                add(u * u * u * start + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * end);
            }
        }
    }
    return lines;
}

// Builds the filled pieces of one stroke, sorted into vertical strips: Qt's rasterizer works
// through a long outline in many passes when its cells outgrow its small pool, so each strip is
// filled on its own, clipped to its columns, from only the pieces that reach it. Each piece is one
// contour with its joins and caps in it: the rasterizer adds up the coverage of pieces that overlap
// at an edge, so only pieces that meet along a shared edge may touch.
class Outline
{
public:
    // Strips `stripWidth` wide from x = `left`; one strip when the width is not finite. Arcs are
    // cut into steps that stray at most `tolerance` from the circle. Pieces that lie wholly left of
    // `keepFrom` or right of `keepTo` are left out: no strip filled reaches them.
    Outline(qreal halfWidth, qreal tolerance, qreal left, qreal stripWidth, qreal keepFrom = -qInf(), qreal keepTo = qInf())
        : m_halfWidth(halfWidth)
        , m_arcStep(2 * std::acos(std::clamp<qreal>(1 - tolerance / halfWidth, -1, 1)))
        , m_left(left)
        , m_stripWidth(stripWidth)
        , m_keepFrom(keepFrom)
        , m_keepTo(keepTo)
    {
        if (!(m_arcStep > 0.01))
            m_arcStep = 0.01;
    }

    // A dot of the pen's width, facing `direction`.
    void dot(QPointF centre, QPointF direction)
    {
        if (!kept(centre.x(), centre.x()))
            return;
        const QPointF normal = unitNormal(direction);
        std::vector<QPointF> contour;
        arc(contour, centre, normal, -normal, true);
        arc(contour, centre, -normal, normal, true);
        add(contour);
    }

    // The stroke along `line`, its ends round or square to the line.
    void line(const Polyline &line, bool roundEnds)
    {
        const std::size_t n = line.size();
        if (n < 2)
            return;
        std::vector<QPointF> normals(n - 1);
        for (std::size_t i = 0; i + 1 < n; ++i)
            normals[i] = unitNormal(line[i + 1] - line[i]);
        // A long line is cut at gentle turns into pieces about half a strip wide; pieces meet along
        // the same mitre.
        std::size_t first = 0;
        qreal left = line.front().x();
        qreal right = left;
        for (std::size_t i = 1; i < n; ++i) {
            left = std::min(left, line[i].x());
            right = std::max(right, line[i].x());
            const bool last = i + 1 == n;
            if (!last && !(right - left >= m_stripWidth / 2 && gentle(normals, i)))
                continue;
            piece(line, normals, first, i, roundEnds && first == 0, roundEnds && last);
            first = i;
            left = right = line[i].x();
        }
    }

    // Fills each strip clipped to its columns, or the one path unclipped.
    void fill(QPainter &painter, const QBrush &brush) const
    {
        if (!std::isfinite(m_stripWidth)) {
            if (!m_strips.empty())
                painter.fillPath(m_strips.front(), brush);
            return;
        }
        // A repaint of part of a chart fills only the strips its clip reaches.
        const std::optional<QRectF> clip = painter.hasClipping() ? std::optional(painter.clipBoundingRect()) : std::nullopt;
        for (std::size_t i = 0; i < m_strips.size(); ++i) {
            const qreal stripLeft = m_left + qreal(i) * m_stripWidth;
            if (m_strips[i].isEmpty() || (clip && (stripLeft >= clip->right() || stripLeft + m_stripWidth <= clip->left())))
                continue;
            painter.save();
            painter.setClipRect(QRectF(stripLeft, -1e7, m_stripWidth, 2e7), Qt::IntersectClip);
            painter.fillPath(m_strips[i], brush);
            painter.restore();
        }
    }

    // All strips as one path.
    QPainterPath whole() const
    {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        for (const QPainterPath &strip : m_strips)
            path.addPath(strip);
        return path;
    }

private:
    static QPointF unitNormal(QPointF along)
    {
        const qreal l = length(along);
        return l > 0 ? QPointF(-along.y() / l, along.x() / l) : QPointF(0, 1);
    }

    static bool gentle(const std::vector<QPointF> &normals, std::size_t vertex)
    {
        return QPointF::dotProduct(normals[vertex - 1], normals[vertex]) >= gentleTurnCosine;
    }

    // Points on the circle around `centre` from `from` to `to` (offsets of the half width), the
    // short way round, or the long way round through the side away from both when `halfTurn`.
    void arc(std::vector<QPointF> &contour, QPointF centre, QPointF from, QPointF to, bool halfTurn) const
    {
        const qreal start = std::atan2(from.y(), from.x());
        qreal sweep = std::atan2(to.y(), to.x()) - start;
        if (halfTurn) {
            // A cap turns from one side to the other through the line's end.
            sweep = std::remainder(sweep, 2 * std::numbers::pi);
            if (std::abs(std::abs(sweep) - std::numbers::pi) < 1e-9)
                sweep = -std::numbers::pi;
        } else {
            sweep = std::remainder(sweep, 2 * std::numbers::pi);
        }
        const int steps = std::max(1, int(std::ceil(std::abs(sweep) / m_arcStep)));
        for (int step = 0; step <= steps; ++step) {
            const qreal angle = start + sweep * step / steps;
            contour.push_back(centre + QPointF(std::cos(angle), std::sin(angle)) * m_halfWidth);
        }
    }

    // One side of the piece first to last, offset by `side` (1 or -1) half widths: mitred at gentle
    // turns, round outside sharp ones, and through the point itself inside them.
    void side(std::vector<QPointF> &contour, const Polyline &line, const std::vector<QPointF> &normals, std::size_t first,
              std::size_t last, qreal sign) const
    {
        const bool forward = sign > 0;
        const auto offset = [&](std::size_t i, bool incoming) {
            const std::size_t segment = incoming ? i - 1 : i;
            return normals[segment] * (sign * m_halfWidth);
        };
        const auto mitre = [&](std::size_t i) {
            const QPointF sum = normals[i - 1] + normals[i];
            const qreal l = length(sum);
            const QPointF bisector = l > 0 ? sum / l : normals[i];
            return bisector * (sign * m_halfWidth / QPointF::dotProduct(bisector, normals[i]));
        };
        const auto vertex = [&](std::size_t i) {
            if (i == first)
                contour.push_back(line[i] + (first > 0 && gentle(normals, i) ? mitre(i) : offset(i, false)));
            else if (i == last)
                contour.push_back(line[i] + (last + 1 < line.size() && gentle(normals, i) ? mitre(i) : offset(i, true)));
            else if (gentle(normals, i))
                contour.push_back(line[i] + mitre(i));
            else {
                const QPointF before = forward ? offset(i, true) : offset(i, false);
                const QPointF after = forward ? offset(i, false) : offset(i, true);
                // The side the line turns away from is the outside of the turn.
                const QPointF turnedTo = line[forward ? i + 1 : i - 1] - line[i];
                if (QPointF::dotProduct(turnedTo, before) > 0) {
                    contour.push_back(line[i] + before);
                    contour.push_back(line[i]);
                    contour.push_back(line[i] + after);
                } else {
                    arc(contour, line[i], before, after, false);
                }
            }
        };
        if (forward) {
            for (std::size_t i = first; i <= last; ++i)
                vertex(i);
        } else {
            for (std::size_t i = last + 1; i-- > first;)
                vertex(i);
        }
    }

    // Whether a piece over x from `left` to `right` of the line may reach a strip that is filled; a
    // mitre reaches a little past the half width.
    bool kept(qreal left, qreal right) const { return right + 2 * m_halfWidth >= m_keepFrom && left - 2 * m_halfWidth <= m_keepTo; }

    void piece(const Polyline &line, const std::vector<QPointF> &normals, std::size_t first, std::size_t last,
               bool roundStart, bool roundEnd)
    {
        if (std::isfinite(m_keepFrom) || std::isfinite(m_keepTo)) {
            const auto [left, right] = std::minmax_element(line.begin() + std::ptrdiff_t(first), line.begin() + std::ptrdiff_t(last) + 1,
                                                           [](QPointF a, QPointF b) { return a.x() < b.x(); });
            if (!kept(left->x(), right->x()))
                return;
        }
        std::vector<QPointF> contour;
        side(contour, line, normals, first, last, 1);
        if (roundEnd)
            arc(contour, line[last], normals[last - 1] * m_halfWidth, normals[last - 1] * -m_halfWidth, true);
        side(contour, line, normals, first, last, -1);
        if (roundStart)
            arc(contour, line[first], normals[first] * -m_halfWidth, normals[first] * m_halfWidth, true);
        add(contour);
    }

    void add(const std::vector<QPointF> &contour)
    {
        if (contour.size() < 3)
            return;
        qreal left = contour.front().x();
        qreal right = left;
        for (const QPointF &point : contour) {
            left = std::min(left, point.x());
            right = std::max(right, point.x());
        }
        // Added as a polygon: QPainterPath checks each point it is given one by one again.
        const QPolygonF polygon(QList<QPointF>(contour.begin(), contour.end()));
        for (const int index : stripsOf(left, right)) {
            QPainterPath &path = strip(index);
            // Grown by doubling: a dashed line adds many small contours.
            const int needed = path.elementCount() + int(contour.size()) + 1;
            if (path.capacity() < needed)
                path.reserve(std::max(needed, 2 * path.capacity()));
            path.addPolygon(polygon);
            path.closeSubpath();
        }
    }

    std::vector<int> stripsOf(qreal from, qreal to) const
    {
        if (!std::isfinite(m_stripWidth))
            return {0};
        // Strips past what is kept are never filled, and a piece running to a point far off the
        // chart would cross millions of them.
        from = std::max(from, m_keepFrom - m_stripWidth);
        to = std::min(to, m_keepTo + m_stripWidth);
        if (!(from <= to))
            return {};
        const qreal first = std::max<qreal>(0, std::floor((from - m_left) / m_stripWidth));
        const qreal last = std::max(first, std::floor((to - m_left) / m_stripWidth));
        std::vector<int> strips;
        for (qreal i = first; i <= last; ++i)
            strips.push_back(int(i));
        return strips;
    }

    QPainterPath &strip(int index)
    {
        if (m_strips.size() <= std::size_t(index)) {
            m_strips.resize(std::size_t(index) + 1);
            for (QPainterPath &path : m_strips)
                path.setFillRule(Qt::WindingFill);
        }
        return m_strips[std::size_t(index)];
    }

    qreal m_halfWidth;
    qreal m_arcStep;
    qreal m_left;
    qreal m_stripWidth;
    qreal m_keepFrom;
    qreal m_keepTo;
    std::vector<QPainterPath> m_strips;
};

// Where along the line each point lies.
std::vector<qreal> distances(const Polyline &line)
{
    std::vector<qreal> along(line.size(), 0);
    for (std::size_t i = 1; i < line.size(); ++i)
        along[i] = along[i - 1] + length(line[i] - line[i - 1]);
    return along;
}

// The part of the line between two distances along it.
Polyline piece(const Polyline &line, const std::vector<qreal> &along, qreal from, qreal to)
{
    const auto at = [&](qreal distance) {
        const auto next = std::upper_bound(along.begin(), along.end(), distance);
        const std::size_t i = std::clamp<std::size_t>(std::size_t(next - along.begin()), 1, line.size() - 1);
        const qreal span = along[i] - along[i - 1];
        const qreal t = span > 0 ? std::clamp((distance - along[i - 1]) / span, 0.0, 1.0) : 0.0;
        return std::pair{i, line[i - 1] + (line[i] - line[i - 1]) * t};
    };
    const auto [firstAfter, start] = at(from);
    const auto [lastAfter, end] = at(to);
    Polyline part{start};
    for (std::size_t i = firstAfter; i < lastAfter; ++i) {
        if (line[i] != part.back())
            part.push_back(line[i]);
    }
    if (end != part.back())
        part.push_back(end);
    return part;
}

// The line's direction at a distance along it.
QPointF dotDirection(const Polyline &line, const std::vector<qreal> &along, qreal distance)
{
    const auto next = std::upper_bound(along.begin(), along.end(), distance);
    const std::size_t i = std::clamp<std::size_t>(std::size_t(next - along.begin()), 1, line.size() - 1);
    return line[i] - line[i - 1];
}

} // namespace

namespace {

std::optional<Outline> outlineOf(const QPainterPath &curve, const QPen &pen, qreal pixelsPerUnit, qreal stripLeft,
                                 qreal stripWidth, qreal keepFrom = -qInf(), qreal keepTo = qInf())
{
    const qreal width = pen.widthF();
    if (pen.isCosmetic() || !(width > 0) || pen.style() == Qt::NoPen || pen.joinStyle() != Qt::RoundJoin || pen.capStyle() == Qt::SquareCap || !(pixelsPerUnit > 0))
        return std::nullopt;
    for (int i = 0; i < curve.elementCount(); ++i) {
        if (!finite(curve.elementAt(i)))
            return std::nullopt;
    }
    const bool round = pen.capStyle() == Qt::RoundCap;
    const qreal tolerance = flatness / pixelsPerUnit;
    Outline outline(width / 2, tolerance, stripLeft, stripWidth, keepFrom, keepTo);
    // Qt counts dash lengths in pen widths.
    std::vector<qreal> pattern;
    qreal patternLength = 0;
    if (pen.style() != Qt::SolidLine) {
        for (const qreal dash : pen.dashPattern()) {
            pattern.push_back(std::max<qreal>(dash, 0) * width);
            patternLength += pattern.back();
        }
        if (pattern.size() % 2 != 0 || !(patternLength > 0))
            return std::nullopt;
    }
    const std::vector<Polyline> lines = flattened(curve, tolerance);
    if (!pattern.empty()) {
        // A pattern too fine for its line is left to Qt, which draws such a line solid.
        qreal total = 0;
        for (const Polyline &line : lines)
            total += distances(line).back();
        if (total / patternLength > 100000)
            return std::nullopt;
    }
    for (const Polyline &line : lines) {
        if (line.size() < 2)
            continue;
        if (pattern.empty()) {
            outline.line(line, round);
            continue;
        }
        const std::vector<qreal> along = distances(line);
        const qreal total = along.back();
        // Every subpath starts the pattern anew at the pen's offset.
        std::size_t index = 0;
        qreal position = -std::fmod(pen.dashOffset() * width, patternLength);
        if (position > 0)
            position -= patternLength;
        while (position < total) {
            const qreal end = position + pattern[index];
            if (index % 2 == 0 && end >= 0) {
                const qreal from = std::max<qreal>(position, 0);
                const qreal to = std::min(end, total);
                // A dash of next to nothing is a dot when its ends are round.
                if (to - from <= 0.05 * width) {
                    if (round) {
                        const Polyline part = piece(line, along, from, to);
                        outline.dot(part.front(), dotDirection(line, along, from));
                    }
                } else {
                    outline.line(piece(line, along, from, to), round);
                }
            }
            position = end;
            index = (index + 1) % pattern.size();
        }
    }
    return outline;
}

} // namespace

std::optional<QPainterPath> curveStrokeOutline(const QPainterPath &curve, const QPen &pen, qreal pixelsPerUnit)
{
    const std::optional<Outline> outline = outlineOf(curve, pen, pixelsPerUnit, 0, qInf());
    if (!outline)
        return std::nullopt;
    return outline->whole();
}

QPainterPath flattenedPath(const QPainterPath &path, qreal pixelsPerUnit)
{
    QPainterPath flat;
    flat.setFillRule(path.fillRule());
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit))
        return path;
    for (const Polyline &line : flattened(path, flatness / pixelsPerUnit)) {
        if (!line.empty())
            flat.addPolygon(QPolygonF(QList<QPointF>(line.begin(), line.end())));
    }
    return flat;
}

void strokeCurve(QPainter &painter, const QPainterPath &curve, const QPen &pen)
{
    const QTransform &transform = painter.transform();
    const qreal dpr = painter.device()->devicePixelRatioF();
    const qreal scale = std::sqrt(std::abs(transform.determinant())) * dpr;
    // Strips 128 device pixels wide from the device's left edge, when x maps to device columns alone.
    qreal stripLeft = 0;
    qreal stripWidth = qInf();
    // Only the strips the clip, or else the device, reaches are filled, so only their pieces are
    // made: a chart painted in columns strokes each curve once a column, and a curve that runs to
    // a point far off the chart makes no strips on its way there.
    qreal keepFrom = -qInf();
    qreal keepTo = qInf();
    if (transform.type() <= QTransform::TxScale && transform.m11() > 0) {
        stripLeft = -transform.dx() / transform.m11();
        stripWidth = 128 / (transform.m11() * dpr);
        const QRectF reached = paintableRect(painter);
        keepFrom = reached.left() - stripWidth;
        keepTo = reached.right() + stripWidth;
    }
    if (const std::optional<Outline> outline = outlineOf(curve, pen, scale, stripLeft, stripWidth, keepFrom, keepTo))
        outline->fill(painter, pen.brush());
    else
        painter.strokePath(curve, pen);
}

QRectF paintableRect(const QPainter &painter)
{
    if (painter.hasClipping())
        return painter.clipBoundingRect();
    const QPaintDevice *device = painter.device();
    return painter.deviceTransform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
}

void fillDottedLine(QPainter &painter, QPointF from, QPointF to, qreal diameter, qreal every, const QColor &color)
{
    const qreal length = QLineF(from, to).length();
    if (!std::isfinite(length) || !(length > 0) || !(every > 0))
        return;
    const qreal radius = diameter / 2;
    const QRectF shown = paintableRect(painter).adjusted(-radius, -radius, radius, radius);
    // Measured from the end nearer to what is shown: a point found from a far end would be lost in
    // the rounding of its coordinates.
    const bool fromStart = QLineF(from, shown.center()).length() <= QLineF(to, shown.center()).length();
    const QPointF origin = fromStart ? from : to;
    const QPointF direction = ((fromStart ? to : from) - origin) / length;
    // The distances from the origin between which the line crosses what is shown.
    qreal enter = 0;
    qreal leave = length;
    const auto cross = [&](qreal start, qreal along, qreal low, qreal high) {
        if (along == 0) {
            if (start < low || start > high)
                leave = -1;
            return;
        }
        const auto [first, second] = std::minmax({(low - start) / along, (high - start) / along});
        enter = std::max(enter, first);
        leave = std::min(leave, second);
    };
    cross(origin.x(), direction.x(), shown.left(), shown.right());
    cross(origin.y(), direction.y(), shown.top(), shown.bottom());
    if (!(enter <= leave))
        return;
    // The dots lie whole spacings from `from`; the first inside lies `lead` past the entry.
    const qreal phase = fromStart ? 0 : std::fmod(length, every);
    const qreal lead = std::fmod(phase - std::fmod(enter, every) + 2 * every, every);
    if (!(leave - enter >= lead))
        return;
    // Counted by an index, never stepped, and no more than fit across what is shown: far along a
    // line, a step of a few points no longer moves a double.
    const qreal across = QLineF(shown.topLeft(), shown.bottomRight()).length();
    const qint64 count = qint64(std::min((leave - enter - lead) / every, across / every)) + 1;
    QPainterPath dots;
    for (qint64 index = 0; index < count; ++index)
        dots.addEllipse(origin + direction * (enter + lead + qreal(index) * every), radius, radius);
    painter.fillPath(dots, color);
}

} // namespace cinderly
