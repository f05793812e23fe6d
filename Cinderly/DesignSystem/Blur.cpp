#include "Cinderly/DesignSystem/Blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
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

// A box of half-width r run along every line of `count` pixels: each channel of a pixel becomes
// the rounded mean of the 2r + 1 pixels around it, the line's end pixels standing in for those
// beyond it. A line's pixels lie `step` apart and lines `lineStep` apart; `lines` lines are run
// side by side, so that a pass down the columns reads the image row by row.
void boxPass(const quint32 *source, quint32 *target, int lines, int count, int lineStep, int step, int r)
{
    if (r <= 0) {
        // A copy, in the order the memory lies.
        if (step == 1) {
            for (int line = 0; line < lines; ++line)
                std::copy_n(source + line * lineStep, count, target + line * lineStep);
        } else {
            for (int i = 0; i < count; ++i)
                std::copy_n(source + i * step, lines, target + i * step);
        }
        return;
    }
    const int width = 2 * r + 1;
    // The rounded mean of every possible sum, looked up instead of divided for each channel.
    std::vector<quint8> mean(std::size_t(255 * width + 1));
    for (std::size_t sum = 0; sum < mean.size(); ++sum)
        mean[sum] = quint8((int(sum) + width / 2) / width);
    std::vector<int> sums(std::size_t(lines) * 4, 0);
    const auto add = [&](int i, int sign) {
        const quint32 *in = source + std::clamp(i, 0, count - 1) * step;
        int *sum = sums.data();
        for (int line = 0; line < lines; ++line, sum += 4) {
            const quint32 pixel = in[line * lineStep];
            sum[0] += sign * int(pixel & 0xFF);
            sum[1] += sign * int((pixel >> 8) & 0xFF);
            sum[2] += sign * int((pixel >> 16) & 0xFF);
            sum[3] += sign * int(pixel >> 24);
        }
    };
    for (int i = -r; i <= r; ++i)
        add(i, 1);
    for (int i = 0; i < count; ++i) {
        quint32 *out = target + i * step;
        const int *sum = sums.data();
        for (int line = 0; line < lines; ++line, sum += 4) {
            out[line * lineStep] = quint32(mean[std::size_t(sum[0])]) | quint32(mean[std::size_t(sum[1])]) << 8
                                   | quint32(mean[std::size_t(sum[2])]) << 16 | quint32(mean[std::size_t(sum[3])]) << 24;
        }
        add(i + r + 1, 1);
        add(i - r, -1);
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
    // Every pass writes each pixel, so the scratch image needs no clearing, and one kept for the
    // next blur of a layer this size spares the allocation and its first touch.
    const std::size_t size = std::size_t(stride) * std::size_t(h);
    constexpr std::size_t keptSize = std::size_t(1) << 20;
    thread_local std::unique_ptr<quint32[]> kept;
    thread_local std::size_t keptCapacity = 0;
    std::unique_ptr<quint32[]> own;
    quint32 *scratch = nullptr;
    if (size <= keptSize) {
        if (keptCapacity < size) {
            kept.reset(new quint32[size]);
            keptCapacity = size;
        }
        scratch = kept.get();
    } else {
        own.reset(new quint32[size]);
        scratch = own.get();
    }
    for (const int box : boxWidths(sigma)) {
        const int r = (box - 1) / 2;
        boxPass(pixels, scratch, h, w, stride, 1, r);
        boxPass(scratch, pixels, w, h, 1, stride, r);
    }
}

} // namespace cinderly
