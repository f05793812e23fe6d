/*
 * Checks that logSafeText keeps ordinary text and turns line breaks, control characters and
 * backslashes into visible escapes, so a message cannot start a second log line.
 */
#include "TesselCore/LogSafeText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using tessel::logSafeText;

TEST(LogSafeText, WritesEveryLineBreakAndControlCharacterAsAnEscape)
{
    struct Row
    {
        const char *name;
        QString text;
        QString logged;
    };
    const Row rows[] = {
        {"plain text of any script", u"TS-42 Grillé 燻製 🔥"_s, u"TS-42 Grillé 燻製 🔥"_s},
        {"a forged line", u"TS-1\n[TesselClient.cpp:1] answer → fine"_s, u"TS-1\\n[TesselClient.cpp:1] answer → fine"_s},
        {"CR LF and tab", u"a\r\nb\tc"_s, u"a\\r\\nb\\tc"_s},
        {"NUL, escape and DEL", QString::fromUtf16(u"a\0b\x1b[2Jc\x7f", 9), u"a\\u0000b\\u001B[2Jc\\u007F"_s},
        {"next line (C1)", u"a\u0085b"_s, u"a\\u0085b"_s},
        {"line and paragraph separators", u"a\u2028b\u2029c"_s, u"a\\u2028b\\u2029c"_s},
        {"a backslash, so an escape cannot be forged", u"a\\nb"_s, u"a\\\\nb"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(logSafeText(row.text), row.logged);
    }
}
