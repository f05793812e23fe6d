// The journal's presets as the service sends them, and the catalogue's lookups.

#include "CinderlyModels/Smokes/JournalCatalog.h"
#include "CinderlyModels/RoundTrip.h"

#include <gtest/gtest.h>

#include <QtCore/qthread.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace cinderly::models;

namespace {

// Lacks the phaseKinds key altogether, which two tests need: one to see it stay absent, the other
// to reach the catalogue's fallback.
const char *presetsWithoutPhaseKinds = R"({"version":"v2","markPresets":[],"foodTypes":[],"automaticMarkKinds":[]})";

// Keeps the order of the presets, so comparing the result checks which presets were chosen and
// also their sequence.
std::vector<QString> ids(const std::vector<JournalCatalog::MarkPreset> &presets)
{
    std::vector<QString> result;
    for (const auto &preset : presets)
        result.push_back(preset.id);
    return result;
}

// Sets only what symbols and titles depend on in these tests. The kind goes in as free text, so
// kinds unknown to the catalogue can be made as well.
Mark mark(const QString &kind, MarkSource source, const QString &text = {})
{
    Mark m;
    m.kind = MarkKind(kind);
    m.source = source;
    m.text = text;
    return m;
}

// An absent phaseKinds and an empty one are kept apart when decoding; it is the catalogue that
// later treats them alike. An unknown phase id becomes "unrecognized" but keeps its label and
// duration, whereas an unknown unit in a safe minimum fails the whole reply.
TEST(JournalPresets, decodeWithTheirOptionalParts)
{
    roundtrip::check<JournalPresets>({
        {"no phase kinds", presetsWithoutPhaseKinds, R"({"automaticMarkKinds":[],"foodTypes":[],"markPresets":[],"version":"v2"})"},
        {"empty phase kinds kept",
         R"({"version":"v","markPresets":[{"id":"note","label":"Note","symbol":"s","webIcon":"w","quick":true}],"foodTypes":[{"id":"jerky","category":"Other","label":"Jerky"}],"automaticMarkKinds":[],"phaseKinds":[]})",
         R"({"automaticMarkKinds":[],"foodTypes":[{"category":"Other","id":"jerky","label":"Jerky"}],"markPresets":[{"id":"note","label":"Note","quick":true,"symbol":"s","webIcon":"w"}],"phaseKinds":[],"version":"v"})"},
        {"unknown phase kind",
         R"({"version":"v","markPresets":[],"foodTypes":[],"automaticMarkKinds":[],"phaseKinds":[{"id":"sear","label":"Sear","description":"","defaultMs":60000,"symbol":"s","webIcon":"w"}]})",
         R"({"automaticMarkKinds":[],"foodTypes":[],"markPresets":[],"phaseKinds":[{"defaultMs":60000,"description":"","id":"unrecognized","label":"Sear","symbol":"s","webIcon":"w"}],"version":"v"})"},
        {"safe minimum in kelvin",
         R"({"version":"v","markPresets":[],"foodTypes":[{"id":"x","category":"c","label":"l","safeMinimum":{"temperature":300,"unit":"K"}}],"automaticMarkKinds":[]})",
         nullptr, "foodTypes[0].safeMinimum.unit"},
        {"food types missing", R"({"version":"v","markPresets":[],"automaticMarkKinds":[]})", nullptr, "foodTypes"},
    });
}

// The lookup goes through the given presets first, then the built-in ones, and ends at the custom
// preset for a kind found in neither.
TEST(PhaseKindPreset, givenPresetsComeFirstThenTheBuiltInOnes)
{
    const std::vector<PhaseKindPreset> &builtIn = PhaseKindPreset::builtIn();
    ASSERT_EQ(builtIn.size(), 5u);
    // Compares addresses: the list is one shared object, not a fresh copy for each call.
    EXPECT_EQ(&builtIn, &PhaseKindPreset::builtIn());

    // Durations are in milliseconds, so 10'800'000 is three hours and the custom default of
    // 3'600'000 further down is one hour.
    EXPECT_EQ(PhaseKindPreset::preset(PhaseKind::tenderize, {}).defaultMs, 10'800'000);
    const PhaseKindPreset fallback = PhaseKindPreset::preset(PhaseKind::unrecognized, {});
    // The fallback equals the last built-in entry, so the tests expect custom to stay at the end
    // of that list.
    EXPECT_EQ(fallback, builtIn.back());
    EXPECT_EQ(fallback.id, PhaseKind::custom);
    EXPECT_EQ(fallback.label, u"Custom"_s);
    EXPECT_EQ(fallback.defaultMs, 3'600'000);

    // Two presets now share the id of built-in entry 1, which is smoke. The first of them must
    // win, and the unrelated entry in front of them must be passed over.
    PhaseKindPreset first = builtIn[1];
    first.label = u"Low and slow"_s;
    PhaseKindPreset second = builtIn[1];
    second.label = u"Second"_s;
    EXPECT_EQ(PhaseKindPreset::preset(PhaseKind::smoke, {builtIn[0], first, second}).label, u"Low and slow"_s);
    // The given list has nothing for rest, so the built-in preset answers. A list that is not
    // empty does not switch the fallback off.
    EXPECT_EQ(PhaseKindPreset::preset(PhaseKind::rest, {first}).markOnStart, u"pulled"_s);
}

// The counts pin the shipped content, so adding or removing a preset means changing them here as
// well.
TEST(JournalCatalog, builtInHoldsTheShippedPresets)
{
    const JournalCatalog &catalog = JournalCatalog::builtIn();
    EXPECT_EQ(&catalog, &JournalCatalog::builtIn());
    EXPECT_EQ(catalog.version, u"builtin-product-spec"_s);
    EXPECT_EQ(catalog.markPresets.size(), 10u);
    EXPECT_EQ(std::count_if(catalog.markPresets.begin(), catalog.markPresets.end(), [](const auto &p) { return p.quick; }), 5);
    EXPECT_EQ(catalog.automaticMarkKinds.size(), 13u);
    EXPECT_EQ(catalog.foodTypes.size(), 31u);
    EXPECT_EQ(catalog.phaseKinds, PhaseKindPreset::builtIn());
    EXPECT_EQ(catalog.markPreset(u"wrapped")->suggestions, (std::vector<QString>{u"Butcher paper"_s, u"Foil"_s, u"Foil boat"_s}));
    // Suggestions are optional: spritzed has none at all, which is nullopt and not an empty list.
    EXPECT_EQ(catalog.markPreset(u"spritzed")->suggestions, std::nullopt);
    // The {duration} placeholder stays in the label as it is; the catalogue does not fill it in.
    EXPECT_EQ(catalog.automaticMarkKind(u"stall-ended")->label, u"Stall ended \u00b7 {duration}"_s);
    // Each lookup searches its own list. "cook-started" is an automatic kind, so markPreset gives
    // a null pointer and callers must test for that before using the result.
    EXPECT_EQ(catalog.markPreset(u"cook-started"), nullptr);
    EXPECT_EQ(catalog.foodType(u"fish")->label, u"Other fish"_s);

    // Every built-in mark kind has its presentation.
    for (const MarkKind *kind : {&MarkKind::onSmoker, &MarkKind::served, &MarkKind::note})
        EXPECT_NE(catalog.markPreset(kind->rawValue), nullptr) << kind->rawValue.toStdString();
    for (const MarkKind *kind : {&MarkKind::cookStarted, &MarkKind::unitChanged, &MarkKind::cookStopped})
        EXPECT_NE(catalog.automaticMarkKind(kind->rawValue), nullptr) << kind->rawValue.toStdString();
}

// Four threads ask for the shared catalogue and must all receive the same address.
TEST(JournalCatalog, isMadeOnceWhicheverThreadAsksFirst)
{
    std::array<const JournalCatalog *, 4> seen{};
    std::vector<QThread *> threads;
    // Each thread writes to its own slot, so the array needs no lock. The index is captured by
    // value because the loop variable changes and is gone by the time a thread runs.
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.push_back(QThread::create([&seen, i] { seen[i] = &JournalCatalog::builtIn(); }));
    // Starting comes after all threads have been created, which brings their first calls closer
    // together.
    for (QThread *thread : threads)
        thread->start();
    for (QThread *thread : threads) {
        // Waiting comes first for two reasons: a QThread must not be destroyed while it runs, and
        // the slots may be read only after their writers have finished. QThread::create leaves
        // ownership with the caller, hence the delete.
        thread->wait();
        delete thread;
    }
    for (const JournalCatalog *catalog : seen)
        EXPECT_EQ(catalog, &JournalCatalog::builtIn());
}

// Absent and empty phase kinds both give the built-in ones. A list with even one entry is taken as
// it is and not merged with them.
TEST(JournalCatalog, fromPresetsFallsBackToBuiltInPhaseKinds)
{
    JournalPresets presets = CinderlyJSON::decode<JournalPresets>(presetsWithoutPhaseKinds);
    EXPECT_EQ(JournalCatalog::fromPresets(presets).phaseKinds, PhaseKindPreset::builtIn());
    presets.phaseKinds = std::vector<PhaseKindPreset>{};
    EXPECT_EQ(JournalCatalog::fromPresets(presets).phaseKinds, PhaseKindPreset::builtIn());
    presets.phaseKinds = std::vector<PhaseKindPreset>{PhaseKindPreset::builtIn()[3]};
    const JournalCatalog catalog = JournalCatalog::fromPresets(presets);
    EXPECT_EQ(catalog.phaseKinds, *presets.phaseKinds);
    EXPECT_EQ(catalog.version, u"v2"_s);
    // The catalogue's own list holds a single entry that is not smoke, yet the lookup still
    // succeeds, because it falls back to the built-in presets for kinds the list lacks.
    EXPECT_EQ(catalog.phaseKindPreset(PhaseKind::smoke), PhaseKindPreset::builtIn()[1]);
    EXPECT_NE(qHash(catalog), qHash(JournalCatalog::builtIn()));
}

// Covers symbols first, then titles, including kinds that the catalogue does not know.
TEST(JournalCatalog, symbolsAndTitlesOfMarks)
{
    const JournalCatalog &catalog = JournalCatalog::builtIn();
    struct SymbolCase { const char *kind; bool automatic; const char *symbol; };
    // The flag sets a preference and not a limit: "gap" finds its recorded symbol even when asked
    // for as a person's mark, and "wrapped" finds its preset when asked for as automatic. A kind
    // in neither list gets the bookmark.
    const SymbolCase symbols[] = {
        {"lit-candles", false, "bookmark"}, {"lit-candles", true, "bookmark"}, {"gap", false, "wifi.slash"},
        {"wrapped", true, "shippingbox"}, {"wrapped", false, "shippingbox"}, {"cook-started", true, "play"},
    };
    for (const SymbolCase &c : symbols)
        EXPECT_EQ(catalog.symbol(QString::fromUtf8(c.kind), c.automatic), QString::fromUtf8(c.symbol)) << c.kind;
    EXPECT_EQ(catalog.symbol(mark(u"grill-off"_s, MarkSource::automatic)), u"power"_s);
    EXPECT_EQ(JournalCatalog::fallbackSymbol(), u"bookmark"_s);

    // A catalogue where one kind is both a person's preset and a recorded kind.
    JournalCatalog both = catalog;
    // Once a kind is in both lists the flag decides: automatic gives "robot", otherwise the
    // preset's "shippingbox" is used.
    both.automaticMarkKinds.push_back({u"wrapped"_s, u"Wrapped by the grill"_s, u"robot"_s, u"bot"_s});
    EXPECT_EQ(both.symbol(u"wrapped", true), u"robot"_s);
    EXPECT_EQ(both.symbol(u"wrapped", false), u"shippingbox"_s);

    struct TitleCase { const char *name; Mark mark; QString detail; QString title; };
    // A recorded mark shows its text if it has one, otherwise its label with placeholders
    // unfilled, and ignores the detail. A person's note shows just its text, and even a single
    // space counts as text. Other marks join label, detail and text with a middle dot and skip the
    // empty parts, so "foil" on Brisket gives "Wrapped · Brisket · foil". An unknown kind uses its
    // raw word as the label.
    const TitleCase titles[] = {
        {"recorded, no text", mark(u"setpoint-changed"_s, MarkSource::automatic), {}, u"Set {old} \u2192 {new}"_s},
        {"recorded with text", mark(u"setpoint-changed"_s, MarkSource::automatic, u"Set 225 \u2192 250"_s), u"ignored"_s, u"Set 225 \u2192 250"_s},
        {"recorded, unknown kind", mark(u"lid-opened"_s, MarkSource::automatic), {}, u"lid-opened"_s},
        {"person's note without text", mark(u"note"_s, MarkSource::person), u"Brisket"_s, u"Note"_s},
        {"person's note with text", mark(u"note"_s, MarkSource::person, u" "_s), {}, u" "_s},
        {"wrapped with detail and text", mark(u"wrapped"_s, MarkSource::person, u"foil"_s), u"Brisket"_s, u"Wrapped \u00b7 Brisket \u00b7 foil"_s},
        {"wrapped alone", mark(u"wrapped"_s, MarkSource::person), {}, u"Wrapped"_s},
        {"unknown source counts as a person's", mark(u"pulled"_s, MarkSource::unrecognized, u"\U0001F525e\u0301"_s), {},
         u"Pulled \u00b7 \U0001F525e\u0301"_s},
        {"unknown kind", mark(u"lit-candles"_s, MarkSource::person), u"Ribs"_s, u"lit-candles \u00b7 Ribs"_s},
    };
    for (const TitleCase &c : titles) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(catalog.title(c.mark, c.detail), c.title);
    }

