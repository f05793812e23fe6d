/*
 * Covers finding and listing smokes: the date filter, the snippet cut around a match, the combined
 * SmokeFilter and the grouping by month. A SmokeFilter is first bound to a now, a time zone and a
 * locale through matcher, and the result then tests smokes or picks the text to show for a match.
 * Its text search and matchSnippet both ignore letter case but respect accents. Zone and locale
 * are passed explicitly, because day limits, month names and lower case depend on them.
 */
#include "Cinderly/Analysis/DateFilter.h"
#include "Cinderly/Analysis/SmokeCollection.h"
#include "Cinderly/Analysis/SmokeFilter.h"

#include "AnalysisFixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

using analysis_test::utc;

const QTimeZone searchZone = analysis_test::zone("America/New_York");
const QLocale searchLocale(u"en_US"_s);

// Midnight at the start of the day in New York.
Date newYorkMidnight(int year, int month, int day)
{
    // startOfDay applies the zone's offset for that date: midnight on 11 June in New York is 04:00
    // UTC.
    return Date(std::chrono::milliseconds(QDate(year, month, day).startOfDay(searchZone).toMSecsSinceEpoch()));
}

// Presets have only a lower limit, which is inclusive, so future dates pass. Range bounds are
// widened to whole local days: 10 June 12:00 UTC is 08:00 in New York, and the range runs until
// just before the next local midnight.
TEST(DateFilter, PeriodsCountBackFromNowAndRangesCoverWholeDays)
{
    const Date now = utc(2025, 5, 15, 16);
    struct Row { const char *name; DateFilter filter; Date date; bool passes; };
    const Row rows[] = {
        {"any, a hundred years ago", {}, utc(1925, 5, 15, 16), true},
        {"any, in the future", {}, utc(2030, 1, 1, 0), true},
        {"a month back, same time", {DateFilter::Kind::month, {}, {}}, utc(2025, 4, 15, 16), true},
        {"a month back, a millisecond earlier", {DateFilter::Kind::month, {}, {}}, utc(2025, 4, 15, 16) - 1ms, false},
        {"a month passes the future", {DateFilter::Kind::month, {}, {}}, utc(2026, 1, 1, 0), true},
        {"a quarter back", {DateFilter::Kind::quarter, {}, {}}, utc(2025, 2, 15, 16) - 1ms, false},
        {"a year back", {DateFilter::Kind::year, {}, {}}, utc(2024, 5, 15, 16), true},
        {"until 10 June, its last millisecond", DateFilter::range(std::nullopt, utc(2025, 6, 10, 12)), newYorkMidnight(2025, 6, 11) - 1ms, true},
        {"until 10 June, the next midnight", DateFilter::range(std::nullopt, utc(2025, 6, 10, 12)), newYorkMidnight(2025, 6, 11), false},
        {"from 1 June, its first instant", DateFilter::range(utc(2025, 6, 1, 15), std::nullopt), newYorkMidnight(2025, 6, 1), true},
        {"from 1 June, just before", DateFilter::range(utc(2025, 6, 1, 15), std::nullopt), newYorkMidnight(2025, 6, 1) - 1ms, false},
        {"an open range", DateFilter::range(std::nullopt, std::nullopt), utc(1900, 1, 1, 0), true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.filter.matches(row.date, now, searchZone), row.passes);
    }
    // A month back from 31 March is the last day of February.
    EXPECT_TRUE((DateFilter{DateFilter::Kind::month, {}, {}}).matches(utc(2025, 2, 28, 16), utc(2025, 3, 31, 16), QTimeZone::utc()));
    // Both let every date through, yet an open range is still a different choice from no filter.
    EXPECT_NE(DateFilter::range(std::nullopt, std::nullopt), DateFilter{});
    // Bounds are ignored in equality when the kind is not a range.
    EXPECT_EQ((DateFilter{DateFilter::Kind::month, utc(2025, 1, 1, 0), {}}), (DateFilter{DateFilter::Kind::month, {}, {}}));
    EXPECT_EQ(DateFilter::presets().size(), 4);
    EXPECT_EQ(DateFilter::presets()[2].kind, DateFilter::Kind::quarter);
}

