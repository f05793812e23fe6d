/*
 * Holds the built-in phase kinds and picks the preset for a kind, trying the given list first and
 * the built-in list second. The result is a copy, so it does not depend on the life of the list
 * passed in.
 */
#include "CinderlyModels/Smokes/JournalPresets.h"

#include "CinderlyModels/Foundation/FirstMatch.h"

using namespace Qt::StringLiterals;

namespace cinderly::models {

namespace {

const PhaseKindPreset *firstFor(PhaseKind kind, const std::vector<PhaseKindPreset> &presets)
{
    return firstMatch(presets, [&](const PhaseKindPreset &preset) { return preset.id == kind; });
}

} // namespace

const std::vector<PhaseKindPreset> &PhaseKindPreset::builtIn()
{
    using enum PhaseKind;
    // Durations are in milliseconds: 1'800'000 is 30 minutes, 28'800'000 is 8 hours. The last
    // string names a mark kind by its raw value.
    static const std::vector<PhaseKindPreset> presets{
        {preheat, u"Preheat"_s, u"Warming up the smoker"_s, 1'800'000, u"flame"_s, u"flame"_s, std::nullopt},
        {smoke, u"Smoke"_s, u"Food on, smoke rolling"_s, 28'800'000, u"smoke"_s, u"cloud-fog"_s, u"on-smoker"_s},
        {tenderize, u"Tenderize"_s, u"Wrapped to push through"_s, 10'800'000, u"shippingbox"_s, u"package"_s, u"wrapped"_s},
        {rest, u"Rest"_s, u"Off the smoker, resting"_s, 3'600'000, u"bed.double"_s, u"bed-double"_s, u"pulled"_s},
        // Last on purpose: it stands in for any kind without a preset.
        {custom, u"Custom"_s, QString(), 3'600'000, u"circle.dotted"_s, u"circle-dot"_s, std::nullopt},
    };
    return presets;
}

// For a given list without a rest entry, asking for rest yields the built-in one of 3'600'000 ms,
// one hour.
PhaseKindPreset PhaseKindPreset::preset(PhaseKind kind, const std::vector<PhaseKindPreset> &presets)
{
    if (const PhaseKindPreset *given = firstFor(kind, presets))
        return *given;
    if (const PhaseKindPreset *builtInPreset = firstFor(kind, builtIn()))
        return *builtInPreset;
    // Reached for a kind such as PhaseKind::unrecognized. The copy keeps the id `custom`, not the
    // kind asked for.
    return builtIn().back();
}

} // namespace cinderly::models

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::PhaseKindPreset);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::JournalPresets::MarkPreset);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::JournalPresets::FoodType);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::JournalPresets::AutomaticMarkKind);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::JournalPresets);
