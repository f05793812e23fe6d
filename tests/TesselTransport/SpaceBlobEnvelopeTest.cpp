/*
 * Round-trips envelopes through encoder and decoder, pins the byte layout, then damages one valid
 * encoding in many ways and expects each result to be refused. The layout is a fixed domain text
 * followed by seven fields, each opening with a tag byte and eight big-endian bytes that hold a
 * number or a length.
 */
#include "TesselTransport/SpaceBlobEnvelope.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using tessel::SpaceBlobEnvelope;

namespace {

SpaceBlobEnvelope sampleEnvelope()
{
    // The explicit 10 is needed because the ciphertext starts with a zero byte, which would end a
    // plain C string.
    return {7, u"space-1"_s, 3, 41, u"device-a"_s, QByteArray(64, '\x5a'), QByteArray("\x00\x01\xff sealed", 10)};
}

} // namespace

TEST(SpaceBlobEnvelope, roundTripsAndHasTheDocumentedLayout)
{
    const struct {
        const char *name;
        SpaceBlobEnvelope envelope;
        // The fixed part is 9 + 38 bytes for the domain and 9 for each of the seven fields, 47 +
        // 63 = 110. Texts and byte strings add their own bytes.
        qsizetype size;
    } cases[] = {
        {"all empty", {0, {}, 0, 0, {}, {}, {}}, 110},
        {"largest numbers", {UINT64_MAX, {}, UINT64_MAX, UINT64_MAX, {}, {}, {}}, 110},
        {"an accented letter counts its UTF-8 bytes", {1, u"\u00e9"_s, 0, 0, {}, {}, {}}, 112},
        {"a leading byte-order mark is kept", {1, u"\ufeffid"_s, 0, 0, {}, {}, {}}, 115},
        {"sample", sampleEnvelope(), 110 + 7 + 8 + 64 + 10},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = c.envelope.encoded();
        EXPECT_EQ(bytes.size(), c.size) << c.name;
        EXPECT_EQ(SpaceBlobEnvelope::fromEncoded(bytes), c.envelope) << c.name;
    }

    const QByteArray bytes = sampleEnvelope().encoded();
    EXPECT_EQ(bytes.first(9), QByteArray("\x01\x00\x00\x00\x00\x00\x00\x00\x26", 9));
    EXPECT_EQ(bytes.sliced(9, 38), "Talvenor shared Space blob envelope v1");
    EXPECT_EQ(bytes.sliced(47, 9), QByteArray("\x03\x00\x00\x00\x00\x00\x00\x00\x07", 9));
    EXPECT_EQ(bytes.sliced(56, 9), QByteArray("\x01\x00\x00\x00\x00\x00\x00\x00\x07", 9));
    const QByteArray accented = SpaceBlobEnvelope{1, u"\u00e9"_s, 0, 0, {}, {}, {}}.encoded();
    EXPECT_EQ(accented.sliced(56, 11), QByteArray("\x01\x00\x00\x00\x00\x00\x00\x00\x02\xc3\xa9", 11));
}

TEST(SpaceBlobEnvelope, refusesAnythingButExactlyOneEnvelope)
{
    const QByteArray valid = sampleEnvelope().encoded();
    // The encoding ends with 10 bytes of ciphertext, and the 8 bytes before them are their length.
    const qsizetype ciphertextLengthAt = valid.size() - 10 - 8;
    // Domain 47, a number 9, a text 9 + 7, two numbers of 9, then the 9 bytes that open the author
    // text: offset 99.
    const qsizetype authorTextAt = 47 + 9 + 9 + 7 + 9 + 9 + 9;

    // Overwrites in place, so the total size stays the same and cannot be the cause of a refusal.
    auto replaced = [&](qsizetype at, QByteArray bytes) { return QByteArray(valid).replace(at, bytes.size(), bytes); };

    // The length rows claim 11 bytes where 10 are left, a value that turns negative in a signed
    // type, and one that would wrap when added to an offset.
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"one byte more", valid + '\0'},
        {"last byte missing", valid.chopped(1)},
        {"only the domain", valid.first(47)},
        {"domain with another last character", replaced(46, "2")},
        {"domain in other letter case", replaced(9, "t")},
        {"number where text belongs", replaced(56, "\x03")},
        {"unknown tag", replaced(0, "\x04")},
        {"length beyond the end", replaced(ciphertextLengthAt, QByteArray("\x00\x00\x00\x00\x00\x00\x00\x0b", 8))},
        {"length with its top bit set", replaced(ciphertextLengthAt, QByteArray("\x80\x00\x00\x00\x00\x00\x00\x0a", 8))},
        {"largest length", replaced(ciphertextLengthAt, QByteArray(8, '\xff'))},
        {"invalid UTF-8 in a text", replaced(authorTextAt, "\xc3(")},
        {"encoded surrogate in a text", replaced(authorTextAt, "\xed\xa0\x80")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SpaceBlobEnvelope::fromEncoded(c.bytes), std::nullopt) << c.name;
}

TEST(SpaceBlobEnvelope, readsASliceFromItsFirstByte)
{
    const QByteArray envelope = sampleEnvelope().encoded();
    // More bytes follow the slice, so the decoder has to stop at the end of the view and not of
    // the buffer.
    const QByteArray framed = "prefix" + envelope + "suffix";
    EXPECT_EQ(SpaceBlobEnvelope::fromEncoded(QByteArrayView(framed).sliced(6, envelope.size())), sampleEnvelope());
}
