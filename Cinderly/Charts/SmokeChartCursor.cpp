#include "Cinderly/Charts/SmokeChartCursor.h"

#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/Charts/ChartMetrics.h"
#include "Cinderly/Charts/SmokeChartSource.h"
#include "Cinderly/DesignSystem/Blur.h"
#include "Cinderly/DesignSystem/ContinuousCorners.h"
#include "Cinderly/DesignSystem/Palette.h"
#include "Cinderly/DesignSystem/PictureCache.h"

#include "CinderlyModels/Presentation/PhaseTimeFormatter.h"

#include <QtCore/qstringlist.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>
#include <QtQuick/qquickwindow.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

constexpr qreal cardPaddingX = 10;
constexpr qreal cardPaddingY = 7;
constexpr qreal cardRadius = 10;
// Names of devices and probes come from people: a long one is cut rather than widening the card.
constexpr qreal longestCardName = 180;
constexpr qreal markerWidth = 12;

struct CardFonts
{
    QFont time;
    QFont device;
    QFont name;
    QFont value;

    explicit CardFonts(const ChartLook &look)
        : time(look.font(12, QFont::Bold))
        , device(look.font(11))
        , name(look.font(11))
        , value(look.font(12, QFont::DemiBold))
    {
    }
};

QSizeF lineSize(const QFontMetricsF &metrics, const QString &text)
{
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

// A shadow of the card's shape on a picture of `pixels`, blurred.
QImage blurredShadowPicture(QSizeF card, QSize pixels, bool dark, qreal pixelRatio)
{
    const qreal margin = ChartReadoutCard::shadowMargin;
    QImage picture = blankPicture(pixels, pixelRatio);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(continuousRoundedRect(QRectF(QPointF(margin, margin + 4), card), cardRadius),
                         Palette::popoverShadow().resolved(dark));
    }
    blurImage(picture, blurSigma(10, pixelRatio));
    return picture;
}

QSize shadowPixels(QSizeF card, qreal pixelRatio)
{
    const qreal margin = ChartReadoutCard::shadowMargin;
    return ((card + QSizeF(2 * margin, 2 * margin)) * pixelRatio).toSize();
}

// The card's shadow. Every card size would blur a shadow of its own, and the card's size follows
// its texts as the pointer moves; but away from the corners, by more than the blur reaches, every
// column of a shadow is the same, and every row. So one small card's shadow is blurred per
// appearance, and a larger card's repeats its middle column and row.
QImage cardShadow(QSizeF card, bool dark, qreal pixelRatio)
{
    const QSize pixels = shadowPixels(card, pixelRatio);
    // Continuous corners ease in over about twice their radius; three boxes reach about three
    // deviations. The rows also keep clear of the shadow's offset.
    const qreal reach = 2 * cardRadius + (3 * blurSigma(10, pixelRatio) + 3) / pixelRatio;
    const QSizeF small(2 * reach + 1, 2 * reach + 8 + 1);
    const QSize smallPixels = shadowPixels(small, pixelRatio);
    if (pixels.width() < smallPixels.width() || pixels.height() < smallPixels.height())
        return blurredShadowPicture(card, pixels, dark, pixelRatio);
    const QString key = u"chart-readout-shadow/%1/%2"_s.arg(int(dark)).arg(pixelRatio);
    const QImage source = PictureCache::picture(key, [&] { return blurredShadowPicture(small, smallPixels, dark, pixelRatio); });
    // Columns [0, middle) and rows likewise come from the small shadow's start, the ends from its
    // end, and what lies between repeats its middle.
    const int middleX = smallPixels.width() / 2;
    const int middleY = smallPixels.height() / 2;
    const auto sourceIndex = [](int i, int middle, int target, int smallSize) {
        if (i < middle)
            return i;
        const int fromEnd = target - i;
        return fromEnd < smallSize - middle ? smallSize - fromEnd : middle;
    };
    const int ends = smallPixels.width() - middleX - 1;
    const int repeated = pixels.width() - middleX - ends;
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(pixelRatio);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(sourceIndex(y, middleY, pixels.height(), smallPixels.height())));
        auto *out = reinterpret_cast<QRgb *>(picture.scanLine(y));
        std::copy_n(in, middleX, out);
        std::fill_n(out + middleX, repeated, in[middleX]);
        std::copy_n(in + middleX + 1, ends, out + middleX + repeated);
    }
    return picture;
}

