/*
 * Checks which bytes preparePhoto accepts, which sentence the user reads when it refuses, and what
 * a prepared photo carries. The pictures are made in memory, and refusal turns each outcome into
 * one string to compare. The decoder program's path is shared state, so the test that changes it
 * puts it back.
 */
#include "Cinderly/SmokeService/SmokeService.h"

#include "Platform/ImageDecode/DecoderProgram.h"
#include "TestSupport/RunTask.h"

#include <QtCore/qbuffer.h>
#include <QtGui/qimage.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray pictureOf(int width, int height, const char *format = "PNG")
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Runs the preparation to its end. A ServiceError becomes its sentence and success a marker no
// error uses; any other exception passes through and fails the test.
QString refusal(const QByteArray &bytes)
{
    try {
        testsupport::runTask(cinderly::SmokeService::preparePhoto(bytes));
    } catch (const cinderly::ServiceError &error) {
        return error.errorDescription();
    }
    return u"(prepared)"_s;
}

TEST(PhotoPreparation, RefusalsAreSentencesForTheUser)
{
    struct Row { const char *name; QByteArray bytes; QString sentence; };
    // The limit applies to the longer side: 319 by 200 is refused, while 200 by 320 passes.
    const Row rows[] = {
        {"319 pixels across", pictureOf(319, 200), u"That photo is too small. Choose one at least 320 pixels across."_s},
        {"no image", QByteArray("not a picture"), u"Cinderly can't read that photo. Choose another."_s},
        {"320 pixels across", pictureOf(200, 320), u"(prepared)"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(refusal(row.bytes), row.sentence);
    }
}

// The preparer's sentence for how a decode ended is what the user reads: a photo cut short is
// damaged, and a missing reader is no fault of the photo's.
TEST(PhotoPreparation, RefusalsSayWhatFailed)
{
    const QByteArray jpeg = pictureOf(640, 480, "JPEG");
    // The first half keeps the JPEG's header, so the bytes are recognised as a photo whose data
    // ends early.
    EXPECT_EQ(refusal(jpeg.first(jpeg.size() / 2)), u"That photo is damaged. Choose another."_s);
    platform::useDecoderProgram(u"/nonexistent/libexec/cinderly/cinderly-decoder"_s);
    const QString missing = refusal(jpeg);
    // Restored before the checks, because the last one needs a working decoder for the same bytes.
    platform::useDecoderProgram(QStringLiteral(CINDERLY_BUILT_DECODER));
    EXPECT_EQ(missing, u"Cinderly's picture reader is missing. Reinstall Cinderly."_s);
    EXPECT_EQ(refusal(jpeg), u"(prepared)"_s);
}

TEST(PhotoPreparation, EachPreparationIsAPhotoOfItsOwn)
{
    const QByteArray bytes = pictureOf(640, 480);
    const cinderly::PreparedImage first = testsupport::runTask(cinderly::SmokeService::preparePhoto(bytes));
    const cinderly::PreparedImage second = testsupport::runTask(cinderly::SmokeService::preparePhoto(bytes));
    // The ID belongs to the preparation, not the content: the same bytes give equal images under
    // different IDs.
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(first.display, second.display);
    EXPECT_EQ(first.thumbnail, second.thumbnail);
    EXPECT_EQ(first.width, 640);
    EXPECT_EQ(first.height, 480);
    EXPECT_FALSE(first.captureTime);
}

} // namespace
