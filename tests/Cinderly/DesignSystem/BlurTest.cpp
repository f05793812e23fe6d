// The blur of shadows and glows: three box passes each way, each channel the rounded mean of the
// pixels around it, the edge pixels standing in for those beyond the image.

#include "Cinderly/DesignSystem/Blur.h"

#include <QtCore/qrandom.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace cinderly {
namespace {

// The box widths the blur takes for a deviation, worked out the long way.
std::vector<int> referenceBoxes(qreal sigma)
{
    const qreal ideal = std::sqrt(4 * sigma * sigma + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const qreal m = std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4 * lower - 4));
    std::vector<int> boxes;
    for (int i = 0; i < 3; ++i)
        boxes.push_back(i < m ? lower : lower + 2);
    return boxes;
}

// One channel at a time, one pixel at a time.
QImage referenceBlur(QImage image, qreal sigma)
{
    const int w = image.width();
    const int h = image.height();
    const auto box = [&](bool across, int r) {
        QImage out = image;
        const int width = 2 * r + 1;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int sums[4] = {};
                for (int d = -r; d <= r; ++d) {
                    const QRgb p = across ? image.pixel(std::clamp(x + d, 0, w - 1), y) : image.pixel(x, std::clamp(y + d, 0, h - 1));
                    sums[0] += qBlue(p);
                    sums[1] += qGreen(p);
                    sums[2] += qRed(p);
                    sums[3] += qAlpha(p);
                }
                const auto mean = [&](int sum) { return (sum + width / 2) / width; };
                reinterpret_cast<QRgb *>(out.scanLine(y))[x] = qRgba(mean(sums[2]), mean(sums[1]), mean(sums[0]), mean(sums[3]));
            }
        }
        image = out;
    };
    for (const int width : referenceBoxes(sigma)) {
        box(true, (width - 1) / 2);
        box(false, (width - 1) / 2);
    }
    return image;
}

QImage noise(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Premultiplied: no channel above the alpha; runs of full and empty pixels as a
            // stroke leaves them, so sums reach their largest.
            const int alpha = (x / 7 + y / 5) % 3 == 0 ? 255 : int(random.bounded(256));
            line[x] = qRgba(int(random.bounded(alpha + 1)), int(random.bounded(alpha + 1)), int(random.bounded(alpha + 1)), alpha);
        }
    }
    return image;
}

TEST(Blur, IsTheRoundedMeanOfThreeBoxPassesEachWay)
{
    struct Case
    {
        QSize size;
        qreal sigma;
    };
    // Small and large deviations, boxes wider than the image, single rows and columns, and a box
    // wider than 257 pixels, whose sums outgrow 16 bits a channel.
    const Case cases[] = {{{37, 23}, 0.54}, {{37, 23}, 1.29}, {{64, 40}, 2.58}, {{5, 3}, 6},  {{1, 9}, 2},
                          {{9, 1}, 2},      {{1, 1}, 3},      {{300, 4}, 140},  {{4, 300}, 140}};
    quint32 seed = 1;
    for (const Case &c : cases) {
        const QImage source = noise(c.size, seed++);
        QImage blurred = source;
        blurImage(blurred, c.sigma);
        EXPECT_EQ(blurred, referenceBlur(source, c.sigma)) << c.size.width() << "x" << c.size.height() << " sigma " << c.sigma;
    }
}

TEST(Blur, LeavesAnImageAloneBelowAFifthOfAPixel)
{
    const QImage source = noise({12, 12}, 7);
    QImage blurred = source;
    blurImage(blurred, 0.19);
    EXPECT_EQ(blurred, source);
}

} // namespace
} // namespace cinderly
