/*
 * Builds a QR picture once per text change, then redraws it from sampled modules at whatever size
 * the item has. setText() makes the picture, and moduleCount(), isDark() and paint() all read it
 * back, so they must divide by the same scale it was built with.
 */
#include "TesselUI/QRCodeImage.h"

#include "TesselPromo/QRCode.h"

#include <QtGui/qpainter.h>
#include <QtQuick/qquickwindow.h>

#include <cmath>

namespace tessel {

QRCodeImage::QRCodeImage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
}

void QRCodeImage::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_image = QRCode::image(text, scale);
    setImplicitSize(m_image ? m_image->width() : 0, m_image ? m_image->height() : 0);
    update();
    Q_EMIT textChanged();
}

// With no margin, the picture's width is modules times scale: 400 pixels at scale 16 are 25
// modules.
int QRCodeImage::moduleCount() const
{
    return m_image ? m_image->width() / scale : 0;
}

bool QRCodeImage::isDark(int column, int row) const
{
    const int count = moduleCount();
    if (column < 0 || row < 0 || column >= count || row >= count)
        return false;
    // Samples the middle of the module: column 2, row 0 reads pixel (40, 8).
    return qGray(m_image->pixel(column * scale + scale / 2, row * scale + scale / 2)) < 128;
}

void QRCodeImage::paint(QPainter *painter)
{
    const int count = moduleCount();
    if (count == 0)
        return;
    // Fitted into the item, keeping the square; each module's edges rounded to device pixels.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const qreal side = std::min(width(), height()) * ratio;
    const qreal left = (width() * ratio - side) / 2;
    const qreal top = (height() * ratio - side) / 2;
    // Neighbours share a rounded edge, so they leave no gap: from origin 0 with side 100 and 21
    // modules, the edges fall at 0, 5, 10, 14, giving widths 5, 5, 4.
    const auto edge = [&](qreal origin, int index) { return std::lround(origin + side * index / count); };
    painter->save();
    painter->scale(1 / ratio, 1 / ratio);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(QRectF(left, top, side, side), Qt::white);
    for (int row = 0; row < count; ++row) {
        for (int column = 0; column < count; ++column) {
            if (!isDark(column, row))
                continue;
            const long x = edge(left, column);
            const long y = edge(top, row);
            painter->fillRect(QRect(int(x), int(y), int(edge(left, column + 1) - x), int(edge(top, row + 1) - y)),
                              Qt::black);
        }
    }
    painter->restore();
}

} // namespace tessel

#include "moc_QRCodeImage.cpp"
