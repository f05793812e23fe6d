/*
 * Checks how app icons are downloaded, decoded and given a glow, and how QR codes are drawn. The
 * download tests run a cache against a development service owned by the same fixture, and count
 * the requests that service received to tell a fresh download from a remembered icon. The decode
 * and glow tests call static functions on bytes and pictures built in memory, so they need no
 * service. Some of the JPEG rows alter the bytes of a valid file to reach or cross a limit.
 */
#include "TesselPromo/AppIconCache.h"
#include "TesselPromo/QRCode.h"

#include "Platform/ImageHeader.h"

#include "DevServices/Tessel/AppsArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "PromoTestSupport.h"
#include "TestSupport/JpegFrame.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qbuffer.h>
#include <QtGui/qcolor.h>
#include <QtGui/qimagereader.h>
#include <QtGui/qimagewriter.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using tessel::AppIcon;
using tessel::AppIconCache;

QByteArray encoded(const QImage &image, const char *format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

QByteArray png(const QImage &image)
{
    return encoded(image, "png");
}

QImage picture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 100, 40));
    return image;
}

class AppIconCacheTest : public ::testing::Test
{
protected:
    // resolved() replaces everything after the last slash of its base, so the API root must end in
    // a slash for the icon path to be added beneath it.
    QUrl iconURL(const QString &id) const { return service.apiRootURL().resolved(QUrl(u"apps/"_s + id + u"/icon"_s)); }
    qsizetype fetches() const { return qsizetype(service.received("GET", u"apps/{}/icon"_s).size()); }

    devservices::TesselDevService service;
    AppIconCache cache;
};

TEST_F(AppIconCacheTest, CardsAskingTogetherShareOneDownload)
{
    QImage big(1024, 512, QImage::Format_RGB32);
    big.fill(QColor(200, 100, 40));
    service.area<devservices::AppsArea>().setIcon(u"sample-app"_s, png(big));
    const QUrl url = iconURL(u"sample-app"_s);

    std::optional<AppIcon> first;
    std::optional<AppIcon> second;
    int ended = 0;
    // Both tasks are started before either is waited for. The pointer is captured by value because
    // each task needs its own target after the loop has moved on.
    for (auto *target : {&first, &second}) {
        platform::launchDetached([&, target]() -> platform::Task<void> {
            *target = co_await cache.icon(url);
            ++ended;
        });
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended == 2; }, 10000));
    EXPECT_EQ(fetches(), 1);
    ASSERT_TRUE(first && second);
    // 1024 by 512 is reduced by four to 256 by 128, and the glow fits the same 2 to 1 shape into
    // 48 by 24.
    EXPECT_EQ(first->image.size(), QSize(256, 128));
    EXPECT_EQ(first->image, second->image);
    ASSERT_TRUE(first->glow);
    EXPECT_EQ(first->glow->size(), QSize(48, 24));
    EXPECT_TRUE(cache.icons().contains(url));

    // Loaded once for the life of the cache.
    EXPECT_TRUE(promotest::runTask(cache.icon(url)));
    EXPECT_EQ(fetches(), 1);
}

TEST_F(AppIconCacheTest, FailuresAreNotRemembered)
{
    const QUrl url = iconURL(u"sample-app"_s);
    // The failure applies to one request. The second call therefore reaches the service's own
    // icon, which makes two fetches and shows that the 404 was not kept.
    service.failNext("GET", u"apps/{}/icon"_s, {.status = 404});
    EXPECT_FALSE(promotest::runTask(cache.icon(url)));
    EXPECT_FALSE(cache.icons().contains(url));
    EXPECT_TRUE(promotest::runTask(cache.icon(url)));
    EXPECT_EQ(fetches(), 2);
}

