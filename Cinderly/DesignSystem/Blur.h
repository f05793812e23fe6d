#pragma once

// The blur that shadows and glows need; the software renderer has no effects of its own.

#include <QtGui/qimage.h>

namespace cinderly {

// Blurs a premultiplied ARGB image in place, close to a Gaussian whose standard deviation is
// `sigma` pixels (three box passes each way).
void blurImage(QImage &image, qreal sigma);

// `half` at twice its width and height into `target` (premultiplied ARGB, made that size): each
// pixel the bilinear mix of the four of `half` nearest its centre, the edge pixels standing in for
// those beyond. A wide blur is smooth enough to be made at half the pixels and scaled up.
void scaleUpTwice(const QImage &half, QImage &target);

// A blur radius as the styles give it, in points, as a standard deviation in pixels.
constexpr qreal blurSigma(qreal radius, qreal devicePixelRatio)
{
    return radius / 2 * devicePixelRatio;
}

} // namespace cinderly
