#include "Cinderly/DesignSystem/Blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace cinderly {

namespace {

// Box widths whose three passes approximate a Gaussian of this deviation.
std::array<int, 3> boxWidths(qreal sigma)
{
    const qreal ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const qreal m = std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4 * lower - 4));
    std::array<int, 3> widths{};
    for (int i = 0; i < 3; ++i)
        widths[std::size_t(i)] = i < m ? lower : upper;
    return widths;
}

// One pass of a box of half-width r along lines of `count` pixels `step` apart; edges clamp.
void boxPass(const quint32 *source, quint32 *target, int lines, int count, int lineStride, int step, int r)
{
    if (r <= 0) {
        for (int line = 0; line < lines; ++line)
            for (int i = 0; i < count; ++i)
                target[line * lineStride + i * step] = source[line * lineStride + i * step];
        return;
    }
    const int width = 2 * r + 1;
    for (int line = 0; line < lines; ++line) {
        const quint32 *in = source + line * lineStride;
        quint32 *out = target + line * lineStride;
        const auto at = [&](int i) { return in[std::clamp(i, 0, count - 1) * step]; };
        std::array<int, 4> sum{};
        for (int i = -r; i <= r; ++i) {
            const quint32 pixel = at(i);
            for (int c = 0; c < 4; ++c)
                sum[std::size_t(c)] += int((pixel >> (8 * c)) & 0xFF);
        }
        for (int i = 0; i < count; ++i) {
            quint32 pixel = 0;
            for (int c = 0; c < 4; ++c)
                pixel |= quint32((sum[std::size_t(c)] + width / 2) / width) << (8 * c);
            out[i * step] = pixel;
            const quint32 entering = at(i + r + 1);
            const quint32 leaving = at(i - r);
            for (int c = 0; c < 4; ++c)
                sum[std::size_t(c)] += int((entering >> (8 * c)) & 0xFF) - int((leaving >> (8 * c)) & 0xFF);
        }
    }
}

} // namespace

void blurImage(QImage &image, qreal sigma)
{
    if (sigma < 0.2 || image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width();
    const int h = image.height();
    const int stride = int(image.bytesPerLine() / 4);
    auto *pixels = reinterpret_cast<quint32 *>(image.bits());
    std::vector<quint32> scratch(std::size_t(stride) * std::size_t(h));
    for (const int box : boxWidths(sigma)) {
        const int r = (box - 1) / 2;
        boxPass(pixels, scratch.data(), h, w, stride, 1, r);
        boxPass(scratch.data(), pixels, w, h, 1, stride, r);
    }
}

} // namespace cinderly