TEST_F(AppIconCacheTest, OnlyNetworkImagesWithinTheLimitsAreRead)
{
    testsupport::TemporaryFolder folder;
    const QString local = folder.write(u"icon.png"_s, devservices::AppsArea::defaultIcon());
    // The same bytes decode when passed in directly, so the refusal below comes from the file URL
    // and not from the picture.
    ASSERT_TRUE(AppIconCache::decode(devservices::AppsArea::defaultIcon()));
    EXPECT_FALSE(promotest::runTask(cache.icon(QUrl::fromLocalFile(local))));

    service.area<devservices::AppsArea>().setIcon(u"sample-app"_s, QByteArray(AppIconCache::maximumDownloadBytes + 1, 'x'));
    EXPECT_FALSE(promotest::runTask(cache.icon(iconURL(u"sample-app"_s))));
    service.area<devservices::AppsArea>().setIcon(u"cinderly"_s, "not an image");
    EXPECT_FALSE(promotest::runTask(cache.icon(iconURL(u"cinderly"_s))));
}

// The JPEG with its last scan written again `times` more times: each pass goes over every block
// of the picture once more.
QByteArray withLastScanRepeated(const QByteArray &jpeg, int times)
{
    // FF DA opens a scan. The last one is taken to run up to the two-byte end marker, so the file
    // must have nothing after that marker. In a file of 1000 bytes with its last scan at 900, the
    // scan is 98 bytes, and repeating it 3 times gives 998 + 294 + 2 = 1294 bytes.
    const qsizetype last = jpeg.lastIndexOf("\xFF\xDA");
    const QByteArray scan = jpeg.sliced(last, jpeg.size() - 2 - last);
    return jpeg.first(jpeg.size() - 2) + scan.repeated(times) + jpeg.last(2);
}

// What the service sends is decoded only as PNG or JPEG, and only when its header promises a
// picture whose decode stays small: a progressive JPEG's coefficients are held whole whatever size
// it is scaled to.
TEST(AppIconDecode, OnlyPNGAndJPEGOfBoundedSizeAreDecoded)
{
    const QImage square = picture({512, 512});
    const QByteArray progressive = encoded(square, "jpeg", true);
    // An empty icon means the bytes must be refused. The rows that claim a size keep the scan data
    // of a 512 by 512 picture, so it is the header that decides. The expected 256 by 32 fits a
    // largest side of 4096, with both sides divided by 16. The passing row with repeated scans
    // stays 20 below the limit to leave room for the scans the file already has. The extra
    // segments go in at offset 2, right behind the start marker.
    const struct
    {
        const char *name;
        QByteArray bytes;
        std::optional<QSize> icon;
    } rows[] = {
        {"PNG", png(picture({1024, 512})), QSize(256, 128)},
        {"JPEG", encoded(square, "jpeg"), QSize(256, 256)},
        {"progressive JPEG", progressive, QSize(256, 256)},
        {"progressive JPEG claiming the largest side", testsupport::jpegClaimingSize(progressive, {AppIconCache::largestSide, 512}), QSize(256, 32)},
        {"progressive JPEG claiming 16000 pixels a side", testsupport::jpegClaimingSize(progressive, {16000, 16000}), std::nullopt},
        {"JPEG one pixel taller than the largest side", testsupport::jpegClaimingSize(encoded(square, "jpeg"), {512, AppIconCache::largestSide + 1}),
         std::nullopt},
        {"progressive JPEG in more scans than a photo may have", withLastScanRepeated(progressive, platform::largestScanCount), std::nullopt},
        {"progressive JPEG in as many scans as a photo may have", withLastScanRepeated(progressive, platform::largestScanCount - 20), QSize(256, 256)},
        {"JPEG of more segments than a photo may have", encoded(square, "jpeg").insert(2, QByteArray::fromHex("ffe20002").repeated(platform::largestSegmentCount)),
         std::nullopt},
        {"SVG", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" fill="red"/></svg>)",
         std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<AppIcon> icon = AppIconCache::decode(row.bytes);
        ASSERT_EQ(icon.has_value(), row.icon.has_value());
        if (icon) {
            EXPECT_EQ(icon->image.size(), *row.icon);
        }
    }
}

// The reader's allocation limit holds for the whole process: an icon's decode leaves the one the
// program set at its start for every photo decoded after it.
TEST(AppIconDecode, LeavesTheProcessWideAllocationLimitAlone)
{
    const int before = QImageReader::allocationLimit();
    // The limit is counted in megabytes and shared by the process, so the old value is put back at
    // the end for the tests that follow.
    QImageReader::setAllocationLimit(200);
    ASSERT_TRUE(AppIconCache::decode(png(picture({64, 64}))));
    EXPECT_EQ(QImageReader::allocationLimit(), 200);
    QImageReader::setAllocationLimit(before);
}

// One decode makes both: the glow is drawn from the icon itself, not from a second, smaller decode.
TEST(AppIconDecode, DecodesOnceForTheIconAndItsGlow)
{
    // Neighbouring pixels can differ sharply, since each channel wraps at 256: red is 252 at x =
    // 36 and 3 at x = 37. On a flat picture a glow from a separate decode would look the same, and
    // the comparison would prove nothing.
    QImage detail(640, 400, QImage::Format_RGB32);
    for (int y = 0; y < detail.height(); ++y) {
        for (int x = 0; x < detail.width(); ++x)
            detail.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, ((x ^ y) * 5) % 256));
    }
    for (const QByteArray &bytes : {encoded(detail, "jpeg"), png(detail)}) {
        const std::optional<AppIcon> icon = AppIconCache::decode(bytes);
        ASSERT_TRUE(icon && icon->glow);
        EXPECT_EQ(icon->image.size(), QSize(256, 160));
        EXPECT_TRUE(*icon->glow == AppIconCache::glow(icon->image.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation)))
            << "the glow comes from a decode of its own";
    }
}

