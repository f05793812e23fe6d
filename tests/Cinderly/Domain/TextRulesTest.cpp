/*
 * Checks that text is counted and cut by the characters a reader sees rather than by code units,
 * and which kinds of white space trimming and removal take away.
 */
#include "Cinderly/Domain/TextRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

TEST(TextRules, charactersAreWhatAReaderSeesAsOne)
{
    const QString flags = u"🇩🇪🇫🇷"_s;
    EXPECT_EQ(characterCount(flags), 2);
    EXPECT_EQ(firstCharacters(flags, 1), u"🇩🇪"_s);
    EXPECT_EQ(firstCharacters(u"e\u0301te\u0301"_s, 2), u"e\u0301t"_s);
    EXPECT_EQ(firstCharacters(u"👩‍👩‍👧 family"_s, 1), u"👩‍👩‍👧"_s);
    EXPECT_EQ(firstCharacters(u"short"_s, 50), u"short"_s);
    EXPECT_EQ(firstCharacters(u"abc"_s, 0), QString());
    EXPECT_EQ(characterCount(u"\r\n"_s), 1);
}

TEST(TextRules, spacesAndTabsTrimWhiteSpaceRemoves)
{
    // A line break stops the trimming: the space and tab after it go, but the break itself stays.
    EXPECT_EQ(trimmingSpacesAndTabs(u" \t\u00a0\u3000Brisket\n \t"_s), u"Brisket\n"_s);
    EXPECT_EQ(trimmingSpacesAndTabs(u"\nBrisket"_s), u"\nBrisket"_s);
    EXPECT_EQ(removingWhiteSpace(u" a\tb\nc\r\nd\u2029e\u0085f\u00a0g "_s), u"abcdefg"_s);
    EXPECT_EQ(removingWhiteSpace(u"a\u200bb"_s), u"a\u200bb"_s) << "a zero-width space is not white space";
}

} // namespace

} // namespace cinderly
