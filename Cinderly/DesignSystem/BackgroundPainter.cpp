/*
 * Fills the item with a vertical gradient and, when glow is on, lays an elliptical glow over it.
 * Both setters emit lookChanged only for a new value, and the constructor ties that signal to a
 * repaint.
 */
#include "Cinderly/DesignSystem/BackgroundPainter.h"

#include "Cinderly/DesignSystem/Palette.h"

#include <QtGui/qbrush.h>
#include <QtGui/qpainter.h>

namespace cinderly {

BackgroundPainter::BackgroundPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    connect(this, &BackgroundPainter::lookChanged, this, [this] { update(); });
}

void BackgroundPainter::setGlow(bool glow)
{
    if (glow == m_glow)
        return;
    m_glow = glow;
    Q_EMIT lookChanged();
}

void BackgroundPainter::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT lookChanged();
}

// A 1000 by 500 background gives a frame of 1400 by 380 centred at (500, 540), so its top is at
// 350 and only its upper part shows.
QRectF BackgroundPainter::glowEllipse(QSizeF size)
{
    const QSizeF frame(1.4 * size.width(), 0.76 * size.height());
    const QPointF centre(0.5 * size.width(), 1.08 * size.height());
    return QRectF(centre - QPointF(frame.width() / 2, frame.height() / 2), frame);
}

void BackgroundPainter::paint(QPainter *painter)
{
    const QRectF bounds = boundingRect();
    QLinearGradient gradient(0, 0, 0, bounds.height());
    gradient.setColorAt(0, Palette::backgroundTop().resolved(m_dark));
    gradient.setColorAt(1, Palette::backgroundBottom().resolved(m_dark));
    painter->fillRect(bounds, gradient);
    if (!m_glow)
        return;

    // An elliptical gradient: a radial one in a unit circle, stretched to the ellipse's frame,
    // ending half way out at 0.7 of its run.
    const QRectF ellipse = glowEllipse(bounds.size());
    const QColor glow = Palette::backgroundGlow().resolved(m_dark);
    // The same colour at zero alpha, so the fade changes opacity and not hue.
    QColor clear = glow;
    clear.setAlpha(0);
    QRadialGradient radial(QPointF(0, 0), 0.5);
    radial.setColorAt(0, glow);
    radial.setColorAt(0.7, clear);
    radial.setColorAt(1, clear);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Moving comes before scaling, so the centre stays in item units; the unit square filled below
    // then covers exactly the ellipse's frame.
    painter->translate(ellipse.center());
    painter->scale(ellipse.width(), ellipse.height());
    painter->fillRect(QRectF(-0.5, -0.5, 1, 1), radial);
    painter->restore();
}

} // namespace cinderly

#include "moc_BackgroundPainter.cpp"
