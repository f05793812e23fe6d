/*
 * Checks the password codec against fixed vectors, its ten-second key windows, its random padding
 * and its handling of malformed text. The encoded text is hexadecimal for 16 padding bytes, a
 * marker byte and the password in UTF-8, so a test that needs a repeatable text passes its own
 * padding, built by paddingOf. Encoding and decoding both take the grill's time, and a text is
 * read back with a time from the same window.
 */
#include "CinderlySetup/GrillPasswordCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

namespace Codec = cinderly::setup::GrillPasswordCodec;

// Takes the leading bytes from first and fills the rest with one value, or with each byte's own
// index when rest is negative: paddingOf({255}) gives 255, 1, 2, 3 and so on. first must not be
// longer than the padding.
Codec::Padding paddingOf(std::initializer_list<int> first, int rest = -1)
{
    Codec::Padding padding{};
    std::size_t at = 0;
    for (const int byte : first)
        padding[at++] = quint8(byte);
    for (; at < padding.size(); ++at)
        padding[at] = quint8(rest < 0 ? at : rest);
    return padding;
}

// Shows the first eight bytes of a key stream, or a word that no hex text can equal when there is
// no key.
QByteArray hexOf(const std::optional<Codec::KeyStream> &key)
{
    return key ? QByteArray(reinterpret_cast<const char *>(key->data()), 8).toHex() : QByteArray("none");
}

// Worked out by hand from the algorithm with the controllers' table, apart from this code.
struct VectorCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char *name;
    QString password;
    double grillTime;
    Codec::Padding padding;
    QString encoded;
};

class CodecVectors : public ::testing::TestWithParam<VectorCase>
{
};

TEST_P(CodecVectors, EncodesToTheKnownTextAndBack)
{
    const VectorCase &row = GetParam();
    EXPECT_EQ(Codec::encode(row.password, row.grillTime, row.padding), row.encoded);
    EXPECT_EQ(Codec::decode(row.encoded, row.grillTime), row.password);
    EXPECT_EQ(Codec::decode(row.encoded.toUpper(), row.grillTime), row.password);
}

// The length follows from the UTF-8 size: "1234" gives 2 * (17 + 4) = 42 digits, and the 11 bytes
// of the non-ASCII row give 56. That row pads with 254, the value just below the marker.
INSTANTIATE_TEST_SUITE_P(Table, CodecVectors, ::testing::Values(
    VectorCase{"digitsInWindowOne", u"1234"_s, 15.0, paddingOf({}, 0), u"810e37e021fd85ef7583bd6751b84ab32a8874166e"_s},
    VectorCase{"countingPadding", u"grill"_s, 123456.7, paddingOf({}), u"b93712fe07e6a6d77d5a59a5bd67da178e8a9821cfd5"_s},
    VectorCase{"nonASCII", u"Grillé🔥"_s, 987654321.0, paddingOf({}, 254),
               u"3e7f1e8cb00571ddda9d78ea51482ae92317d0bf4f61099da88fd2bb"_s},
    VectorCase{"emptyBeforeTheFirstWindow", u""_s, 1.0, paddingOf({}, 0), u"8f770878edba7b68eea1b2d4440a7e2426"_s}),
    [](const ::testing::TestParamInfo<VectorCase> &info) { return std::string(info.param.name); });

TEST(GrillPasswordCodec, KeyStreamChangesOnlyWithTheTenSecondWindow)
{
    EXPECT_EQ(hexOf(Codec::keyStream(0)), QByteArray("8ff8707e925bcc19"));
    EXPECT_EQ(hexOf(Codec::keyStream(15.0)), QByteArray("818f38e9fed87d6c"));
    // One window starts at 15.0 and still holds 24.9, while the times tried below 15, a negative
    // one included, share the stream of 0.
    EXPECT_EQ(hexOf(Codec::keyStream(24.9)), hexOf(Codec::keyStream(15.0)));
    for (const double early : {14.9, 5.0, 0.5, -3.0})
        EXPECT_EQ(hexOf(Codec::keyStream(early)), hexOf(Codec::keyStream(0))) << early;
    // Past 2^53 the window's low bits still choose the first entry.
    EXPECT_EQ(hexOf(Codec::keyStream(1e12)), QByteArray("488f718c6cf73819"));
}

