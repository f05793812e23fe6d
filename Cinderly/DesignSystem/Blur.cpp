#include "Cinderly/DesignSystem/Blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

// A pixel's four channels spread into 16-bit lanes, so that one 64-bit addition adds all four:
// a box up to 257 pixels wide sums to at most 255 × 257, which a lane holds.
constexpr int widestPackedBox = 257;

inline std::uint64_t spread(quint32 pixel)
{
    const std::uint64_t p = pixel;
    return (p & 0xFF) | (p & 0xFF00) << 8 | (p & 0xFF0000) << 16 | (p & 0xFF000000) << 24;
}

// The rounded mean of every possible sum, looked up instead of divided for each channel.
std::vector<quint8> meanTable(int width)
{
    std::vector<quint8> mean(std::size_t(255 * width + 1));
    for (std::size_t sum = 0; sum < mean.size(); ++sum)
        mean[sum] = quint8((int(sum) + width / 2) / width);
    return mean;
}

inline quint32 meanPixel(std::uint64_t sums, const quint8 *mean)
{
    return quint32(mean[sums & 0xFFFF]) | quint32(mean[(sums >> 16) & 0xFFFF]) << 8
           | quint32(mean[(sums >> 32) & 0xFFFF]) << 16 | quint32(mean[sums >> 48]) << 24;
}

// The columns of each row that may hold anything but transparency, [first, last]; first > last
// for a row that holds none. A glow or a shadow fills a small share of its layer: the mean of
// transparent pixels is transparent, so the passes work only where something is.
struct Extent
{
    int first = 0;
    int last = -1;

    bool empty() const { return first > last; }
};

std::vector<Extent> rowExtents(const quint32 *pixels, int w, int h, int stride)
{
    std::vector<Extent> extents(static_cast<std::size_t>(h), Extent{});
    for (int y = 0; y < h; ++y) {
        const quint32 *row = pixels + std::ptrdiff_t(y) * stride;
        int first = 0;
        while (first < w && row[first] == 0)
            ++first;
        int last = w - 1;
        while (last >= first && row[last] == 0)
            --last;
        extents[std::size_t(y)] = {first, last};
    }
    return extents;
}

// A box of half-width r along every row: each channel of a pixel becomes the rounded mean of the
// 2r + 1 pixels around it, the row's end pixels standing in for those beyond it. The extents
// grow by r.
void boxRows(const quint32 *source, quint32 *target, int w, int h, int stride, int r, const quint8 *mean,
             std::vector<Extent> &extents)
{
    for (int y = 0; y < h; ++y) {
        const quint32 *in = source + std::ptrdiff_t(y) * stride;
        quint32 *out = target + std::ptrdiff_t(y) * stride;
        Extent &extent = extents[std::size_t(y)];
        if (extent.empty()) {
            std::fill_n(out, w, 0);
            continue;
        }
        const int from = std::max(extent.first - r, 0);
        const int to = std::min(extent.last + r, w - 1);
        const auto at = [&](int i) { return spread(in[std::clamp(i, 0, w - 1)]); };
        std::uint64_t sums = 0;
        for (int i = from - r; i <= from + r; ++i)
            sums += at(i);
        std::fill_n(out, from, 0);
        for (int i = from; i <= to; ++i) {
            out[i] = meanPixel(sums, mean);
            // Added before the subtraction: a lane may carry into the next, and the subtraction
            // takes it back.
            sums += at(i + r + 1);
            sums -= at(i - r);
        }
        std::fill(out + to + 1, out + w, 0);
        extent = {from, to};
    }
}

// The same box down every column, the columns run side by side so that memory is read row by
// row: each row adds to the running sums only where it holds something.
void boxColumns(const quint32 *source, quint32 *target, int w, int h, int stride, int r, const quint8 *mean,
                std::vector<Extent> &extents, std::vector<std::uint64_t> &sums)
{
    sums.assign(std::size_t(w), 0);
    const std::vector<Extent> before = extents;
    const auto clamped = [&](int i) { return std::clamp(i, 0, h - 1); };
    const auto add = [&](int i, bool adding) {
        const int row = clamped(i);
        const Extent extent = before[std::size_t(row)];
        const quint32 *in = source + std::ptrdiff_t(row) * stride;
        for (int x = extent.first; x <= extent.last; ++x) {
            if (adding)
                sums[std::size_t(x)] += spread(in[x]);
            else
                sums[std::size_t(x)] -= spread(in[x]);
        }
    };
    for (int i = -r; i <= r; ++i)
        add(i, true);
    for (int y = 0; y < h; ++y) {
        quint32 *out = target + std::ptrdiff_t(y) * stride;
        Extent reach{w, -1};
        for (int i = y - r; i <= y + r; ++i) {
            const Extent extent = before[std::size_t(clamped(i))];
            if (!extent.empty())
                reach = {std::min(reach.first, extent.first), std::max(reach.last, extent.last)};
        }
        if (reach.empty()) {
            std::fill_n(out, w, 0);
        } else {
            std::fill_n(out, reach.first, 0);
            for (int x = reach.first; x <= reach.last; ++x)
                out[x] = meanPixel(sums[std::size_t(x)], mean);
            std::fill(out + reach.last + 1, out + w, 0);
        }
        extents[std::size_t(y)] = reach;
        add(y + r + 1, true);
        add(y - r, false);
    }
}

