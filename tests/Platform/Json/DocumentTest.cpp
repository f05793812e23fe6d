#include "Platform/Json/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace json = platform::json;
using json::DecodeError;

namespace {

using Numbers = std::vector<std::int64_t>;

std::optional<DecodeError::Kind> failureOf(const auto &bytes)
{
    try {
        (void)json::decode<Numbers>(bytes);
        return std::nullopt;
    } catch (const DecodeError &error) {
        return error.kind();
    }
}

// The text, then what stood behind it before it was cut back: the bytes stay in the spare room.
QByteArray cutBack(const QByteArray &text, const QByteArray &behind)
{
    QByteArray bytes;
    bytes.reserve(text.size() + behind.size() + 256);
    bytes.append(text).append(behind);
    bytes.truncate(text.size());
    return bytes;
}

// A QByteArray with room behind its end is parsed where it lies; nothing behind the end may
// count, and every other form of the same text must read the same.
TEST(JsonDocument, bytesAreReadUpToTheirEndWhereverTheyLie)
{
    struct Case { const char *name; QByteArray text; QByteArray behind; std::optional<Numbers> value; };
    const Case cases[] = {
        {"complete array", "[1,2]", ",3]", Numbers{1, 2}},
        {"array closed only behind the end", "[1,2", "]", std::nullopt},
        {"number that goes on behind the end", "[12", "34]", std::nullopt},
        {"string closed only behind the end", "[\"ab", "\"]", std::nullopt},
        {"empty", "", "[1]", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray inPlace = cutBack(c.text, c.behind);
        const QByteArray exact = QByteArray::fromRawData(c.text.constData(), c.text.size());
        ASSERT_GE(inPlace.capacity() - inPlace.size(), 64);
        if (c.value) {
            EXPECT_EQ(json::decode<Numbers>(inPlace), *c.value);
            EXPECT_EQ(json::decode<Numbers>(exact), *c.value);
            EXPECT_EQ(json::decode<Numbers>(QByteArrayView(c.text)), *c.value);
        } else {
            EXPECT_EQ(failureOf(inPlace), DecodeError::Kind::Syntax);
            EXPECT_EQ(failureOf(exact), DecodeError::Kind::Syntax);
            EXPECT_EQ(failureOf(QByteArrayView(c.text)), DecodeError::Kind::Syntax);
        }
    }
}

// Empty texts that have no storage behind them at all.
TEST(JsonDocument, emptyTextWithoutStorageIsASyntaxError)
{
    EXPECT_EQ(failureOf(QByteArrayView()), DecodeError::Kind::Syntax);
    EXPECT_EQ(failureOf(QByteArray()), DecodeError::Kind::Syntax);
    EXPECT_EQ(failureOf(std::string()), DecodeError::Kind::Syntax);
}

// Over two MiB of numbers: more than a thread's parser keeps buffers for.
QByteArray largeArray(int count)
{
    QByteArray text = "[";
    for (int i = 0; i < count; ++i)
        text.append(QByteArray::number(1'000'000 + i)).append(',');
    text.back() = ']';
    return text;
}

TEST(JsonDocument, aThreadKeepsItsParserOnlyWhileItIsSmall)
{
    constexpr int count = 280'000;
    const QByteArray large = largeArray(count);
    ASSERT_GT(large.size(), 2 << 20);

    EXPECT_EQ(json::decode<Numbers>("[1]"), Numbers{1});
    const std::size_t small = json::detail::threadParserCapacity();
    EXPECT_GT(small, 0u);

    const Numbers numbers = json::decode<Numbers>(large);
    ASSERT_EQ(numbers.size(), std::size_t(count));
    EXPECT_EQ(numbers.back(), 1'000'000 + count - 1);
    EXPECT_EQ(json::detail::threadParserCapacity(), 0u);

    EXPECT_EQ(json::decode<Numbers>("[2]"), Numbers{2});
    EXPECT_EQ(json::detail::threadParserCapacity(), small);

    // A large text that fails lets the buffers go as well.
    EXPECT_EQ(failureOf(large.first(large.size() - 1)), DecodeError::Kind::Syntax);
    EXPECT_EQ(json::detail::threadParserCapacity(), 0u);

    // A document decoded while another is open has a parser of its own, which goes with it.
    EXPECT_EQ(json::decode<Numbers>("[3]"), Numbers{3});
    {
        const json::Document open("[4]");
        EXPECT_EQ(json::decode<Numbers>(large).size(), std::size_t(count));
        EXPECT_EQ(json::detail::threadParserCapacity(), small);
    }
    EXPECT_EQ(json::detail::threadParserCapacity(), small);
}

} // namespace
