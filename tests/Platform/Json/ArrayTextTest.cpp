/*
 * Checks that arrays and objects are split into the raw text of their parts, with nothing decoded.
 * A table of texts is run through each function, and std::nullopt is the expected answer for
 * whatever is not exactly one well-formed array or object.
 */
#include "Platform/Json/ArrayText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Texts = std::vector<std::string_view>;

// The grammar alone decides: what the parser refuses for its values still splits, what is not one
// array does not.
TEST(JsonArrayText, splitsAnArrayIntoItsElementsAsWritten)
{
    struct Row
    {
        const char *name;
        const char *text;
        // An empty list and no list are different answers: " [ ] " gives the first, broken text
        // the second.
        std::optional<Texts> elements;
    };
    // In the second row the comma and bracket inside "a,]" split nothing, the nested object stays
    // one element, and the space after the string is dropped. White space within an element is
    // kept.
    const Row rows[] = {
        {"empty", " [ ] ", Texts{}},
        {"values of every kind", R"([1, "a,]" ,{"k":[true,null]},false,-0.5e+3])",
         Texts{"1", R"("a,]")", R"({"k":[true,null]})", "false", "-0.5e+3"}},
        {"a number past every double", R"([1e400,{"n":-1E400}])", Texts{"1e400", R"({"n":-1E400})"}},
        {"an escaped lone surrogate", R"(["\ud800", {"s":"\udc00\""}])", Texts{R"("\ud800")", R"({"s":"\udc00\""})"}},
        {"white space inside an element kept", "[{ \"a\" : 1 }]", Texts{"{ \"a\" : 1 }"}},
        {"not an array", R"({"a":1})", std::nullopt},
        {"cut short", R"([{"a":1})", std::nullopt},
        {"a trailing comma", "[1,]", std::nullopt},
        {"two values", "[1] [2]", std::nullopt},
        {"a leading zero", "[01]", std::nullopt},
        {"a bare minus", "[-]", std::nullopt},
        {"a bad escape", R"(["\x"])", std::nullopt},
        {"a short unicode escape", R"(["\u12"])", std::nullopt},
        {"a raw line break in a string", "[\"a\nb\"]", std::nullopt},
        {"a misspelt word", "[nul]", std::nullopt},
        {"a key that is no string", "[{1:2}]", std::nullopt},
        {"empty text", "", std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::json::arrayElementTexts(row.text), row.elements);
    }
    // The brackets balance, so it is the depth of 2000 alone that makes this text refused.
    const std::string deep = std::string(2000, '[') + std::string(2000, ']');
    EXPECT_EQ(platform::json::arrayElementTexts(deep), std::nullopt) << "deeper than the parser goes";
}

TEST(JsonArrayText, splitsAnObjectIntoItsMembersAsWritten)
{
    using Members = std::vector<std::pair<std::string_view, std::string_view>>;
    struct Row
    {
        const char *name;
        const char *text;
        std::optional<Members> members;
    };
    // Keys come without their quotes but with their escapes: a\"b stays four characters, backslash
    // included. Values keep their own quotes and brackets.
    const Row rows[] = {
        {"empty", " { } ", Members{}},
        {"a list beside other members", R"({"widgets" : [{"x":1e400}], "v":2})",
         Members{{"widgets", R"([{"x":1e400}])"}, {"v", "2"}}},
        {"a key with an escape, kept as written", R"({"a\"b":null})", Members{{R"(a\"b)", "null"}}},
        {"an array", "[1]", std::nullopt},
        {"cut short", R"({"widgets":[{"id":"a"})", std::nullopt},
        {"a key that is no string", "{1:2}", std::nullopt},
        {"no colon", R"({"a" 1})", std::nullopt},
        {"two values", "{} {}", std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<std::vector<platform::json::MemberText>> split = platform::json::objectMemberTexts(row.text);
        // Stops the test when only one side has members, so that neither optional is read while
        // empty. When both are empty the refusal was expected and the row is done.
        ASSERT_EQ(split.has_value(), row.members.has_value());
        if (!split)
            continue;
        // Copied into pairs of views, which a vector can compare directly with the expected
        // members.
        Members members;
        for (const platform::json::MemberText &member : *split)
            members.emplace_back(member.key, member.value);
        EXPECT_EQ(members, *row.members);
    }
}

} // namespace
