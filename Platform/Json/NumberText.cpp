/*
 * Judges and rewrites numbers by their characters, so no precision is lost to a double. The
 * scanner hands out views into the text, and makeNumbersReadable tests each one and copies the
 * text only once it meets a number that must change. Apart from that pass, readIntegerText works
 * out the exact integer a number stands for, fraction and exponent included.
 */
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
    // The sign picks the type: 18446744073709551615 still fits uint64, while -9223372036854775809
    // is already past int64. A point or exponent makes the answer false, however large the value.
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

// A number as JSON writes it: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
bool isWellFormed(std::string_view number)
{
    std::size_t at = number.starts_with('-') ? 1 : 0;
    const auto digits = [&] {
        const std::size_t from = at;
        while (at < number.size() && isDigit(number[at]))
            ++at;
        return at - from;
    };
    const std::size_t whole = digits();
    // at - whole is the first digit, so "0" passes and "01" does not.
    if (whole == 0 || (whole > 1 && number[at - whole] == '0'))
        return false;
    if (at < number.size() && number[at] == '.') {
        ++at;
        if (digits() == 0)
            return false;
    }
    if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
        ++at;
        if (at < number.size() && (number[at] == '+' || number[at] == '-'))
            ++at;
        if (digits() == 0)
            return false;
    }
    // Characters left over, as in "1-2", make the number malformed; numberAt gathers such runs
    // without checking them.
    return at == number.size();
}

// A well-formed number whose magnitude no double reaches; a malformed one is left for the parser
// to refuse.
bool overflowsDouble(std::string_view number)
{
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc::result_out_of_range || end != number.data() + number.size() || !isWellFormed(number))
        return false;
    // Out of range either way: past the largest double, or below the smallest. The power of ten
    // of the first digit that is not zero tells which.
    std::size_t at = number.starts_with('-') ? 1 : 0;
    // Ends as the power of ten of the first nonzero digit: 2 for "123", 0 for "1.5", -3 for
    // "0.001". Digits before the point raise it once a nonzero one is seen; zeros behind the point
    // lower it until then.
    std::int64_t power = -1;
    bool seenPoint = false;
    for (; at < number.size() && number[at] != 'e' && number[at] != 'E'; ++at) {
        if (number[at] == '.') {
            seenPoint = true;
        } else if (number[at] != '0' || power >= 0) {
            if (seenPoint)
                break;
            ++power;
        } else if (seenPoint) {
            --power;
        }
    }
    std::int64_t exponent = 0;
    const std::size_t mark = number.find_first_of("eE");
    if (mark != std::string_view::npos) {
        // Reading behind the mark is in bounds, because isWellFormed has required a digit after
        // the "e".
        const bool negative = number[mark + 1] == '-';
        for (std::size_t digit = mark + 1; digit < number.size(); ++digit) {
            if (isDigit(number[digit]))
                exponent = std::min<std::int64_t>(exponent * 10 + (number[digit] - '0'), 1'000'000'000'000);
        }
        if (negative)
            exponent = -exponent;
    }
    // The number is already known to be out of range, so the sign is enough: 1e400 gives 400 and
    // overflows, 1e-400 gives -400 and is left alone.
    return power + exponent > 0;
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
                // An unterminated string uses up the rest of the text, which ends the scan.
                if (!quote) {
                    at = m_text.size();
                    break;
                }
                at = std::size_t(static_cast<const char *>(quote) - m_text.data());
                std::size_t escapes = 0;
                // Counting stops at the string's start. One backslash before a quote escapes it;
                // two are an escaped backslash, and the quote closes the string.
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
            // Steps over punctuation, blanks and the letters of true, false and null; the "e" in
            // these starts no number.
            ++m_position;
        }
    }
    return std::nullopt;
}

std::string_view numberAt(std::string_view text, std::size_t at)
{
    // Takes the longest run of number characters. The result points into `text`, which
    // makeNumbersReadable relies on to compute offsets.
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
    // The sign is kept apart and the magnitude is measured against unsigned 64 bits, so
    // -9223372036854775809 is not tooLarge here.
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
    // For "12.50e1" the run is 1250 and scale is 1 - 2 = -1. The last nonzero digit, 5, is then
    // worth 10^0, so the number is integral with length 4 - 1 = 3, giving 125. For "1.5" the 5 is
    // worth 10^-1, so it is not.
    const std::int64_t scale = exponent - std::int64_t(fraction.size());
    std::int64_t first = 0;
    while (first < count && digit(first) == '0')
        ++first;
    // No nonzero digit means zero whatever the exponent. Returning here also guarantees that the
    // backward search for the last nonzero digit stops.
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
    // The largest uint64 has 20 digits, so a longer number cannot fit. This also bounds the loop
    // below for input such as 1e1000000; 20-digit numbers are left to its overflow checks.
    if (length > 20) {
        result.tooLarge = true;
        return result;
    }
    for (std::int64_t index = first; index < first + length; ++index) {
        // Past the written digits come the zeros of the exponent: "3e2" is read as 3, 0, 0.
        const unsigned value = index < count ? unsigned(digit(index) - '0') : 0;
        if (__builtin_mul_overflow(result.magnitude, 10u, &result.magnitude)
            || __builtin_add_overflow(result.magnitude, value, &result.magnitude)) {
            result.tooLarge = true;
            return result;
        }
    }
    return result;
}

std::optional<ReadableNumbers> makeNumbersReadable(std::string_view text, std::size_t padding)
{
    ReadableNumbers readable;
    std::size_t copied = 0;
    // Counts every number, changed or not, so it still advances when the loop continues early.
    std::size_t ordinal = 0;
    bool found = false;
    NumberScanner scanner(text);
    for (; const std::optional<std::string_view> number = scanner.next(); ++ordinal) {
        const bool tooLarge = overflowsDouble(*number);
        if (!tooLarge && !isLongInteger(*number))
            continue;
        if (!found)
            readable.text.reserve(text.size() + 64 + padding);
        found = true;
        const std::size_t start = std::size_t(number->data() - text.data());
        // Tested first because an integer of 400 digits meets both conditions, and ".0" would not
        // bring it into a double's range.
        if (tooLarge) {
            // The sign is dropped with the digits: "[1,-1e999]" becomes "[1,0]" with ordinal 1
            // listed.
            readable.text.append(text.substr(copied, start - copied)).append("0");
            readable.outOfRange.push_back(ordinal);
        } else {
            readable.text.append(text.substr(copied, start + number->size() - copied)).append(".0");
        }
        copied = start + number->size();
    }
    if (!found)
        return std::nullopt;
    readable.text.append(text.substr(copied));
    // Each ".0" adds two characters, so many of them can use up the first reserve; the padding is
    // secured again once the length is final.
    readable.text.reserve(readable.text.size() + padding);
    return readable;
}

} // namespace platform::json::detail