    // Even without any preset a note is titled "Note", not with its raw kind "note" as other
    // unknown kinds would be.
    JournalCatalog noNotePreset = catalog;
    noNotePreset.markPresets.clear();
    EXPECT_EQ(noNotePreset.title(mark(u"note"_s, MarkSource::person)), u"Note"_s);
}

// Quick and suggested presets depend on the marks made so far, while the other presets are those
// not flagged quick: five and five make up the ten.
TEST(JournalCatalog, quickSuggestedAndOtherPresets)
{
    const JournalCatalog &catalog = JournalCatalog::builtIn();
    const std::vector<Mark> fresh;
    const std::vector<Mark> onSmoker{mark(u"note"_s, MarkSource::person), mark(u"on-smoker"_s, MarkSource::person)};
    EXPECT_EQ(ids(catalog.quickPresets(fresh)), (std::vector<QString>{u"on-smoker"_s, u"spritzed"_s, u"wrapped"_s, u"pulled"_s, u"note"_s}));
    // One on-smoker mark anywhere among the marks removes that preset from the quick ones. The
    // note mark removes nothing, so a note can be offered again.
    EXPECT_EQ(ids(catalog.quickPresets(onSmoker)), (std::vector<QString>{u"spritzed"_s, u"wrapped"_s, u"pulled"_s, u"note"_s}));
    EXPECT_EQ(ids(catalog.suggestedPresets(fresh)), (std::vector<QString>{u"on-smoker"_s, u"spritzed"_s}));
    // After the food is on, the suggestions move along to spritzed and wrapped.
    EXPECT_EQ(ids(catalog.suggestedPresets(onSmoker)), (std::vector<QString>{u"spritzed"_s, u"wrapped"_s}));
    EXPECT_EQ(ids(catalog.otherPresets()),
              (std::vector<QString>{u"sauced"_s, u"flipped"_s, u"added-pellets"_s, u"resting"_s, u"served"_s}));

    JournalCatalog withoutSpritz = catalog;
    // With spritzed gone a single suggestion remains. The gap is not filled with wrapped, although
    // that is the next quick preset.
    std::erase_if(withoutSpritz.markPresets, [](const auto &preset) { return preset.id == u"spritzed"; });
    EXPECT_EQ(ids(withoutSpritz.suggestedPresets(fresh)), (std::vector<QString>{u"on-smoker"_s}));
}

