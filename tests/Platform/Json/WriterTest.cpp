/*
 * Checks the bytes that a Writer collects in its buffer for strings, doubles and nested
 * containers. Strings go through a helper that starts a new Writer for each text, so that no
 * earlier value can influence the result, and are compared in both forms. Doubles and containers
 * are tested in the Cinderly form alone, and doubles are also decoded again.
 */
#include "Platform/Json/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using platform::json::EncodeError;
using platform::json::Form;
using platform::json::Writer;

namespace {

std::string written(const QString &text, Form form)
{
    Writer writer(form);
    writer.writeString(QStringView(text));
    return writer.buffer();
}

struct EscapeCase
{
    const char *name;
    QString text;
    std::string cinderly;
    std::string tessel;
};

TEST(JsonWriter, escapesStringsPerRfc8259InBothForms)
{
    // The two forms differ in the slash row alone: x/y stays bare for Cinderly and becomes x\/y
    // for Tessel. A surrogate without its partner becomes U+FFFD, the bytes ef bf bd, and the text
    // after it survives. Literals such as "\xc2\xb0" "F" are split because the hex escape would
    // otherwise take the F as one more digit.
    const EscapeCase cases[] = {
        {"plain", u"grill"_s, R"("grill")", R"("grill")"},
        {"quote and backslash", u"a\"b\\c"_s, R"("a\"b\\c")", R"("a\"b\\c")"},
        {"short escapes", u"\b\f\n\r\t"_s, R"("\b\f\n\r\t")", R"("\b\f\n\r\t")"},
        {"other control characters", QString(QChar(0x01)) + QChar(0x1f), R"("\u0001\u001f")", R"("\u0001\u001f")"},
        {"slash", u"x/y"_s, R"("x/y")", R"("x\/y")"},
        {"delete stays bare", QString(QChar(0x7f)), "\"\x7f\"", "\"\x7f\""},
        {"two-byte character", u"°F"_s, "\"\xc2\xb0" "F\"", "\"\xc2\xb0" "F\""},
        {"three-byte character", u"→"_s, "\"\xe2\x86\x92\"", "\"\xe2\x86\x92\""},
        {"surrogate pair", u"🔥"_s, "\"\xf0\x9f\x94\xa5\"", "\"\xf0\x9f\x94\xa5\""},
        {"lone high surrogate", QString(QChar(0xd83d)) + u'a', "\"\xef\xbf\xbd" "a\"", "\"\xef\xbf\xbd" "a\""},
        {"lone low surrogate", QString(QChar(0xdd25)), "\"\xef\xbf\xbd\"", "\"\xef\xbf\xbd\""},
    };
    for (const EscapeCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(written(c.text, Form::Cinderly), c.cinderly);
        EXPECT_EQ(written(c.text, Form::Tessel), c.tessel);
    }
}

TEST(JsonWriter, writesTheShortestTextThatReadsBackAsTheSameDouble)
{
    const std::pair<double, std::string> cases[] = {
        {5.0, "5"}, {0.1, "0.1"}, {-2.5, "-2.5"}, {1.0 / 3.0, "0.3333333333333333"},
        {1e21, "1e+21"}, {5e-324, "5e-324"}, {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    };
    for (const auto &[value, text] : cases) {
        Writer writer(Form::Cinderly);
        writer.writeDouble(value);
        EXPECT_EQ(writer.buffer(), text);
        // The comparison is exact, so a text that is one digit too short fails here even if it
        // looks close.
        EXPECT_EQ(platform::json::decode<double>(QByteArrayView(writer.buffer().data(), qsizetype(writer.buffer().size()))), value);
    }
}

TEST(JsonWriter, refusesNumbersThatAreNotFinite)
{
    for (const double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
        Writer writer(Form::Cinderly);
        EXPECT_THROW(writer.writeDouble(value), EncodeError);
        // A caller that catches the error finds no half-written number in the buffer.
        EXPECT_TRUE(writer.buffer().empty());
    }
}

TEST(JsonWriter, placesCommasBetweenMembersAndElementsAtEveryDepth)
{
    Writer writer(Form::Cinderly);
    writer.beginObject();
    writer.writeKey(std::string_view("a"));
    writer.beginArray();
    writer.writeInt64(1);
    // Empty containers between other elements show that a comma depends on the place in the
    // parent, not on what the neighbour holds.
    writer.beginObject();
    writer.endObject();
    writer.beginArray();
    writer.endArray();
    writer.writeNull();
    writer.endArray();
    // This key follows a closed array, so the writer must be back in the state of the outer object
    // to put the comma.
    writer.writeKey(u"b"_s);
    writer.writeBool(false);
    writer.endObject();
    EXPECT_EQ(writer.buffer(), R"({"a":[1,{},[],null],"b":false})");
}

} // namespace
