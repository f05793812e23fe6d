/*
 * Resolves colours and builds fonts for the chart painters from one ChartLook, and measures text
 * in such a font.
 */
#include "Cinderly/Charts/ChartLook.h"

#include <QtGui/qfontmetrics.h>
#include <QtGui/qguiapplication.h>

#include <algorithm>
#include <cmath>

namespace cinderly {

QColor ChartLook::color(const DynamicColor &color, qreal opacity) const
{
    QColor resolved = color.resolved(dark);
    // The opacity multiplies the colour's own alpha: 0.5 drawn at 0.9 gives 0.45.
    resolved.setAlphaF(float(resolved.alphaF() * opacity));
    return resolved;
}

// A size of 11.5 becomes 12 pixels. The lower limit of 1 is there because Qt refuses pixel sizes
// of zero or less.
QFont ChartLook::font(qreal size, QFont::Weight weight) const
{
    QFont font = fontFamily.isEmpty() ? QGuiApplication::font() : QFont(fontFamily);
    // Whole pixels: a point is a logical pixel of the drawing.
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

qreal chartTextWidth(const QFont &font, const QString &text)
{
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, 2000, 200), Qt::AlignLeft | Qt::AlignTop, text).width();
}

} // namespace cinderly