// A new plan gets the built-in phases in order but without custom: 30 minutes, 8 hours, 3 hours
// and 1 hour, which is 12.5 hours in total.
TEST(JournalCatalog, defaultPhasesOfANewPlan)
{
    const std::vector<PhaseInput> phases = JournalCatalog::builtIn().defaultPhases();
    const std::vector<PhaseInput> expected{
        {std::nullopt, PhaseKind::preheat, u"Preheat"_s, 1'800'000, std::nullopt},
        {std::nullopt, PhaseKind::smoke, u"Smoke"_s, 28'800'000, std::nullopt},
        {std::nullopt, PhaseKind::tenderize, u"Tenderize"_s, 10'800'000, std::nullopt},
        {std::nullopt, PhaseKind::rest, u"Rest"_s, 3'600'000, std::nullopt},
    };
    EXPECT_EQ(phases, expected);
    // The two parts set to nullopt leave no key in the JSON, so a new phase is sent without them.
    EXPECT_EQ(CinderlyJSON::encode(phases.front()), QByteArray(R"({"kind":"preheat","name":"Preheat","plannedMs":1800000})"));
}

// Groups appear in the order in which their category is first met in the food types, and the types
// inside a group keep their own order.
TEST(JournalCatalog, foodTypeGroupsAndNames)
{
    const JournalCatalog &catalog = JournalCatalog::builtIn();
    const auto groups = catalog.foodTypeGroups();
    std::vector<QString> categories;
    std::size_t total = 0;
    for (const auto &[category, types] : groups) {
        categories.push_back(category);
        total += types.size();
    }
    EXPECT_EQ(categories, (std::vector<QString>{u"Beef"_s, u"Pork"_s, u"Poultry"_s, u"Lamb"_s, u"Fish and seafood"_s, u"Other"_s}));
    // Adding up the groups shows that no type was lost or put into two groups.
    EXPECT_EQ(total, 31u);
    EXPECT_EQ(groups[1].second.back().id, u"sausage"_s);

    JournalCatalog interleaved;
    // Category X comes back after Y. The result must be two groups, X with a and c and Y with b;
    // merging only neighbouring types would give three.
    interleaved.foodTypes = {{u"a"_s, u"X"_s, u"A"_s, std::nullopt}, {u"b"_s, u"Y"_s, u"B"_s, std::nullopt}, {u"c"_s, u"X"_s, u"C"_s, std::nullopt}};
    const auto mixed = interleaved.foodTypeGroups();
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(mixed[0].second.size(), 2u);
    EXPECT_EQ(mixed[0].second[1].id, u"c"_s);

    const auto item = [](const QString &foodType, const QString &customType, const QString &label) {
        FoodItem food{};
        food.foodType = foodType;
        food.customType = customType;
        food.label = label;
        return food;
    };
    struct Case { const char *name; FoodItem item; QString typeName; QString displayName; };
    // The customType counts only when foodType is "custom", so "Goat" on a brisket is ignored. A
    // label changes the display name but not the type name. An unknown type shows its raw id, and
    // the caller's fallback is used only when there is no name at all.
    const Case cases[] = {
        {"own type", item(u"custom"_s, u"Goat"_s, {}), u"Goat"_s, u"Goat"_s},
        {"own type left empty", item(u"custom"_s, {}, {}), u"Something else"_s, u"Something else"_s},
        {"own type on a known food", item(u"brisket"_s, u"Goat"_s, {}), u"Brisket"_s, u"Brisket"_s},
        {"labelled", item(u"brisket"_s, {}, u"Flat \U0001F969"_s), u"Brisket"_s, u"Flat \U0001F969"_s},
        {"unknown type", item(u"alligator"_s, {}, {}), u"alligator"_s, u"alligator"_s},
        {"nothing at all", item({}, {}, {}), {}, u"Food"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(catalog.foodTypeName(c.item), c.typeName);
        EXPECT_EQ(catalog.displayName(&c.item, u"Food"_s), c.displayName);
    }
    // A null item is allowed and gives the fallback text, which is empty when the caller passes
    // none.
    EXPECT_EQ(catalog.displayName(nullptr, u"Probe 1"_s), u"Probe 1"_s);
    EXPECT_EQ(catalog.displayName(nullptr), QString());
}

// Minimums are stored in one unit and converted when another is asked for.
TEST(JournalCatalog, safeMinimumsInTheUnitAsked)
{
    const JournalCatalog &catalog = JournalCatalog::builtIn();
    const auto chickenInCelsius = catalog.safeMinimum(u"chicken-breast", TemperatureUnit::celsius);
    ASSERT_TRUE(chickenInCelsius.has_value());
    EXPECT_EQ(chickenInCelsius->unit, TemperatureUnit::celsius);
    // 165 °F is 133 * 5 / 9, about 73.89 °C. The next check makes sure this is not rounded to
    // 73.9, so any rounding is left to whoever displays the value.
    EXPECT_DOUBLE_EQ(chickenInCelsius->temperature, (165.0 - 32) * 5 / 9);
    EXPECT_NE(chickenInCelsius->temperature, std::round(chickenInCelsius->temperature * 10) / 10);
    EXPECT_EQ(catalog.safeMinimum(u"chicken-breast", TemperatureUnit::fahrenheit), (ProbeTarget{165, TemperatureUnit::fahrenheit}));
    // No known minimum is nullopt and never a temperature of zero, also for an empty id.
    for (const char16_t *none : {u"jerky", u"seafood", u"dragon", u""})
        EXPECT_EQ(catalog.safeMinimum(QStringView(none), TemperatureUnit::fahrenheit), std::nullopt);

    JournalCatalog metric;
    metric.foodTypes = {{u"pork"_s, u"Pork"_s, u"Pork"_s, ProbeTarget{63, TemperatureUnit::celsius}}};
    // Conversion works in the other direction too: 63 °C is 113.4 + 32, or 145.4 °F. Asking for
    // the stored unit returns the stored value unchanged.
    EXPECT_DOUBLE_EQ(metric.safeMinimum(u"pork", TemperatureUnit::fahrenheit)->temperature, 63.0 * 9 / 5 + 32);
    EXPECT_EQ(metric.safeMinimum(u"pork", TemperatureUnit::celsius), (ProbeTarget{63, TemperatureUnit::celsius}));
}

} // namespace