TEST(GrillPasswordCodec, GrillTimesWithoutAWindowRefuseToEncode)
{
    // Windows are ten seconds long, so 9.3e19 would be window 9.3e18, past the signed 64-bit limit
    // of about 9.22e18, while 9.2e19 still fits.
    for (const double time : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), 1e200, 9.3e19}) {
        EXPECT_FALSE(Codec::keyStream(time)) << time;
        EXPECT_FALSE(Codec::encode(u"1234"_s, time)) << time;
        EXPECT_FALSE(Codec::decode(u"00"_s, time)) << time;
    }
    // The last window a signed 64-bit count holds.
    EXPECT_TRUE(Codec::keyStream(9.2e19));
}

TEST(GrillPasswordCodec, RoundTripsWithFreshPaddingWithinTheWindow)
{
    for (const QString &password : {u""_s, u"0000"_s, u"pässwörd 🔥"_s, QString(300, u'x')}) {
        const auto first = Codec::encode(password, 1234.5);
        const auto second = Codec::encode(password, 1234.5);
        ASSERT_TRUE(first && second);
        EXPECT_NE(*first, *second) << "equal passwords must not encode alike";
        EXPECT_EQ(first->size(), 2 * (17 + password.toUtf8().size()));
        EXPECT_EQ(*first, first->toLower());
        EXPECT_EQ(Codec::decode(*first, 1234.5), password);
        // The window around 1234.5 runs from 1225 to just below 1235, so 1226.0 falls inside it
        // and 1245.0 does not.
        EXPECT_EQ(Codec::decode(*second, 1226.0), password) << "same window";
        EXPECT_NE(Codec::decode(*first, 1245.0), password) << "next window";
    }
    EXPECT_EQ(Codec::encode(u""_s, 50)->size(), 34);
    EXPECT_EQ(Codec::encode(u"abcde"_s, 50)->size(), 44);
}

TEST(GrillPasswordCodec, TheTableIsAnArgument)
{
    const Codec::Table other{1, 2, 3, 4, 5, 6, 7, 8};
    const auto encoded = Codec::encode(u"1234"_s, 99.0, paddingOf({}), other);
    ASSERT_TRUE(encoded);
    // Time and padding are the same in both calls, so only the table can make the texts differ.
    EXPECT_NE(*encoded, *Codec::encode(u"1234"_s, 99.0, paddingOf({})));
    EXPECT_EQ(Codec::decode(*encoded, 99.0, other), u"1234"_s);
    EXPECT_NE(Codec::decode(*encoded, 99.0), u"1234"_s);
}

TEST(GrillPasswordCodec, MalformedTextDecodesToNothing)
{
    const QString good = *Codec::encode(u"1234"_s, 15.0, paddingOf({}, 0));
    // With an empty password the marker is the last byte, so two more digits become the password's
    // first byte. The last row and the final check build on this.
    const QString empty = *Codec::encode(u""_s, 15.0, paddingOf({}, 0));
    // The padding alone, without the marker that follows it.
    const QString noMarker = empty.left(32);
    // notHex and signedPair replace the first two digits and so keep the length even. The signed
    // pair would slip through a number parser that accepts a plus sign.
    const std::vector<std::pair<const char *, QString>> rows{
        {"empty", u""_s},
        {"oddLength", good.left(good.size() - 1)},
        {"notHex", u"zz"_s + good.mid(2)},
        {"signedPair", u"+f"_s + good.mid(2)},
        {"noMarker", noMarker},
        // One more cipher byte that decodes to 0x80, a continuation byte with nothing before it.
        {"notUTF8AfterTheMarker", empty + u"39"_s},
    };
    for (const auto &[name, text] : rows)
        EXPECT_FALSE(Codec::decode(text, 15.0)) << name;
    // The same place holding a cipher byte that decodes to "A".
    EXPECT_EQ(Codec::decode(empty + u"f8"_s, 15.0), u"A"_s);
}

TEST(GrillPasswordCodec, PaddingWithTheMarkerIsRefusedAndRandomPaddingNeverHoldsIt)
{
    // A 255 inside the padding could not be told from the marker that closes it.
    EXPECT_FALSE(Codec::encode(u"1234"_s, 15.0, paddingOf({255})));
    // 200 rounds draw 3200 bytes. Evenly spread bytes would hold about 12 markers, so a missing
    // exclusion would almost surely show.
    for (int round = 0; round < 200; ++round) {
        const Codec::Padding padding = Codec::randomPadding();
        EXPECT_EQ(std::count(padding.begin(), padding.end(), quint8(255)), 0);
    }
}

} // namespace
