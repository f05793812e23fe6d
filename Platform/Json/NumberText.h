#pragma once

// Numbers as the JSON text writes them, for what the parser's values cannot tell: whether a
// number is exactly an integer, and where an integer goes past what 64 bits hold.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::json::detail {

// Finds the numbers of a valid JSON text in order, skipping the digits inside strings.
class NumberScanner
{
public:
    explicit NumberScanner(std::string_view text) : m_text(text) {}

    // The next number's text, or nothing past the last one.
    std::optional<std::string_view> next();

private:
    std::string_view m_text;
    std::size_t m_position = 0;
};

// The number's text at `at`, up to its last character.
std::string_view numberAt(std::string_view text, std::size_t at);

// The exact value of a number's text as an integer, if it is one.
struct IntegerText
{
    bool isIntegral = false;
    bool negative = false;
    // Set when the magnitude does not fit 64 bits (magnitude is then meaningless).
    bool tooLarge = false;
    std::uint64_t magnitude = 0;
};
IntegerText readIntegerText(std::string_view number);

// A text whose numbers a parser that refuses some of them can read: ".0" behind every integer that
// no 64-bit integer holds, so that it reads as a double, and "0" in place of every number past the
// range of a double, whose places among the text's numbers (counted from 0) are listed.
struct ReadableNumbers
{
    std::string text;
    std::vector<std::size_t> outOfRange;
};

// Nothing when the text has no such number. `padding` bytes of room stay behind the returned text.
std::optional<ReadableNumbers> makeNumbersReadable(std::string_view text, std::size_t padding);

} // namespace platform::json::detail
