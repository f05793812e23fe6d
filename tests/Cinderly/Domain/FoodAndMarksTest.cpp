/*
 * Checks how foods, marks and cook states turn into the names and symbols shown, and how stored
 * names turn back into enum values. The tables pin down the order in which sources are tried, such
 * as label, type and fallback for a food. Stored names are matched exactly, and an unknown one
 * gives its own text, a default symbol or no value instead of an error. Rows that differ in a
 * single character or in null against empty are there to keep those cases apart.
 */
#include "Cinderly/Domain/CookState.h"
#include "Cinderly/Domain/FoodItem.h"
#include "Cinderly/Domain/Mark.h"
#include "Cinderly/Domain/MarkPreset.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// An absent custom type and an empty one are different inputs, so the default is nullopt and not
// an empty string.
FoodItem food(const QString &type, const QString &label, std::optional<QString> customType = std::nullopt)
{
    FoodItem item;
    item.foodType = type;
    item.label = label;
    item.customType = std::move(customType);
    return item;
}

TEST(FoodItem, namesFromLabelTypeOrFallback)
{
    struct Row
    {
        const char *name;
        FoodItem item;
        std::optional<QString> fallback;
        QString typeName;
        QString displayName;
    };
    // A label of spaces, no-break spaces or tabs counts as blank, but one that counts is shown
    // untrimmed. Next comes the type's name, then the fallback, then "Food". A custom type with an
    // empty name is still a name, so it gives an empty text even with a fallback at hand; only an
    // absent name gives "Food". Ids outside the catalog are capitalised at spaces only: "wILD
    // boar" becomes "Wild Boar", "elk-loin" becomes "Elk-loin".
    const Row rows[] = {
        {"blank label shows the catalog type", food(u"brisket"_s, u"   "_s), std::nullopt, u"Brisket"_s, u"Brisket"_s},
        {"label kept with its spaces", food(u"brisket"_s, u"  Flat  "_s), std::nullopt, u"Brisket"_s, u"  Flat  "_s},
        {"a label of a line break counts", food(u"brisket"_s, u"\n"_s), std::nullopt, u"Brisket"_s, u"\n"_s},
        {"a label of no-break spaces and tabs is blank", food(u"ham"_s, u"\u00a0\t"_s), std::nullopt, u"Ham"_s, u"Ham"_s},
        {"no type: the fallback", food(QString(), QString()), u"Probe 1"_s, QString(), u"Probe 1"_s},
        {"neither type nor fallback", food(QString(), QString()), std::nullopt, QString(), u"Food"_s},
        {"custom without a name", food(u"custom"_s, QString()), std::nullopt, u"Food"_s, u"Food"_s},
        {"custom with an empty name", food(u"custom"_s, QString(), QString()), u"Probe 1"_s, QString(), QString()},
        {"custom with a name", food(u"custom"_s, QString(), u"Goat"_s), std::nullopt, u"Goat"_s, u"Goat"_s},
        {"unknown id capitalised", food(u"venison"_s, QString()), std::nullopt, u"Venison"_s, u"Venison"_s},
        {"each word capitalised", food(u"pork belly"_s, QString()), std::nullopt, u"Pork Belly"_s, u"Pork Belly"_s},
        {"the rest in lower case", food(u"wILD boar"_s, QString()), std::nullopt, u"Wild Boar"_s, u"Wild Boar"_s},
        {"a hyphen joins a word", food(u"elk-loin"_s, QString()), std::nullopt, u"Elk-loin"_s, u"Elk-loin"_s},
        {"catalog ids match letter case exactly", food(u"Brisket"_s, QString()), std::nullopt, u"Brisket"_s, u"Brisket"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.item.typeName(), row.typeName);
        EXPECT_EQ(row.item.displayName(row.fallback), row.displayName);
    }
}

// Marks count as made by a person unless the caller says otherwise, and the title depends on that.
Mark mark(const QString &kind, const QString &text, bool automatic = false)
{
    Mark m;
    m.kind = kind;
    m.text = text;
    m.isAutomatic = automatic;
    return m;
}