// A cursor dot with its ring, centred on its picture.
constexpr qreal dotPictureSize = 12;

QImage dotPicture(const QColor &fill, const QColor &ring, qreal pixelRatio)
{
    const QString key = u"chart-cursor-dot/%1/%2/%3"_s.arg(fill.rgba()).arg(ring.rgba()).arg(pixelRatio);
    return PictureCache::picture(key, [&] {
        QImage picture = blankPicture((QSizeF(dotPictureSize, dotPictureSize) * pixelRatio).toSize(), pixelRatio);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF circle(dotPictureSize / 2 - 4, dotPictureSize / 2 - 4, 8, 8);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(circle);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ring, 1.5));
        painter.drawEllipse(circle);
        return picture;
    });
}

} // namespace

ReadoutCardLayout ReadoutCardLayout::of(const QList<CursorDevice> &devices, const QTimeZone &zone,
                                        std::optional<Date> dayReference, const ChartLook &look, const QLocale &locale)
{
    const CardFonts fonts(look);
    const QFontMetricsF timeMetrics(fonts.time);
    const QFontMetricsF deviceMetrics(fonts.device);
    const QFontMetricsF nameMetrics(fonts.name);
    const QFontMetricsF valueMetrics(fonts.value);
    const models::PhaseTimeFormatter clock(zone, QTimeZone::systemTimeZone(), locale);

    ReadoutCardLayout layout;
    qreal y = cardPaddingY;
    qreal innerWidth = 0;
    for (qsizetype g = 0; g < devices.size(); ++g) {
        const CursorDevice &entry = devices[g];
        if (g > 0)
            y += 4;
        Group group;
        const QString time = SmokeTimeText(clock).recordingTime(entry.reading.time, dayReference);
        const QString device = deviceMetrics.elidedText(entry.device.name, Qt::ElideRight, longestCardName);
        const QSizeF timeSize = lineSize(timeMetrics, time);
        const QSizeF deviceSize = lineSize(deviceMetrics, device);
        const qreal headerHeight = std::max(timeSize.height(), deviceSize.height());
        group.time = Line{time, QRectF(QPointF(cardPaddingX, y + (headerHeight - timeSize.height()) / 2), timeSize)};
        group.device = Line{device, QRectF(QPointF(cardPaddingX + timeSize.width() + 6, y + (headerHeight - deviceSize.height()) / 2),
                                           deviceSize)};
        innerWidth = std::max(innerWidth, timeSize.width() + 6 + deviceSize.width());
        y += headerHeight;
        for (const ReadoutRow &row : entry.rows) {
            y += 2;
            const QString name = nameMetrics.elidedText(row.name, Qt::ElideRight, longestCardName);
            const QSizeF nameSize = lineSize(nameMetrics, name);
            const QSizeF valueSize = lineSize(valueMetrics, row.value);
            const qreal height = std::max({nameSize.height(), valueSize.height(), qreal(3)});
            Row laid;
            laid.row = row;
            laid.row.name = name;
            laid.swatch = QRectF(cardPaddingX, y + (height - 3) / 2, 14, 3);
            laid.name = QRectF(QPointF(cardPaddingX + 20, y + (height - nameSize.height()) / 2), nameSize);
            // The value's left edge is set once the card's width is known.
            laid.value = QRectF(QPointF(0, y + (height - valueSize.height()) / 2), valueSize);
            innerWidth = std::max(innerWidth, 14 + 6 + nameSize.width() + 10 + valueSize.width());
            group.rows.append(laid);
            y += height;
        }
        layout.groups.append(group);
    }
    layout.size = QSizeF(innerWidth + 2 * cardPaddingX, y + cardPaddingY);
    for (Group &group : layout.groups) {
        for (Row &row : group.rows)
            row.value.moveRight(cardPaddingX + innerWidth);
    }
    return layout;
}

QString ReadoutCardLayout::text() const
{
    QStringList groupTexts;
    for (const Group &group : groups) {
        QStringList parts{group.time.text, group.device.text};
        for (const Row &row : group.rows)
            parts.append(row.row.name + u' ' + row.row.value);
        groupTexts.append(parts.join(u", "_s));
    }
    return groupTexts.join(u". "_s);
}