TEST(MatchSnippet, ThirtyCharactersBeforeFiftyAfterCountedAsAReaderDoes)
{
    // With 35 letters in front, the first five are cut; of the 100 behind, 50 remain. The snippet
    // keeps the text's own capitals, not those of the query.
    const QString text = QString(35, u'a') + u"Brisket"_s + QString(100, u'b');
    EXPECT_EQ(matchSnippet(text, u"BRISKET"_s), u"…"_s + QString(30, u'a') + u"Brisket"_s + QString(50, u'b') + u"…"_s);
    // At the very start: no leading ellipsis.
    EXPECT_EQ(matchSnippet(u"Brisket"_s + QString(193, u'b'), u"brisket"_s), u"Brisket"_s + QString(50, u'b') + u"…"_s);
    // Not found, or no query at all: the first 80 characters, without ellipses.
    EXPECT_EQ(matchSnippet(text, u"pork"_s), text.left(80));
    EXPECT_EQ(matchSnippet(text, QString()), text.left(80));
    EXPECT_EQ(matchSnippet(u"short"_s, u"pork"_s), u"short"_s);

    // A family emoji is one character of eight code units, a flame one of two.
    const QString family = u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s;
    QString flames;
    for (int i = 0; i < 35; ++i)
        flames += i == 34 ? family : u"\U0001F525"_s;
    QString expected;
    // The 30 characters before the match are indexes 5 to 34: 29 flames and the family, 66 code
    // units in all. Counting code units would keep fewer characters and could cut an emoji in
    // half.
    for (int i = 5; i < 35; ++i)
        expected += i == 34 ? family : u"\U0001F525"_s;
    EXPECT_EQ(matchSnippet(flames + u"brisket"_s + QString(60, u'x'), u"Brisket"_s),
              u"…"_s + expected + u"brisket"_s + QString(50, u'x') + u"…"_s);
}

TEST(MatchSnippet, AccentsMatchComposedOrNotAndALetterIsNeverFoundInsideItsAccentedForm)
{
    const QString decomposed = u"Cafe\u0301 brisket"_s;
    // The query uses one code point for the accented letter and the text uses two. They match, and
    // the text comes back in its own form.
    EXPECT_EQ(matchSnippet(decomposed, u"CAF\u00c9"_s), decomposed);
    EXPECT_EQ(matchSnippet(u"Caf\u00e9 night"_s, u"cafe\u0301"_s), u"Caf\u00e9 night"_s);
    // "Cafe" lies inside "Café": not a match, so the text's start comes back.
    EXPECT_EQ(matchSnippet(decomposed + QString(100, u'z'), u"cafe"_s), (decomposed + QString(100, u'z')).left(80 + 1));
}

// The fields hold mostly different words, so a query can be aimed at one of them. No phase has
// started, so the smoke counts as planned although its anchor lies five days before the tests'
// now.
Smoke searchedSmoke(const QString &id, const QString &title)
{
    Smoke smoke = analysis_test::smoke(id, utc(2025, 5, 10, 14));
    smoke.title = title;
    smoke.notes = u"Trimmed the fat cap. Rubbed overnight."_s;
    smoke.foodTypes = {u"brisket"_s, u"sausage"_s};
    smoke.foods = {FoodItem{.id = u"f"_s, .foodType = u"brisket"_s, .label = u"Point"_s}};
    smoke.phases = {analysis_test::phase(u"p"_s, PhaseKind::smoke, 6h, std::nullopt, u"Low and slow"_s)};
    smoke.smokeNotes = {SmokeNote{.id = u"n"_s, .text = u"Spritzed with apple juice"_s, .preset = MarkPreset::spritzed}};
    smoke.devices = {analysis_test::device(u"d"_s, 0, std::nullopt)};
    smoke.devices.front().name = u"Backyard Pit"_s;
    smoke.rating = 4;
    return smoke;
}

// The server set holds ids of smokes that the service's own search found.
bool filterPasses(const SmokeFilter &filter, const Smoke &smoke, const QSet<QString> &server = {},
                  const QLocale &locale = searchLocale)
{
    return filter.matcher(utc(2025, 5, 15, 16), searchZone, locale).matches(smoke, server);
}

