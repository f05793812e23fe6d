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
        std::optional<Texts> elements;
    };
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
    const std::string deep = std::string(2000, '[') + std::string(2000, ']');
    EXPECT_EQ(platform::json::arrayElementTexts(deep), std::nullopt) << "deeper than the parser goes";
}

} // namespace
