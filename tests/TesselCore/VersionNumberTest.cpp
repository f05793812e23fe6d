/*
 * Checks how version texts are split into three numbers and how two versions are compared. Parsing
 * is strict, while comparison yields true, false or nullopt when a version cannot be read.
 */
#include "TesselCore/VersionNumber.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using tessel::VersionNumber;

TEST(VersionNumber, parse)
{
    using Parts = VersionNumber::Parts;
    // Missing parts become 0. The limit is on digits, not on value: 1234567890 would fit a 32-bit
    // int but is refused for its tenth digit.
    const struct {
        const char *name;
        QString text;
        std::optional<Parts> parts;
    } cases[] = {
        {"empty", u""_s, std::nullopt},
        {"major only", u"1"_s, Parts{1, 0, 0}},
        {"four parts", u"1.2.3.4"_s, std::nullopt},
        {"leading zeros", u"01.002.0003"_s, Parts{1, 2, 3}},
        {"letter suffix", u"1.2b"_s, std::nullopt},
        {"v prefix", u"v1.2"_s, std::nullopt},
        {"leading blank", u" 1.2"_s, std::nullopt},
        {"empty middle", u"1..2"_s, std::nullopt},
        {"empty first", u".1"_s, std::nullopt},
        {"empty last", u"1."_s, std::nullopt},
        {"nine digits", u"999999999.1"_s, Parts{999999999, 1, 0}},
        {"ten digits", u"1234567890"_s, std::nullopt},
        {"arabic-indic digit", u"\u0661.2"_s, std::nullopt},
        {"sign", u"+1.2"_s, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VersionNumber::parse(c.text), c.parts) << c.name;
}

TEST(VersionNumber, compare)
{
    const std::optional<QString> none;
    EXPECT_EQ(VersionNumber::isNewer(u"1.0", u"1.0.0"_s), false);
    EXPECT_EQ(VersionNumber::isOlder(u"1.0", u"1.0.0"_s), false);
    EXPECT_EQ(VersionNumber::isNewer(u"2.0", none), true);
    // Blank text counts as no version at all, so 2.0 is newer; unreadable text such as "beta"
    // gives nullopt instead.
    EXPECT_EQ(VersionNumber::isNewer(u"2.0", u" \n"_s), true);
    EXPECT_EQ(VersionNumber::isNewer(u"2.0", u"beta"_s), std::nullopt);
    EXPECT_EQ(VersionNumber::isOlder(u"1.0", none), false);
    EXPECT_EQ(VersionNumber::isOlder(u"1.0", u" 1.1\n"_s), true);
    // Blanks are trimmed from the second version only. Here the first has one, so the answer is
    // nullopt even though there is nothing to compare with.
    EXPECT_EQ(VersionNumber::isNewer(u"2.0 ", u""_s), std::nullopt);
    // Parts compare as numbers; as text, "10.0" would sort before "9.9".
    EXPECT_EQ(VersionNumber::isNewer(u"10.0", u"9.9"_s), true);
    EXPECT_EQ(VersionNumber::isNewer(u"1.10", u"1.9"_s), true);
    EXPECT_EQ(VersionNumber::isOlder(u"1.9", u"1.10"_s), true);
}