// "zz" occurs nowhere and still passes, which shows that queries under three characters are
// ignored. "yard" is found inside "Backyard", so matches need not begin a word. The dot in "·
// spritzed w" is not in the note's text, so that row depends on the title made for the note.
TEST(SmokeFilter, EachConditionSetOnlyWhenGivenAndTheQueryFromThreeCharacters)
{
    const Smoke smoke = searchedSmoke(u"s"_s, u"Texas Brisket"_s);
    struct Row { const char *name; SmokeFilter filter; bool passes; };
    const Row rows[] = {
        {"nothing set", {}, true},
        {"one of its food types", {.foodTypes = {u"sausage"_s, u"ribs"_s}}, true},
        {"none of its food types", {.foodTypes = {u"ribs"_s}}, false},
        {"its status", {.status = SmokeStatus::planned}, true},
        {"another status", {.status = SmokeStatus::done}, false},
        {"with devices", {.withDevices = true}, true},
        {"without devices", {.withDevices = false}, false},
        {"rated high enough", {.minimumRating = 4}, true},
        {"rated too low", {.minimumRating = 5}, false},
        {"dates too early", {.dates = DateFilter::range(utc(2025, 5, 12, 0), std::nullopt)}, false},
        {"two characters set no condition", {.query = u"zz"_s}, true},
        {"lower case finds the title", {.query = u"texas"_s}, true},
        {"found in a phase name", {.query = u"slow"_s}, true},
        {"found in a note's title", {.query = u"\u00b7 spritzed w"_s}, true},
        {"found in a device's name", {.query = u"yard"_s}, true},
        {"found nowhere", {.query = u"pork"_s}, false},
        {"an accent must match", {.query = u"t\u00e9xas"_s}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(filterPasses(row.filter, smoke), row.passes);
    }
    // The service's own search finds what the texts do not hold.
    EXPECT_TRUE(filterPasses({.query = u"pork"_s}, smoke, {u"s"_s}));

    // A missing rating passes a minimum of 0 but not of 1. The food type condition reads
    // foodTypes, not foods: the smoke still has a brisket among its foods and fails.
    Smoke unrated = smoke;
    unrated.rating.reset();
    unrated.foodTypes.clear();
    EXPECT_TRUE(filterPasses({.minimumRating = 0}, unrated));
    EXPECT_FALSE(filterPasses({.minimumRating = 1}, unrated));
    EXPECT_FALSE(filterPasses({.foodTypes = {u"brisket"_s}}, unrated));
}

TEST(SmokeFilter, LetterCaseFollowsTheLocale)
{
    // In Turkish a capital I is a dotless i in lower case.
    const Smoke smoke = searchedSmoke(u"s"_s, u"KIRMIZI BRISKET"_s);
    EXPECT_TRUE(filterPasses({.query = u"k\u0131rm\u0131z\u0131"_s}, smoke, {}, QLocale(u"tr_TR"_s)));
    EXPECT_FALSE(filterPasses({.query = u"k\u0131rm\u0131z\u0131"_s}, smoke, {}, searchLocale));
    // The same title in English lower case has dotted letters, so the plain spelling is the one
    // that matches.
    EXPECT_TRUE(filterPasses({.query = u"kirmizi"_s}, smoke, {}, searchLocale));
}

// The title is tried before the notes, so the notes supply the text only once the title no longer
// holds the query. They come back whole because 12 characters before the match and 19 after it fit
// in the window. Text sent by the service takes precedence over both.
TEST(SmokeFilter, TheMatchTextIsTheServicesElseASnippetOfTheFirstTextThatHoldsTheQuery)
{
    Smoke smoke = searchedSmoke(u"s"_s, u"Fat cap brisket"_s);
    const SmokeFilter filter{.query = u"FAT CAP"_s};
    const auto matchOf = [&](const Smoke &of) { return filter.matcher(utc(2025, 5, 15, 16), searchZone, searchLocale).matchText(of); };
    EXPECT_EQ(matchOf(smoke), u"Fat cap brisket"_s);
    smoke.title = u"Brisket"_s;
    EXPECT_EQ(matchOf(smoke), u"Trimmed the fat cap. Rubbed overnight."_s);
    smoke.summary = SmokeSummary{.match = u"…the server's words…"_s};
    EXPECT_EQ(matchOf(smoke), u"…the server's words…"_s);
    // The query is too short to count, so there is no match text even though the summary still
    // carries one.
    EXPECT_EQ((SmokeFilter{.query = u"fa"_s}).matchText(smoke), std::nullopt);
}

// Groups appear in the order their month is first met, without sorting: April comes last. The
// second smoke from May 2025 joins the first group although one from 2024 stands between them, so
// a group is looked up by month and not only compared with the previous entry.
TEST(SmokeCollection, MonthsGroupInTheOrderMetWithTheYearOnlyWhenNotThisOne)
{
    const Date now = utc(2025, 5, 15, 16);
    Smoke may = searchedSmoke(u"a"_s, u"A"_s);
    Smoke mayLastYear = searchedSmoke(u"b"_s, u"B"_s);
    mayLastYear.anchorAt = utc(2024, 5, 3, 14);
    Smoke mayAgain = searchedSmoke(u"c"_s, u"C"_s);
    mayAgain.anchorAt = utc(2025, 5, 28, 14);
    // Its summary says April, though its plan starts in May: the summary wins here.
    Smoke summarized = searchedSmoke(u"d"_s, u"D"_s);
    summarized.summary = SmokeSummary{.startAt = utc(2025, 4, 20, 14)};
    const QList<MonthGroup> groups = groupedByMonth({may, mayLastYear, mayAgain, summarized}, now, searchLocale, searchZone);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].title, u"May"_s);
    EXPECT_EQ(groups[0].smokes, (QList<Smoke>{may, mayAgain}));
    EXPECT_EQ(groups[1].title, u"May 2024"_s);
    EXPECT_EQ(groups[2].title, u"April"_s);
    EXPECT_TRUE(groupedByMonth({}, now, searchLocale, searchZone).isEmpty());
    // Raw group names are matched by exact case, and an unknown one gives no value.
    EXPECT_EQ(platform::json::fromRawValue<SmokeGroup>(u"now"), SmokeGroup::now);
    EXPECT_EQ(platform::json::fromRawValue<SmokeGroup>(u"Now"), std::nullopt);
}

} // namespace

} // namespace cinderly