// Boxes too wide for the packed lanes: each channel summed on its own.
void wideBox(const quint32 *source, quint32 *target, int lines, int count, int lineStep, int step, int r,
             const quint8 *mean)
{
    std::vector<int> sums(std::size_t(lines) * 4, 0);
    const auto add = [&](int i, int sign) {
        const quint32 *in = source + std::ptrdiff_t(std::clamp(i, 0, count - 1)) * step;
        int *sum = sums.data();
        for (int line = 0; line < lines; ++line, sum += 4) {
            const quint32 pixel = in[std::ptrdiff_t(line) * lineStep];
            sum[0] += sign * int(pixel & 0xFF);
            sum[1] += sign * int((pixel >> 8) & 0xFF);
            sum[2] += sign * int((pixel >> 16) & 0xFF);
            sum[3] += sign * int(pixel >> 24);
        }
    };
    for (int i = -r; i <= r; ++i)
        add(i, 1);
    for (int i = 0; i < count; ++i) {
        quint32 *out = target + std::ptrdiff_t(i) * step;
        const int *sum = sums.data();
        for (int line = 0; line < lines; ++line, sum += 4) {
            out[std::ptrdiff_t(line) * lineStep] = quint32(mean[std::size_t(sum[0])]) | quint32(mean[std::size_t(sum[1])]) << 8
                                                   | quint32(mean[std::size_t(sum[2])]) << 16
                                                   | quint32(mean[std::size_t(sum[3])]) << 24;
        }
        add(i + r + 1, 1);
        add(i - r, -1);
    }
}

// Four channels in 16-bit lanes back to a pixel, each lane's sum of weights 16 divided out with
// rounding.
inline quint32 packSixteenths(std::uint64_t sums)
{
    const std::uint64_t p = ((sums + 0x0008000800080008ULL) >> 4) & 0x00FF00FF00FF00FFULL;
    return quint32((p & 0xFF) | (p >> 8 & 0xFF00) | (p >> 16 & 0xFF0000) | (p >> 24 & 0xFF000000));
}

} // namespace

void scaleUpTwice(const QImage &half, QImage &target)
{
    const int w = half.width();
    const int h = half.height();
    if (half.isNull() || half.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    if (target.size() != QSize(2 * w, 2 * h) || target.format() != QImage::Format_ARGB32_Premultiplied)
        target = QImage(2 * w, 2 * h, QImage::Format_ARGB32_Premultiplied);
    // A new pixel's centre lies a quarter of an old pixel from the nearest old centre, so each
    // way it takes three parts of the nearest and one of the next: 9, 3, 3 and 1 sixteenths.
    // A soft layer is mostly empty: only the columns near something in either row are mixed.
    const auto *pixels = reinterpret_cast<const quint32 *>(half.constBits());
    const int stride = int(half.bytesPerLine() / 4);
    const std::vector<Extent> extents = rowExtents(pixels, w, h, stride);
    std::vector<std::uint64_t> mixed(std::size_t(w) + 2);
    for (int y = 0; y < 2 * h; ++y) {
        const int nearRow = y / 2;
        const int nextRow = std::clamp(y % 2 == 0 ? nearRow - 1 : nearRow + 1, 0, h - 1);
        const Extent a = extents[std::size_t(nearRow)];
        const Extent b = extents[std::size_t(nextRow)];
        auto *out = reinterpret_cast<quint32 *>(target.scanLine(y));
        if (a.empty() && b.empty()) {
            std::fill_n(out, 2 * w, 0);
            continue;
        }
        const int from = a.empty() ? b.first : b.empty() ? a.first : std::min(a.first, b.first);
        const int to = a.empty() ? b.last : b.empty() ? a.last : std::max(a.last, b.last);
        const quint32 *near = pixels + std::ptrdiff_t(nearRow) * stride;
        const quint32 *next = pixels + std::ptrdiff_t(nextRow) * stride;
        // Down first, into lanes of at most 4 × 255; the columns either side of the mixed ones
        // are empty, or the edge column repeated.
        const int left = std::max(from - 1, 0);
        const int right = std::min(to + 1, w - 1);
        for (int x = left; x <= right; ++x)
            mixed[std::size_t(x) + 1] = 3 * spread(near[x]) + spread(next[x]);
        mixed[std::size_t(left)] = left == 0 ? mixed[1] : 0;
        mixed[std::size_t(right) + 2] = right == w - 1 ? mixed[std::size_t(w)] : 0;
        std::fill_n(out, 2 * left, 0);
        for (int x = left; x <= right; ++x) {
            const std::uint64_t centre = 3 * mixed[std::size_t(x) + 1];
            out[2 * x] = packSixteenths(centre + mixed[std::size_t(x)]);
            out[2 * x + 1] = packSixteenths(centre + mixed[std::size_t(x) + 2]);
        }
        std::fill(out + 2 * right + 2, out + 2 * w, 0);
    }
}

void blurImage(QImage &image, qreal sigma)
{
    if (sigma < 0.2 || image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A box one pixel wide leaves the image as it is; a small deviation may make nothing else.
    const std::array<int, 3> boxes = boxWidths(sigma);
    if (std::all_of(boxes.cbegin(), boxes.cend(), [](int box) { return box <= 1; }))
        return;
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
    thread_local std::vector<std::uint64_t> columnSums;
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
    std::vector<Extent> extents;
    for (const int box : boxes) {
        const int r = (box - 1) / 2;
        if (r <= 0)
            continue;
        const std::vector<quint8> mean = meanTable(2 * r + 1);
        if (2 * r + 1 <= widestPackedBox) {
            if (extents.empty())
                extents = rowExtents(pixels, w, h, stride);
            boxRows(pixels, scratch, w, h, stride, r, mean.data(), extents);
            boxColumns(scratch, pixels, w, h, stride, r, mean.data(), extents, columnSums);
        } else {
            extents.clear();
            wideBox(pixels, scratch, h, w, stride, 1, r, mean.data());
            wideBox(scratch, pixels, w, h, 1, stride, r, mean.data());
        }
    }
}

} // namespace cinderly
