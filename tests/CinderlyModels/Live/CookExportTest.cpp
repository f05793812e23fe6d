/*
 * Checks exported readings first and then whole export documents. An exported reading holds the
 * reading's own keys at the same level as the optional raw text and parser version. A document is
 * built from one shared run of members, to which each case adds its lists, so that a single
 * missing or bad part decides the result.
 */
#include "CinderlyModels/Live/CookExport.h"
#include "CinderlyModels/RoundTrip.h"
#include "LiveJson.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cinderly::models;

namespace {

TEST(CookExports, readingsStandFlatBesideWhatTheServiceKept)
{
    // An optional key given as null is dropped on encoding, just like an absent one. With the
    // reading nested under its own key, the outer object lacks receivedAt, so that is the key
    // named.
    roundtrip::check<CookExport::ExportedReading>({
        {"reading keys only", R"({"receivedAt":1,"unit":"F","grill":225,"setpoint":225,"probes":[{"channel":"food-1"}],"state":{},"partial":false})",
         R"({"grill":225,"partial":false,"probes":[{"channel":"food-1"}],"receivedAt":1,"setpoint":225,"state":{},"unit":"F"})"},
        {"with raw and parser", R"({"receivedAt":1,"probes":[],"state":{"power":true},"partial":true,"raw":"AA==/x","parserVersion":"3.1"})",
         R"({"parserVersion":"3.1","partial":true,"probes":[],"raw":"AA==/x","receivedAt":1,"state":{"power":true}})"},
        {"nulls left out", R"({"receivedAt":1,"probes":[],"state":{},"partial":false,"raw":null,"parserVersion":null})",
         R"({"partial":false,"probes":[],"receivedAt":1,"state":{}})"},
        {"partial missing", R"({"receivedAt":1,"probes":[],"state":{},"raw":"r","parserVersion":"p"})", nullptr, "partial"},
        {"reading nested instead", R"({"reading":{"receivedAt":1,"probes":[],"state":{},"partial":false},"raw":"r"})", nullptr, "receivedAt"},
    });
}

TEST(CookExports, documentsNeedTheirListsButNotSummaryOrUnit)
{
    // Holds no events and no readings, so a case can leave either one out.
    const QByteArray keys = R"("format":"cinderly-cook/2","exportedAt":9,"cook":)" + livejson::cook +
                            R"(,"smoker":{"name":"Pit","modelCode":"PB1150"},"foodItems":[],"marks":[],"commands":[])";
    const std::string minimal = livejson::object(keys + R"(,"events":[],"readings":[])");
    // The view does not copy, so the string has to outlive the decode call.
    const CookExport document = CinderlyJSON::decode<CookExport>(QByteArrayView(minimal.data(), qsizetype(minimal.size())));
    EXPECT_EQ(document.format, u"cinderly-cook/2"_s);
    EXPECT_EQ(document.summary, std::nullopt);
    EXPECT_EQ(document.unit, std::nullopt);
    EXPECT_EQ(document.smoker.board, std::nullopt);
    const QByteArray written = CinderlyJSON::encode(document);
    EXPECT_FALSE(written.contains("\"summary\""));
    EXPECT_TRUE(written.contains(R"("format":"cinderly-cook/2")"));
    EXPECT_EQ(CinderlyJSON::decode<CookExport>(written), document);

    // The temporary strings behind c_str() live until this whole call ends. In the model code row
    // smoker appears twice, and the expected error relies on the later one, {"name":"Pit"}, taking
    // effect.
    roundtrip::check<CookExport>({
        {"events missing", livejson::object(keys + R"(,"readings":[])").c_str(), nullptr, "events"},
        {"readings missing", livejson::object(keys + R"(,"events":[])").c_str(), nullptr, "readings"},
        {"model code missing", livejson::object(keys + R"(,"events":[],"readings":[],"smoker":{"name":"Pit"})").c_str(), nullptr,
         "smoker.modelCode"},
        {"a bad reading", livejson::object(keys + R"(,"events":[],"readings":[{"receivedAt":1,"probes":[],"state":{}}])").c_str(), nullptr,
         "readings[0].partial"},
    });
}

} // namespace
