#include "TesselPromo/AppIconCache.h"

#include "Platform/ImageDecode/ImageDecoder.h"
#include "Platform/Tasks/Fetch.h"
#include "Platform/Tasks/WorkerJob.h"

#include <QtCore/qloggingcategory.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace std::chrono_literals;

namespace tessel {

namespace {

Q_LOGGING_CATEGORY(lcAppIcons, "tessel.promo.appicons")

// An icon that is not decoded says how in the log, the user sees none: a missing decoder or one
// ended past its limits is no fault of the icon's. Nothing while the program quits.
void logUndecoded(const platform::ImageDecoder &decoder)
{
    if (decoder.outcome() != platform::DecodeOutcome::cancelled)
        qCWarning(lcAppIcons).noquote() << "an app icon was not decoded:" << platform::describe(decoder.outcome());
}

// The icon at most `side` pixels on its longer side, upright, through the one decode of pictures
// from outside.
std::optional<QImage> thumbnail(const QByteArray &bytes, int side)
{
    platform::ImageDecoder decoder(bytes, QSize(AppIconCache::largestSide, AppIconCache::largestSide));
    if (!decoder.header()) {
        logUndecoded(decoder);
        return std::nullopt;
    }
    // The side is that of the picture as shown, after its orientation.
    QSize size = decoder.uprightSize();
    if (std::max(size.width(), size.height()) > side)
        size.scale(side, side, Qt::KeepAspectRatio);
    size = size.expandedTo(QSize(1, 1));
    QImage image = decoder.read(decoder.turnsQuarter() ? size.transposed() : size);
    if (image.isNull()) {
        logUndecoded(decoder);
        return std::nullopt;
    }
    return image;
}

// One pass of a Gaussian blur along a row or a column, extending the edge pixels outward.
void blurLine(const float *in, float *out, int count, int stride, const std::vector<float> &kernel)
{
    const int radius = int(kernel.size() / 2);
    for (int i = 0; i < count; ++i) {
        float sum[4] = {0, 0, 0, 0};
        for (int k = -radius; k <= radius; ++k) {
            const int j = std::clamp(i + k, 0, count - 1);
            const float weight = kernel[std::size_t(k + radius)];
            for (int c = 0; c < 4; ++c)
                sum[c] += weight * in[j * stride + c];
        }
        for (int c = 0; c < 4; ++c)
            out[i * stride + c] = sum[c];
    }
}

} // namespace

AppIconCache &AppIconCache::shared()
{
    static AppIconCache *cache = new AppIconCache;
    return *cache;
}

platform::Task<std::optional<AppIcon>> AppIconCache::icon(QUrl url)
{
    if (const auto found = m_icons.constFind(url); found != m_icons.constEnd())
        co_return *found;
    auto awaiter = m_reads[url].joinOrStart(this, [url] { return download(url); });
    const std::optional<AppIcon> result = co_await std::move(awaiter);
    if (const auto read = m_reads.find(url); read != m_reads.end() && !read->isRunning())
        m_reads.erase(read);
    if (result)
        m_icons.insert(url, *result);
    co_return result;
}

platform::Task<std::optional<AppIcon>> AppIconCache::download(QUrl url)
{
    // Only the network: an address of the service that names a local file is never read.
    platform::FetchRequest request{.url = url, .maxBytes = maximumDownloadBytes, .idle = 15s, .total = 60s};
    // Assigned inside the try block, not declared there: GCC 12 destroys such a local twice.
    std::optional<platform::FetchResponse> response;
    try {
        response = co_await platform::fetch(std::move(request));
    } catch (const platform::FetchError &) {
        co_return std::nullopt;
    }
    if (response->status < 200 || response->status > 299)
        co_return std::nullopt;
    QByteArray bytes = std::move(response->body);
    // A named job, moved in: GCC 12 destroys a lambda made inside a co_await expression twice.
    auto job = [bytes = std::move(bytes)] { return decode(bytes); };
    // Quitting waits for no icon still queued, and for a running one only as long as the header
    // check allows.
    co_return co_await platform::runOnWorker(std::move(job), platform::resultPool());
}

std::optional<AppIcon> AppIconCache::decode(const QByteArray &bytes)
{
    const std::optional<QImage> image = thumbnail(bytes, imageSide);
    if (!image)
        return std::nullopt;
    // The glow's picture is scaled from the icon: a second decode would cost as much again.
    QImage small = *image;
    if (std::max(small.width(), small.height()) > glowSide)
        small = small.scaled(glowSide, glowSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return AppIcon{*image, glow(small)};
}

QImage AppIconCache::glow(const QImage &icon)
{
    const QImage source = icon.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const int width = source.width();
    const int height = source.height();
    if (width == 0 || height == 0)
        return {};

    constexpr double sigma = 6.0;
    const int radius = int(std::ceil(3 * sigma));
    std::vector<float> kernel(std::size_t(2 * radius + 1));
    float total = 0;
    for (int k = -radius; k <= radius; ++k)
        total += kernel[std::size_t(k + radius)] = float(std::exp(-(k * k) / (2 * sigma * sigma)));
    for (float &weight : kernel)
        weight /= total;

    std::vector<float> pixels(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const uchar *row = source.constScanLine(y);
        for (int x = 0; x < width * 4; ++x)
            pixels[std::size_t(y) * width * 4 + x] = row[x] / 255.0f;
    }
    std::vector<float> line(std::size_t(std::max(width, height)) * 4);
    for (int y = 0; y < height; ++y) {
        float *row = pixels.data() + std::size_t(y) * width * 4;
        blurLine(row, line.data(), width, 4, kernel);
        std::copy_n(line.data(), std::size_t(width) * 4, row);
    }
    std::vector<float> column(std::size_t(height) * 4);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            std::copy_n(pixels.data() + (std::size_t(y) * width + x) * 4, 4, column.data() + std::size_t(y) * 4);
        blurLine(column.data(), line.data(), height, 4, kernel);
        for (int y = 0; y < height; ++y)
            std::copy_n(line.data() + std::size_t(y) * 4, 4, pixels.data() + (std::size_t(y) * width + x) * 4);
    }

    constexpr float saturation = 1.35f;
    QImage result(width, height, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < height; ++y) {
        uchar *row = result.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const float *p = pixels.data() + (std::size_t(y) * width + x) * 4;
            const float alpha = std::clamp(p[3], 0.0f, 1.0f);
            const float gray = 0.2125f * p[0] + 0.7154f * p[1] + 0.0721f * p[2];
            for (int c = 0; c < 3; ++c)
                row[x * 4 + c] = uchar(std::lround(std::clamp(gray + saturation * (p[c] - gray), 0.0f, alpha) * 255));
            row[x * 4 + 3] = uchar(std::lround(alpha * 255));
        }
    }
    return result;
}

} // namespace tessel
