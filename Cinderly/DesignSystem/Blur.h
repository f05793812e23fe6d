#pragma once

// The blur that shadows and glows need; the software renderer has no effects of its own.

#include <QtGui/qimage.h>

namespace cinderly {

// Blurs a premultiplied ARGB image in place, close to a Gaussian whose standard deviation is
// `sigma` pixels (three box passes each way).
void blurImage(QImage &image, qreal sigma);

// A blur radius as the styles give it, in points, as a standard deviation in pixels.
constexpr qreal blurSigma(qreal radius, qreal devicePixelRatio)
{
    return radius / 2 * devicePixelRatio;
}

} // namespace cinderly
