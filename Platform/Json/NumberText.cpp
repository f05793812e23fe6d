#include "Platform/Json/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace platform::json::detail {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isNumberCharacter(char c)
{
    return isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// An integer, by its form, that neither int64 nor uint64 holds.
bool isLongInteger(std::string_view number)
{
    const bool negative = number.starts_with('-');
    const std::string_view digits = number.substr(negative ? 1 : 0);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit))
        return false;
    const char *const end = number.data() + number.size();
    if (negative) {
        std::int64_t value = 0;
        return std::from_chars(number.data(), end, value).ec == std::errc::result_out_of_range;
    }
    std::uint64_t value = 0;
    return std::from_chars(digits.data(), end, value).ec == std::errc::result_out_of_range;
}

} // namespace

std::optional<std::string_view> NumberScanner::next()
{
    while (m_position < m_text.size()) {
        const char c = m_text[m_position];
        if (c == '"') {
            // Past the string: its closing quote is the first one behind an even number of
            // backslashes. Strings are most of a text, and memchr crosses them fastest.
            const std::size_t start = m_position + 1;
            std::size_t at = start;
            while (true) {
                const void *quote = std::memchr(m_text.data() + at, '"', m_text.size() - at);
                if (!quote) {
                    at = m_text.size();
                    break;
                }
                at = std::size_t(static_cast<const char *>(quote) - m_text.data());
                std::size_t escapes = 0;
                while (at - escapes > start && m_text[at - escapes - 1] == '\\')
                    ++escapes;
                ++at;
                if (escapes % 2 == 0)
                    break;
            }
            m_position = at;
        } else if (c == '-' || isDigit(c)) {
            const std::string_view number = numberAt(m_text, m_position);
            m_position += number.size();
            return number;
        } else {
            ++m_position;
        }
    }
    return std::nullopt;
}

std::string_view numberAt(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && isNumberCharacter(text[end]))
        ++end;
    return text.substr(at, end - at);
}

IntegerText readIntegerText(std::string_view number)
{
    IntegerText result;
    std::size_t at = 0;
    const auto digitsFrom = [&](std::size_t from) {
        while (at < number.size() && isDigit(number[at]))
            ++at;
        return number.substr(from, at - from);
    };
    result.negative = number.starts_with('-');
    at = result.negative ? 1 : 0;
    const std::string_view whole = digitsFrom(at);
    std::string_view fraction;
    if (at < number.size() && number[at] == '.')
        fraction = digitsFrom(++at);
    // Saturated far beyond any digit count a text can hold, so that the sums below stay exact.
    constexpr std::int64_t exponentLimit = 1'000'000'000'000;
    std::int64_t exponent = 0;
    if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
        ++at;
        const bool negativeExponent = at < number.size() && number[at] == '-';
        if (at < number.size() && (number[at] == '-' || number[at] == '+'))
            ++at;
        for (const char c : digitsFrom(at))
            exponent = std::min(exponent * 10 + (c - '0'), exponentLimit);
        if (negativeExponent)
            exponent = -exponent;
    }

    // The digits of whole and fraction as one run, each worth 10^(count - 1 - index + scale).
    const std::int64_t count = std::int64_t(whole.size() + fraction.size());
    const auto digit = [&](std::int64_t index) {
        return index < std::int64_t(whole.size()) ? whole[std::size_t(index)] : fraction[std::size_t(index) - whole.size()];
    };
    const std::int64_t scale = exponent - std::int64_t(fraction.size());
    std::int64_t first = 0;
    while (first < count && digit(first) == '0')
        ++first;
    if (first == count) {
        result.isIntegral = true;
        return result;
    }
    std::int64_t last = count - 1;
    while (digit(last) == '0')
        --last;
    result.isIntegral = count - 1 - last + scale >= 0;
    if (!result.isIntegral)
        return result;

    // Integral: the digits from the first that is not zero, then zeros up to the units.
    const std::int64_t length = count - first + scale;
    if (length > 20) {
        result.tooLarge = true;
        return result;
    }
    for (std::int64_t index = first; index < first + length; ++index) {
        const unsigned value = index < count ? unsigned(digit(index) - '0') : 0;
        if (__builtin_mul_overflow(result.magnitude, 10u, &result.magnitude)
            || __builtin_add_overflow(result.magnitude, value, &result.magnitude)) {
            result.tooLarge = true;
            return result;
        }
    }
    return result;
}

std::optional<std::string> widenLongIntegers(std::string_view text, std::size_t padding)
{
    std::string widened;
    std::size_t copied = 0;
    bool found = false;
    NumberScanner scanner(text);
    while (const std::optional<std::string_view> number = scanner.next()) {
        if (!isLongInteger(*number))
            continue;
        if (!found)
            widened.reserve(text.size() + 64 + padding);
        found = true;
        const std::size_t end = std::size_t(number->data() - text.data()) + number->size();
        widened.append(text.substr(copied, end - copied)).append(".0");
        copied = end;
    }
    if (!found)
        return std::nullopt;
    widened.append(text.substr(copied));
    widened.reserve(widened.size() + padding);
    return widened;
}

} // namespace platform::json::detail