TEST(AppIconGlow, BlursWithExtendedEdgesAndRaisesSaturation)
{
    QImage flat(48, 48, QImage::Format_RGB32);
    flat.fill(QColor(200, 100, 40));
    const QImage glow = AppIconCache::glow(flat);
    // Extended edges: a flat picture stays flat to its borders, only more saturated.
    const QColor corner = glow.pixelColor(0, 0);
    // If the blur read black or nothing beyond the border, the corner would come out darker or
    // less opaque than the centre.
    EXPECT_EQ(corner, glow.pixelColor(24, 24));
    EXPECT_EQ(corner.alpha(), 255);
    // The fill has a saturation of (200 - 40) / 200 = 0.8, which the glow must exceed.
    EXPECT_GT(corner.hsvSaturationF(), QColor(200, 100, 40).hsvSaturationF());

    QImage dot(48, 48, QImage::Format_RGB32);
    dot.fill(Qt::black);
    dot.setPixelColor(24, 24, Qt::white);
    const QImage spread = AppIconCache::glow(dot);
    // The white pixel loses light to its neighbours, and some of it must arrive six pixels away.
    EXPECT_LT(spread.pixelColor(24, 24).red(), 255);
    EXPECT_GT(spread.pixelColor(30, 24).red(), 0);
}

TEST(QRCodeImage, ModulesAreSquaresOfTheScale)
{
    EXPECT_FALSE(tessel::QRCode::image(u"https://example.com"_s, 0));
    EXPECT_FALSE(tessel::QRCode::image(u"https://example.com"_s, -3));

    const auto image = tessel::QRCode::image(u"https://apps.apple.com/app/id123?from=com.halvo.Cinderly"_s, 16);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), image->height());
    ASSERT_EQ(image->width() % 16, 0);
    const int modules = image->width() / 16;
    // A QR code has 17 + 4 * version modules a side, so 21 for version 1. The image has no margin:
    // the finder pattern is expected to start at column and row 0.
    EXPECT_EQ((modules - 17) % 4, 0); // a QR version's side
    const auto dark = [&](int column, int row) { return qGray(image->pixel(column * 16 + 7, row * 16 + 7)) < 128; };
    // The finder pattern of the top left corner: a dark ring, a light ring, a dark centre.
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(dark(i, 0) && dark(0, i) && dark(i, 6) && dark(6, i));
    }
    EXPECT_FALSE(dark(1, 1));
    EXPECT_TRUE(dark(3, 3));
    // Every pixel of a module has the module's colour.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(image->pixel(3 * 16 + x, 3 * 16 + y), image->pixel(3 * 16, 3 * 16));

    // 8000 characters are more than the largest QR code can hold, so there is no image even at a
    // valid scale.
    EXPECT_FALSE(tessel::QRCode::image(QString(8000, u'x'), 1));
}

} // namespace
