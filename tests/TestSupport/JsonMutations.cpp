/*
 * Damages a JSON text with one to three random edits, each made on the result of the one before.
 * Each round picks a byte, asks valueAt() for the value around it, then changes bytes at that spot
 * or swaps the whole value. All choices come from the caller's generator, so a fixed seed repeats
 * a failing run.
 */
#include "TestSupport/JsonMutations.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace testsupport {

namespace {

const char *const replacements[] = {
    "0", "-0", "-1", "0.5", "4.0", "1e-400", "1e400", "-1e400", "1.7976931348623157e308",
    "9223372036854775807", "9223372036854775808", "-9223372036854775809", "18446744073709551616",
    "123456789012345678901234567890", "8640000000000001", "-8.7e15", "9.2e18",
    "null", "true", "[]", "{}", "\"\"", "[null]", "{\"\":0}",
    "\"\\ud800\"", "\"\\u0000\"", "\"\xff\xfe\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"",
};

bool isNumberByte(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The stretch of the scalar or bracketed value that starts at or around `at`; empty when none does.
std::pair<qsizetype, qsizetype> valueAt(const QByteArray &text, qsizetype at)
{
    const char c = text[at];
    if (isNumberByte(c)) {
        qsizetype begin = at;
        qsizetype end = at;
        // Widens both ways, so any byte of a number finds all of it: from the 2 in `[-12.5]` the
        // stretch is 1 to 6.
        while (begin > 0 && isNumberByte(text[begin - 1]))
            --begin;
        while (end < text.size() && isNumberByte(text[end]))
            ++end;
        return {begin, end};
    }
    if (c == '"') {
        const qsizetype close = text.indexOf('"', at + 1);
        // indexOf() gives -1 when no quote follows, which leaves the stretch empty.
        return close > at ? std::pair{at, close + 1} : std::pair{at, at};
    }
    if (c == '{' || c == '[') {
        const char closing = c == '{' ? '}' : ']';
        int depth = 0;
        bool inString = false;
        // Counts only brackets of the opening kind, outside strings: for `[1,[2]]` from 0 the
        // depth goes 1, 2, 1, 0 and the end is 7. An unclosed bracket falls through to the empty
        // stretch.
        for (qsizetype i = at; i < text.size(); ++i) {
            if (inString) {
                if (text[i] == '\\')
                    ++i;
                else if (text[i] == '"')
                    inString = false;
            } else if (text[i] == '"') {
                inString = true;
            } else if (text[i] == c) {
                ++depth;
            } else if (text[i] == closing && --depth == 0) {
                return {at, i + 1};
            }
        }
    }
    return {at, at};
}

} // namespace

QByteArray mutatedJson(QByteArray text, std::mt19937 &random)
{
    // A bound of 0 gives 0 rather than a division by zero.
    const auto below = [&](qsizetype bound) { return bound > 0 ? qsizetype(random() % std::size_t(bound)) : 0; };
    const int edits = 1 + int(random() % 3);
    // A cut at 0 empties the text, and then no byte is left to pick.
    for (int edit = 0; edit < edits && !text.isEmpty(); ++edit) {
        const qsizetype at = below(text.size());
        // For an empty stretch begin and end both equal `at`, so the replacements below become
        // insertions.
        const auto [begin, end] = valueAt(text, at);
        switch (random() % 8) {
        case 0:
            text[at] = char(random());
            break;
        case 1:
            // Eleven characters, so the terminating NUL is never picked.
            text[at] = "{}[]\",:-.e\\"[random() % 11];
            break;
        case 2:
            text.truncate(at);
            break;
        case 3:
            text.remove(at, 1 + below(16));
            break;
        case 4:
            text.insert(at, text.mid(below(text.size()), 1 + below(48)));
            break;
        case 5:
        case 6:
            text.replace(begin, end - begin, replacements[random() % std::size(replacements)]);
            break;
        case 7: {
            const qsizetype depth = 1 + below(1100);
            text.replace(begin, end - begin, QByteArray(depth, '[') + QByteArray(depth, ']'));
            break;
        }
        }
    }
    return text;
}

} // namespace testsupport
