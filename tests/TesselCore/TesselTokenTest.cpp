/*
 * Pins down the base64url coding, random tokens, token validation and SHA-256 fingerprints of
 * TesselToken. The decoding and validation tests are tables whose rows carry a name, printed on
 * failure. The tests share no state, so each can run alone.
 */
#include "TesselCore/TesselToken.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using tessel::TesselToken;

TEST(TesselToken, base64UrlRoundTripsAndUsesTheUrlAlphabet)
{
    EXPECT_EQ(TesselToken::encodeBase64URL({}), QString());
    // The explicit length keeps the zero byte, where a plain C string would end after three bytes.
    const QByteArray bytes("\xfb\xff\xfe\x00\x01", 5);
    const QString text = TesselToken::encodeBase64URL(bytes);
    // fb ff fe splits into the six-bit values 62, 63, 63, 62, giving "-__-"; the remaining 00 01
    // gives "AAE" with no padding.
    EXPECT_EQ(text, u"-__-AAE"_s);
    EXPECT_EQ(TesselToken::decodeBase64URL(text), bytes);
}

TEST(TesselToken, decodeIsStrict)
{
    // Refused rows mostly break one rule each: "AA AA" is cut to "AA A", so its length is valid
    // and only the blank can be the cause.
    const struct {
        const char *name;
        QString text;
        // Empty text must decode to empty bytes, which differs from nullopt for refused text.
        std::optional<QByteArray> bytes;
    } cases[] = {
        {"empty", u""_s, QByteArray()},
        {"two characters, one byte", u"_w"_s, QByteArray("\xff")},
        {"standard alphabet", u"+/8="_s, QByteArray("\xfb\xff")},
        {"padded already", u"AAE="_s, QByteArray("\x00\x01", 2)},
        {"remainder of one", u"AAAAA"_s, std::nullopt},
        {"only padding after one character", u"A==="_s, std::nullopt},
        {"too much padding", u"AAAA=="_s, std::nullopt},
        {"padding inside", u"AA==AAAA"_s, std::nullopt},
        {"blank inside", u"AA AA"_s.left(4), std::nullopt},
        {"line break inside", u"AA\nA"_s, std::nullopt},
        {"non-ascii", u"AA\u00e9A"_s, std::nullopt},
        {"other punctuation", u"AA*A"_s, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TesselToken::decodeBase64URL(c.text), c.bytes) << c.name;
}

TEST(TesselToken, randomTokensAreWellFormedAndDistinct)
{
    const QString first = TesselToken::random();
    // 32 bytes are 256 bits; at six bits a character that takes 43 characters unpadded.
    EXPECT_EQ(first.size(), 43);
    EXPECT_TRUE(TesselToken::isWellFormed(first));
    EXPECT_NE(first, TesselToken::random());
    EXPECT_EQ(TesselToken::randomBytes(17).size(), 17);
}

TEST(TesselToken, wellFormedTokens)
{
    // Already at the minimum length, so a row that appends a bad character fails for that
    // character and not for its size.
    const QString a32(32, u'a');
    const struct {
        const char *name;
        QString text;
        bool ok;
    } cases[] = {
        {"31 characters", QString(31, u'a'), false},
        {"32 characters", a32, true},
        {"128 characters", QString(128, u'Z'), true},
        {"129 characters", QString(129, u'Z'), false},
        {"hyphen and underscore", a32 + u"-_09"_s, true},
        {"equals", a32 + u'=', false},
        {"plus", a32 + u'+', false},
        {"slash", a32 + u'/', false},
        {"blank", a32 + u' ', false},
        {"accented letter", QString(31, u'a') + u'\u00e9', false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TesselToken::isWellFormed(c.text), c.ok) << c.name;
}

TEST(TesselToken, sha256Fingerprints)
{
    EXPECT_EQ(TesselToken::sha256Hex(QString()), u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"_s);
    EXPECT_EQ(TesselToken::sha256Hex(u"abc"_s), u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"_s);
    EXPECT_EQ(TesselToken::sha256Hex(QByteArray("abc")), TesselToken::sha256Hex(u"abc"_s));
    // The same digest as the hex above: ba 78 16 becomes "ungW".
    EXPECT_EQ(TesselToken::sha256Base64URL(u"abc"_s), u"ungWv48Bz-pBQUDeXa4iI7ADYaOWF3qctBD_YfIAFa0"_s);
}
