/*
 * Tests reading series from their smallest parts up: single points, whole pages, the channel
 * filter and the resolution values. The last test compares two ways to decode a series, in pieces
 * and as one parsed document. Both results are turned into an Outcome, which holds either the
 * series or the details of the error, so that success and failure can be compared alike.
 */
#include "CinderlyModels/Foundation/StringValues.h"
#include "CinderlyModels/Live/ReadingSeries.h"
#include "CinderlyModels/RoundTrip.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cinderly::models;

namespace {

TEST(ReadingSeries, pointsKeepOnePositionPerChannel)
{
    // Nulls inside probes must survive, because the place in the list is what ties a value to its
    // channel. An empty list is accepted, but a missing or null one is refused.
    roundtrip::check<SeriesPoint>({
        {"null in the middle", R"({"t":1718000000000,"n":3,"grill":225.5,"probes":[70.5,null,80],"power":true})",
         R"({"grill":225.5,"n":3,"power":true,"probes":[70.5,null,80],"t":1718000000000})"},
        {"no probes", R"({"t":-5,"n":0,"probes":[]})", R"({"n":0,"probes":[],"t":-5})"},
        {"probes missing", R"({"t":1,"n":1})", nullptr, "probes"},
        {"probes null", R"({"t":1,"n":1,"probes":null})", nullptr, "probes"},
        {"probe value text", R"({"t":1,"n":1,"probes":[1,"2"]})", nullptr, "probes[1]"},
        {"time with a fraction", R"({"t":1.5,"n":1,"probes":[]})", nullptr, "t"},
        {"count missing", R"({"t":1,"probes":[]})", nullptr, "n"},
    });
    const SeriesPoint point = CinderlyJSON::decode<SeriesPoint>(R"({"t":1,"n":1,"probes":[70.5,null,80]})");
    // The null becomes an empty optional at index 1, so 80 stays at index 2.
    EXPECT_EQ(point.probes, (std::vector<std::optional<double>>{70.5, std::nullopt, 80.0}));
}

TEST(ReadingSeries, pagesNeedTheirListsAndKeepUnknownReasons)
{
    // Has no gaps key, so a row can add its own or show what happens without it.
    const QByteArray keys = R"("cookId":"k","from":1,"to":2,"resolutionMs":15000,"channels":["pit","food-1"],"points":[],"source":"hot")";
    const auto object = [](const QByteArray &members) { return ("{" + members + "}").toStdString(); };
    // A gap may lack its end, but not its reason. Unknown reasons and sources are written back as
    // "unrecognized", so their original text is lost. The bad point row cuts the shared keys just
    // before points, which also removes source, and therefore supplies both again.
    roundtrip::check<ReadingSeries>({
        {"last page without unit", object(keys + R"(,"gaps":[])").c_str(),
         R"({"channels":["pit","food-1"],"cookId":"k","from":1,"gaps":[],"points":[],"resolutionMs":15000,"source":"hot","to":2})"},
        {"open gap, unknown reason and source", object(R"("cookId":"k","from":1,"to":2,"resolutionMs":0,"unit":"C","channels":[],"points":[],"source":"cold","nextFrom":3,"gaps":[{"from":1,"reason":"maintenance"}])").c_str(),
         R"({"channels":[],"cookId":"k","from":1,"gaps":[{"from":1,"reason":"unrecognized"}],"nextFrom":3,"points":[],"resolutionMs":0,"source":"unrecognized","to":2,"unit":"C"})"},
        {"gaps missing", object(keys).c_str(), nullptr, "gaps"},
        {"gap without reason", object(keys + R"(,"gaps":[{"from":1,"to":2}])").c_str(), nullptr, "gaps[0].reason"},
        {"source missing", R"({"cookId":"k","from":1,"to":2,"resolutionMs":0,"channels":[],"points":[],"gaps":[]})", nullptr, "source"},
        {"a bad point", object(keys.left(keys.indexOf("\"points\"")) + R"("points":[{"t":1,"n":1,"probes":[]},{"t":2}],"gaps":[],"source":"hot")").c_str(),
         nullptr, "points[1].n"},
    });
    EXPECT_EQ(CinderlyJSON::decode<Gap>(R"({"from":1,"to":9,"reason":"stream-contested"})").reason, Gap::Reason::streamContested);
}

TEST(ReadingSeries, probeChannelsLeaveOutEveryPit)
{
    ReadingSeries series{};
    EXPECT_TRUE(series.probeChannels().empty());
    series.channels = {u"pit"_s, u"food-1"_s, u"food-2"_s};
    EXPECT_EQ(series.probeChannels(), (std::vector<QString>{u"food-1"_s, u"food-2"_s}));
    // The filter removes both "pit" entries, keeps the order of the rest, and compares
    // case-sensitively, so "Pit" stays.
    series.channels = {u"food-2"_s, u"pit"_s, u"food-1"_s, u"pit"_s, u"Pit"_s};
    EXPECT_EQ(series.probeChannels(), (std::vector<QString>{u"food-2"_s, u"food-1"_s, u"Pit"_s}));
}

TEST(ReadingSeries, resolutionsAreStrictQueryValues)
{
    EXPECT_EQ(fromRawValue<ReadingResolution>(u"5m"), ReadingResolution::minutes5);
    EXPECT_EQ(rawValue(ReadingResolution::seconds15), u"15s"_s);
    EXPECT_EQ(rawValue(ReadingResolution::auto_), u"auto"_s);
    // No other spelling is accepted, not even "300s", which is as long as "5m".
    for (const char16_t *text : {u"5M", u"5min", u"300s", u""})
        EXPECT_EQ(fromRawValue<ReadingResolution>(QStringView(text)), std::nullopt);
    constexpr auto cases = allCases<ReadingResolution>();
    EXPECT_EQ(cases.size(), 8u);
    EXPECT_EQ(cases.back(), ReadingResolution::minutes10);
}

// What the plain coders make of a whole series: the result, or the error's kind, key path and reason.
struct Outcome
{
    // Either the series is set, or the kind with its path and reason, never both.
    std::optional<ReadingSeries> series;
    std::optional<platform::json::DecodeError::Kind> kind;
    QString path;
    QString reason;