TEST(Mark, titleByAutomaticKindPresetOrText)
{
    struct Row
    {
        const char *name;
        Mark mark;
        QString title;
    };
    // Automatic marks show their text even when it is empty, except for "cook-started", whose
    // title is fixed. A preset shows its label, followed by " · " and the text if there is one. A
    // note differs from the other presets in that its text replaces the label. An unknown kind
    // shows its text, or failing that the kind itself. The text " " is not empty, so "Wrapped · "
    // gains one more space at its end.
    const Row rows[] = {
        {"recording started, whatever its text", mark(u"cook-started"_s, u"anything"_s, true), u"Recording started"_s},
        {"other automatic with empty text", mark(u"stall-started"_s, QString(), true), QString()},
        {"other automatic with text", mark(u"gap"_s, u"No data for 4 min"_s, true), u"No data for 4 min"_s},
        {"preset without text", mark(u"spritzed"_s, QString()), u"Spritzed"_s},
        {"preset with text", mark(u"spritzed"_s, u"apple juice"_s), u"Spritzed · apple juice"_s},
        {"the served label differs from its kind", mark(u"served"_s, QString()), u"Sliced and served"_s},
        {"a text of spaces is not empty", mark(u"wrapped"_s, u" "_s), u"Wrapped ·  "_s},
        {"note without text", mark(u"note"_s, QString()), u"Note"_s},
        {"note with text", mark(u"note"_s, u"Bark set"_s), u"Bark set"_s},
        {"unknown kind without text", mark(u"mopped"_s, QString()), u"mopped"_s},
        {"unknown kind with text", mark(u"mopped"_s, u"vinegar"_s), u"vinegar"_s},
        {"a person's cook-started is no automatic mark", mark(u"cook-started"_s, QString()), u"cook-started"_s},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.mark.displayTitle(), row.title) << row.name;
}

TEST(MarkPreset, kindsLabelsAndTheSymbolRule)
{
    // Lookup goes by the stored hyphenated name, not by the enumerator's name: "addedPellets" in
    // the table below finds no preset.
    EXPECT_EQ(markPreset(u"added-pellets"), MarkPreset::addedPellets);
    EXPECT_EQ(markPreset(u"on-smoker"), MarkPreset::onSmoker);
    EXPECT_EQ(platform::json::rawValue(MarkPreset::served), u"served"_s);
    EXPECT_EQ(label(MarkPreset::served), u"Sliced and served"_s);
    // Pins both ends of the preset order, so a preset added before the first or after the last
    // fails here.
    EXPECT_EQ(markPresets::allCases.front(), MarkPreset::onSmoker);
    EXPECT_EQ(markPresets::allCases.back(), MarkPreset::note);

    struct Row
    {
        const char *kind;
        std::optional<MarkPreset> preset;
        QString symbol;
    };
    // A kind can have a symbol without being a preset, as "gap" and "cook-started" do. The others
    // fall back to the bookmark, and so does a known kind with another letter case or a leading
    // space.
    const Row rows[] = {
        {"note", MarkPreset::note, u"note.text"_s},
        {"gap", std::nullopt, u"wifi.slash"_s},
        {"cook-started", std::nullopt, u"play"_s},
        {"stream-taken", std::nullopt, u"app.connected.to.app.below.fill"_s},
        {"addedPellets", std::nullopt, u"bookmark"_s},
        {"onSmoker", std::nullopt, u"bookmark"_s},
        {"Note", std::nullopt, u"bookmark"_s},
        {" note", std::nullopt, u"bookmark"_s},
        {"flipped", MarkPreset::flipped, u"arrow.triangle.2.circlepath"_s},
    };
    for (const Row &row : rows) {
        const QString kind = QString::fromUtf8(row.kind);
        EXPECT_EQ(markPreset(kind), row.preset) << row.kind;
        EXPECT_EQ(markKindSymbol(kind), row.symbol) << row.kind;
    }
    // "note" is a preset, and a preset's kind must not pass as an automatic one.
    EXPECT_EQ(automaticMarkKind(u"note"), std::nullopt);
}

TEST(CookState, monitoringAndDimmedStates)
{
    struct Row
    {
        CookState state;
        const char *raw;
        bool monitoring;
        bool dimmed;
    };
    // The two answers are independent. Stale and offline cooks are still monitored yet dimmed, a
    // stopped one is only dimmed, and notMonitoring is neither, so one cannot be derived from the
    // other.
    const Row rows[] = {
        {CookState::waiting, "waiting", true, false}, {CookState::live, "live", true, false},
        {CookState::stale, "stale", true, true},      {CookState::offline, "offline", true, true},
        {CookState::stopped, "stopped", false, true}, {CookState::notMonitoring, "notMonitoring", false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(isMonitoring(row.state), row.monitoring);
        EXPECT_EQ(showsDimmed(row.state), row.dimmed);
        EXPECT_EQ(platform::json::fromRawValue<CookState>(std::string_view(row.raw)), row.state);
    }
    // States are stored in camel case, unlike the hyphenated mark kinds, and the match is exact.
    EXPECT_EQ(platform::json::fromRawValue<CookState>(std::string_view("not-monitoring")), std::nullopt);
    EXPECT_EQ(platform::json::fromRawValue<CookState>(std::string_view("notmonitoring")), std::nullopt);
}

} // namespace

} // namespace cinderly