QRectF readoutCardRect(QSizeF card, qreal lineX, qreal plotTop, qreal drawingWidth)
{
    qreal left = lineX + 10;
    if (lineX + 10 + card.width() > drawingWidth - 6)
        left = lineX - 10 - card.width();
    return QRectF(QPointF(left, plotTop + 6), card);
}

ChartCursorMarker::ChartCursorMarker(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

void ChartCursorMarker::show(qreal top, qreal bottom, const QList<CursorDot> &dots, const ChartLook &look)
{
    m_top = top;
    m_bottom = bottom;
    m_dots = dots;
    m_look = look;
    update();
}

void ChartCursorMarker::paint(QPainter *painter)
{
    const qreal x = width() / 2;
    const qreal pixelRatio = window() ? window()->effectiveDevicePixelRatio() : 1;
    // The line runs the chart's height: painted on a picture in Qt's pool, it is not handed there
    // and waited for strip by strip.
    paintOnBlankInPool(*painter, [&](QPainter &marker) {
        marker.setRenderHint(QPainter::Antialiasing);
        marker.setPen(QPen(m_look.color(Palette::ink(), 0.7), 1));
        marker.drawLine(QPointF(x, m_top - 4), QPointF(x, m_bottom));
        // Each dot is a picture of its colours laid on at the nearest whole pixel: stroking its
        // ring again on every move of the pointer cost more than the rest of the cursor.
        const QColor ring = m_look.color(Palette::plotSurface());
        for (const CursorDot &dot : std::as_const(m_dots)) {
            const qreal y = std::round(dot.y * pixelRatio) / pixelRatio;
            marker.drawImage(QPointF(x - dotPictureSize / 2, y - dotPictureSize / 2),
                             dotPicture(m_look.color(paletteColor(dot.color)), ring, pixelRatio));
        }
    });
}

QImage ChartReadoutCard::shadow(QSizeF card, bool dark, qreal pixelRatio)
{
    return cardShadow(card, dark, pixelRatio);
}

QImage ChartReadoutCard::blurredShadow(QSizeF card, bool dark, qreal pixelRatio)
{
    return blurredShadowPicture(card, shadowPixels(card, pixelRatio), dark, pixelRatio);
}

ChartReadoutCard::ChartReadoutCard(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

void ChartReadoutCard::show(const ReadoutCardLayout &layout, const ChartLook &look)
{
    m_layout = layout;
    m_look = look;
    update();
}

void ChartReadoutCard::paint(QPainter *painter)
{
    const QSizeF card = m_layout.size;
    if (card.isEmpty())
        return;
    const qreal pixelRatio = window() ? window()->effectiveDevicePixelRatio() : 1;
    // The shadow and the card's face and edge, painted on a picture in Qt's pool: their fills,
    // many rows tall, are not handed there and waited for strip by strip. The picture is kept
    // while the card keeps its size, as it mostly does from one move of the pointer to the next.
    // The texts follow here, where their fonts are set up.
    const qreal faceNumbers[] = {card.width(), card.height(), qreal(m_look.dark), pixelRatio};
    const QByteArray faceKey(reinterpret_cast<const char *>(faceNumbers), sizeof(faceNumbers));
    paintOnBlankInPool(*painter, [&](QPainter &face) {
        face.drawImage(QPointF(0, 0), cardShadow(card, m_look.dark, pixelRatio));
        face.setRenderHint(QPainter::Antialiasing);
        face.translate(shadowMargin, shadowMargin);
        face.fillPath(continuousRoundedRect(QRectF(QPointF(0, 0), card), cardRadius), m_look.color(Palette::plotSurface(), 0.94));
        face.strokePath(continuousRoundedRect(QRectF(QPointF(0.25, 0.25), card - QSizeF(0.5, 0.5)), cardRadius - 0.25),
                        QPen(m_look.color(Palette::hairline()), 0.5));
    }, &m_face, faceKey);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(shadowMargin, shadowMargin);

    const CardFonts fonts(m_look);
    const QColor ink = m_look.color(Palette::ink());
    const QColor secondary = m_look.color(Palette::inkSecondary());
    // Each line's rectangle is its font's height, so its baseline lies an ascent below its top;
    // drawn from there, no text is laid out again in a box on every move of the pointer.
    const auto text = [painter](const QRectF &rect, const QString &line, const QFont &font, const QColor &color) {
        painter->setFont(font);
        painter->setPen(color);
        painter->drawText(QPointF(rect.left(), rect.top() + QFontMetricsF(font).ascent()), line);
    };
    for (const ReadoutCardLayout::Group &group : std::as_const(m_layout.groups)) {
        text(group.time.rect, group.time.text, fonts.time, ink);
        text(group.device.rect, group.device.text, fonts.device, secondary);
        for (const ReadoutCardLayout::Row &row : group.rows) {
            painter->fillRect(row.swatch, m_look.color(paletteColor(row.row.color)));
            text(row.name, row.row.name, fonts.name, secondary);
            text(row.value, row.row.value, fonts.value, ink);
        }
    }
}

SmokeChartCursor::SmokeChartCursor(QQuickItem *parent)
    : QQuickItem(parent)
    , m_marker(new ChartCursorMarker(this))
    , m_card(new ChartReadoutCard(this))
{
    setAcceptedMouseButtons(Qt::NoButton);
    setVisible(false);
}

void SmokeChartCursor::setSource(SmokeChartSource *source)
{
    if (source == m_source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    // A new reading, a hidden line or a new unit changes the dots and the card at once.
    if (m_source)
        connect(m_source, &SmokeChartSource::changed, this, &SmokeChartCursor::rebuild);
    Q_EMIT sourceChanged();
    rebuild();
}

void SmokeChartCursor::setLayout(ChartLayout layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    Q_EMIT layoutChanged();
    rebuild();
}

void SmokeChartCursor::setTime(const QDateTime &time)
{
    if (time == m_time && time.isValid() == m_time.isValid())
        return;
    m_time = time;
    Q_EMIT timeChanged();
    rebuild();
}

void SmokeChartCursor::setDark(bool dark)
{
    if (dark == m_look.dark)
        return;
    m_look.dark = dark;
    Q_EMIT lookChanged();
    rebuild();
}

void SmokeChartCursor::setFontFamily(const QString &family)
{
    if (family == m_look.fontFamily)
        return;
    m_look.fontFamily = family;
    Q_EMIT lookChanged();
    rebuild();
}

QString SmokeChartCursor::readoutText() const
{
    return m_cardLayout.text();
}

QDateTime SmokeChartCursor::timeAt(qreal x, qreal y) const
{
    if (!m_source)
        return {};
    const EmberChartGeometry geometry(m_source->model(), EmberChartMetrics::forLayout(detailLayout(m_layout)), size());
    const std::optional<Date> time = cursorTime(QPointF(x, y), geometry, m_source->recorded());
    if (!time)
        return {};
    return QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(*time), QTimeZone::utc());
}

void SmokeChartCursor::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        rebuild();
}

void SmokeChartCursor::rebuild()
{
    m_devices.clear();
    m_dots.clear();
    m_cardLayout = {};
    const bool shown = m_source && m_time.isValid();
    setVisible(shown);
    if (shown) {
        const SmokeChartModel &model = m_source->model();
        const EmberChartGeometry geometry(model, EmberChartMetrics::forLayout(detailLayout(m_layout)), size());
        const Date time{std::chrono::milliseconds(m_time.toMSecsSinceEpoch())};
        m_devices = cursorDevices(m_source->smoke(), m_source->records(), model.hidden, time, m_source->unit());
        m_dots = cursorDots(m_devices, geometry, model.hidden, m_source->unit());
        m_cardLayout = ReadoutCardLayout::of(m_devices, model.zone, model.dayReference, m_look);
        m_lineX = geometry.x(time);
        m_cardRect = readoutCardRect(m_cardLayout.size, m_lineX, geometry.top(), size().width());

        m_marker->setPosition(QPointF(m_lineX - markerWidth / 2, 0));
        m_marker->setSize(QSizeF(markerWidth, height()));
        m_marker->show(geometry.top(), geometry.plotBottom(), m_dots, m_look);
        const qreal margin = ChartReadoutCard::shadowMargin;
        m_card->setPosition(m_cardRect.topLeft() - QPointF(margin, margin));
        m_card->setSize(m_cardRect.size() + QSizeF(2 * margin, 2 * margin));
        m_card->show(m_cardLayout, m_look);
    }
    Q_EMIT readoutChanged();
}

} // namespace cinderly

#include "moc_SmokeChartCursor.cpp"