    // Compares the path and the wording of the reason too, so an error must be reported
    // identically, not merely occur.
    bool operator==(const Outcome &) const = default;
};

// Calls the decoder inside the try block, so parsing and decoding errors both become an Outcome.
// Other exceptions pass through and fail the test.
template<class Decode>
Outcome outcomeOf(Decode decode)
{
    try {
        return {decode(), std::nullopt, {}, {}};
    } catch (const platform::json::DecodeError &error) {
        return {std::nullopt, error.kind(), error.path(), error.description()};
    }
}

// GoogleTest finds this through the argument's namespace and uses it to print an Outcome when a
// comparison fails.
void PrintTo(const Outcome &outcome, std::ostream *out)
{
    *out << (outcome.series ? "a series of " + std::to_string(outcome.series->points.size()) + " points"
                            : "error at \"" + outcome.path.toStdString() + "\": " + outcome.reason.toStdString());
}

// A long series is read in pieces; whatever the text holds, the outcome is the plain coders' own.
TEST(ReadingSeries, aSeriesReadInPiecesDecodesAsAWholeDocumentDoes)
{
    // Ends with a comma, and the tail starts with one, so a points member fits between them. The
    // row without points drops one comma with mid(1).
    const QByteArray head = R"({"cookId":"k","from":1,"to":2,"resolutionMs":1000,"unit":"F","channels":["pit","a","b"],)";
    const QByteArray tail = R"(,"gaps":[{"from":1,"to":2,"reason":"silence"}],"nextFrom":9,"source":"hot"})";
    // The points differ on purpose in key order, nulls, number forms and the length of their probe
    // lists.
    const QByteArray points = R"("points":[{"t":1,"n":1,"grill":225.5,"setpoint":225,"probes":[70.5,null],"power":true},)"
                              R"({"grill":null,"n":2,"probes":[71,72],"t":2000},{"t":3,"n":3,"probes":[],"power":null},)"
                              R"({"t":4,"n":4,"probes":[1e2,-0.5]},{"t":5,"n":5,"setpoint":250,"probes":[null,null]}])";
    const auto series = [&](const QByteArray &pointsMember) { return head + pointsMember + tail; };
    // Works on a copy, so points stays as it is for the other rows. QByteArray replaces each
    // match, so "null]" changes two places.
    const auto replaced = [&](const char *from, const char *to) { return series(QByteArray(points).replace(from, to)); };
    struct Row
    {
        const char *name;
        // Owns its text, because the rows are used long after the temporaries that built them are
        // gone.
        QByteArray json;
    };
    // Rows carry no expected result, since the whole-document decode supplies it. Several put
    // brackets, braces or escaped quotes inside strings, where a search for the end of a point
    // could stop too early. In the deeply nested row the document, its list and the point make 3
    // levels, and 1022 brackets bring that to 1025.
    const Row rows[] = {
        {"usual points", series(points)},
        {"spaces and line breaks", " \n{ \"points\" : [ {\"t\":1 , \"n\":1,\"probes\":[ 1 , null ]} ,\r\n {\"t\":2,\"n\":2,\"probes\":[]} ] ,"
                                   "\"cookId\":\"k\",\"from\":1,\"to\":2,\"resolutionMs\":0,\"channels\":[],\"gaps\":[],\"source\":\"x\" } \n"},
        {"no points", series(R"("points":[])")},
        {"an unknown key with brackets in its text", replaced(R"("power":true})", R"("power":true,"note":"a\"]},{\"t\":\\"})")},
        {"an unknown key holding an object", replaced(R"("t":2000})", R"("t":2000,"more":{"x":[1,{"y":"}"}]}})")},
        {"an integer written with a fraction of zero", replaced(R"("t":2000)", R"("t":2e3)")},
        {"a key given twice", replaced(R"("n":2,)", R"("n":2,"n":7,)")},
        {"a key with an escape", replaced(R"("grill":null)", R"("gr\u0069ll":null)")},
        {"a point without its count", replaced(R"("n":3,)", "")},
        {"a time with a fraction", replaced(R"("t":4,)", R"("t":4.5,)")},
        {"a probe as text", replaced(R"([null,null])", R"([null,"1"])")},
        {"power as a number", replaced(R"("power":true)", R"("power":1)")},
        {"a point that is not an object", replaced(R"({"t":3,"n":3,"probes":[],"power":null})", "[]")},
        {"points that are not a list", series(R"("points":{"t":1})")},
        {"points missing", head + tail.mid(1)},
        {"points given twice", series(points + "," + points)},
        {"a number too large for a double", replaced("225.5", "1e400")},
        {"a time past 64 bits", replaced(R"("t":1,)", R"("t":123456789012345678901234,)")},
        {"a trailing comma in the points", replaced("]}]", "]},]")},
        {"a broken literal", replaced("null]", "nul]")},
        {"text after the document", series(points) + "x"},
        {"an unfinished document", series(points).chopped(3)},
        {"a bad member before the points and a bad point", replaced(R"("n":3,)", "").replace(R"("cookId":"k")", R"("cookId":5)")},
        {"a bad member after the points and a bad point", replaced(R"("n":3,)", "").replace(R"("source":"hot")", R"("source":5)")},
        {"a bad member after the points alone", series(points).replace(R"("reason":"silence")", R"("reason":1)")},
        // Text that is not JSON is named before any bad value, wherever each lies.
        {"a bad point and a broken one after it", replaced(R"("t":1,)", R"("t":1.5,)").replace(R"("setpoint":250)", R"("setpoint":)")},
        {"a bad member before the points and a broken point", series(points).replace(R"("cookId":"k")", R"("cookId":5)").replace(R"("setpoint":250)", R"("setpoint":)")},
        // One level deeper than the parser takes in the whole text, though not in a piece alone.
        {"a point nested too deeply", replaced(R"("power":null})", (R"("power":null,"x":)" + QByteArray(1022, '[') + QByteArray(1022, ']') + "}").constData())},
        {"the points' key escaped", series(points).replace(R"("points")", R"("p\u006fints")")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The reference result: the complete text is parsed first and then decoded. The document
        // is built inside the lambda so that a syntax error is caught as well.
        const Outcome whole = outcomeOf([&] {
            const platform::json::Document document(row.json);
            ReadingSeries decoded{};
            platform::json::decodeValue(document.root(), decoded);
            return decoded;
        });
        // The sizes run from a single byte up to 1048576, more than the length of any row, so the
        // same text is cut at different places. The outcome must not depend on the size.
        for (const std::size_t pieceBytes : {1, 60, 150, 1 << 20}) {
            SCOPED_TRACE(pieceBytes);
            EXPECT_EQ(outcomeOf([&] { return decodeReadingSeries(row.json, 0, pieceBytes); }), whole);
        }
        // The general decode call has to agree with the reference as well.
        EXPECT_EQ(outcomeOf([&] { return CinderlyJSON::decode<ReadingSeries>(row.json); }), whole);
    }
    // The usual rows were really read, not all refused alike.
    EXPECT_EQ(decodeReadingSeries(series(points), 0, 1).points.size(), 5u);
    // Index 3 is the fourth point, where 1e2 must be read as 100.
    EXPECT_EQ(decodeReadingSeries(series(points), 0, 1).points[3].probes, (std::vector<std::optional<double>>{100.0, -0.5}));
}

} // namespace
