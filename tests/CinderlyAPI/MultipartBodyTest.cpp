/*
 * Pins the exact bytes that MultipartBody encodes and the form of the boundaries it makes. The
 * encoding tests pass the fixed boundary B, so the expected output can be written out in full. The
 * last test draws boundaries from makeBoundary and checks their shape and spread.
 */
#include "CinderlyAPI/Core/MultipartBody.h"

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;
using cinderly::api::MultipartBody;

namespace {

TEST(MultipartBody, PhotoBodyIsExactlyTheTwoPartsAndTheClosingLine)
{
    const MultipartBody body = MultipartBody::photoParts("ABC", "xy", u"B"_s);
    EXPECT_EQ(body.encoded(), QByteArray("--B\r\n"
                                         "Content-Disposition: form-data; name=\"display\"; filename=\"display.jpg\"\r\n"
                                         "Content-Type: image/jpeg\r\n"
                                         "\r\n"
                                         "ABC\r\n"
                                         "--B\r\n"
                                         "Content-Disposition: form-data; name=\"thumb\"; filename=\"thumb.jpg\"\r\n"
                                         "Content-Type: image/jpeg\r\n"
                                         "\r\n"
                                         "xy\r\n"
                                         "--B--\r\n"));
    EXPECT_EQ(body.contentType(), u"multipart/form-data; boundary=B"_s);
}

TEST(MultipartBody, DataIsCopiedUnchangedAndNoPartsIsTheClosingLineAlone)
{
    // The data holds the delimiter line --B itself, which must still come out unescaped between
    // the blank line and the closing line.
    const QByteArray awkward("\r\n--B\r\n\0\xff", 8);
    const MultipartBody body({{u"f"_s, u"f.bin"_s, u"application/octet-stream"_s, awkward}}, u"B"_s);
    EXPECT_TRUE(body.encoded().contains("\r\n\r\n" + awkward + "\r\n--B--\r\n"));
    EXPECT_EQ(MultipartBody({}, u"B"_s).encoded(), QByteArray("--B--\r\n"));
}

TEST(MultipartBody, BoundariesAreFortyCharactersFromTheAlphabet)
{
    std::set<QString> seen;
    std::set<QChar> characters;
    for (int draw = 0; draw < 200; ++draw) {
        const QString boundary = MultipartBody::makeBoundary();
        // Asserted first because sliced(16) below needs at least 16 characters.
        ASSERT_EQ(boundary.size(), 40);
        ASSERT_TRUE(boundary.startsWith(u"CinderlyBoundary"_s));
        // The fixed prefix takes 16 of the 40 characters, which leaves 24 drawn ones: 200 × 24 =
        // 4,800 in all.
        for (const QChar character : boundary.sliced(16)) {
            ASSERT_TRUE((character >= u'A' && character <= u'Z') || (character >= u'a' && character <= u'z')
                        || (character >= u'0' && character <= u'9'));
            characters.insert(character);
        }
        seen.insert(boundary);
    }
    // The set drops duplicates, so a single repeated boundary would leave fewer than 200.
    EXPECT_EQ(seen.size(), 200u);
    // 4,800 draws reach every one of the 62 characters, the last ones too.
    EXPECT_EQ(characters.size(), 62u);
}

} // namespace
