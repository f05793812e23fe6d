// The catalogue that ships with the application: the same content as the service's presets,
// for when they have not been fetched.

#include "CinderlyModels/Smokes/JournalCatalog.h"

using namespace Qt::StringLiterals;

namespace cinderly::models {

namespace {

// Entries are filled by position: id, label, symbol, web icon, quick, suggestions. Symbol and web
// icon are both strings, so swapping them would still compile. The ids must equal the raw values
// of the MarkKind constants, because suggestedPresets and quickPresets find presets through those.
// List order is also the order in which quickPresets and otherPresets return them: here the quick
// ones are on-smoker, spritzed, wrapped, pulled and note.
std::vector<JournalCatalog::MarkPreset> builtInMarkPresets()
{
    return {
        {u"on-smoker"_s, u"On the smoker"_s, u"flame"_s, u"flame"_s, true, std::nullopt},
        {u"spritzed"_s, u"Spritzed"_s, u"drop"_s, u"droplet"_s, true, std::nullopt},
        {u"wrapped"_s, u"Wrapped"_s, u"shippingbox"_s, u"package"_s, true,
         std::vector<QString>{u"Butcher paper"_s, u"Foil"_s, u"Foil boat"_s}},
        {u"sauced"_s, u"Sauced"_s, u"paintbrush"_s, u"paintbrush"_s, false, std::nullopt},
        {u"flipped"_s, u"Flipped"_s, u"arrow.triangle.2.circlepath"_s, u"refresh-cw"_s, false, std::nullopt},
        {u"added-pellets"_s, u"Added pellets"_s, u"fuelpump"_s, u"fuel"_s, false, std::nullopt},
        {u"pulled"_s, u"Pulled"_s, u"hand.raised"_s, u"hand"_s, true, std::nullopt},
        {u"resting"_s, u"Resting"_s, u"bed.double"_s, u"bed-double"_s, false, std::nullopt},
        {u"served"_s, u"Sliced and served"_s, u"fork.knife"_s, u"utensils"_s, false, std::nullopt},
        {u"note"_s, u"Note"_s, u"note.text"_s, u"sticky-note"_s, true, std::nullopt},
    };
}

// These ids match the MarkKind constants from cookStarted to cookStopped, and none of them repeats
// an id of the mark presets above. The label serves as a title only when the mark carries no text;
// JournalCatalog::title then returns it with the braces still in it, as in "Stall at {temp}".
std::vector<JournalCatalog::AutomaticMarkKind> builtInAutomaticMarkKinds()
{
    return {
        {u"cook-started"_s, u"Recording started"_s, u"play"_s, u"play"_s},
        {u"setpoint-changed"_s, u"Set {old} \u2192 {new}"_s, u"thermometer.medium"_s, u"thermometer"_s},
        {u"probe-target-set"_s, u"{item} target {target}"_s, u"target"_s, u"target"_s},
        {u"stall-started"_s, u"Stall at {temp}"_s, u"pause.circle"_s, u"circle-pause"_s},
        {u"stall-ended"_s, u"Stall ended \u00b7 {duration}"_s, u"play.circle"_s, u"circle-play"_s},
        {u"gap"_s, u"No data {duration}"_s, u"wifi.slash"_s, u"wifi-off"_s},
        {u"stream-taken"_s, u"Another app connected"_s, u"app.connected.to.app.below.fill"_s, u"arrow-left-right"_s},
        {u"alert"_s, u"{title}"_s, u"bell"_s, u"bell"_s},
        {u"grill-off"_s, u"Grill off"_s, u"power"_s, u"power"_s},
        {u"grill-error"_s, u"Grill error: {error}"_s, u"exclamationmark.triangle"_s, u"triangle-alert"_s},
        {u"auto-stop-changed"_s, u"Auto-stop {hours} h"_s, u"alarm"_s, u"alarm-clock"_s},
        {u"unit-changed"_s, u"Grill units {old} \u2192 {new}"_s, u"thermometer.variable"_s, u"thermometer"_s},
        {u"cook-stopped"_s, u"Stopped \u00b7 {reason}"_s, u"stop.circle"_s, u"circle-stop"_s},
    };
}

// The category comes second here, before the label, unlike the mark lists where the label follows
// the id. The order matters twice: foodTypeGroups lists the categories as they first occur, so
// Beef, Pork, Poultry, Lamb, Fish and seafood, Other, and keeps the types within each in this
// order. Category strings are compared exactly, so a different spelling would open a new group.
// The id "custom" is the one foodTypeName checks for before using an item's own type name.
std::vector<JournalCatalog::FoodType> builtInFoodTypes()
{
    // Safe minimum internal temperatures in degrees Fahrenheit; none where no single one applies.
    const auto f = [](double degrees) { return std::optional<ProbeTarget>(ProbeTarget{degrees, TemperatureUnit::fahrenheit}); };
    // For a type with this empty value, safeMinimum returns no target, the same result as for an
    // unknown id. Callers cannot tell the two apart, and no zero temperature stands in for a
    // missing one.
    const std::optional<ProbeTarget> none;
    return {
        {u"brisket"_s, u"Beef"_s, u"Brisket"_s, f(145)},
        {u"beef-ribs"_s, u"Beef"_s, u"Beef ribs"_s, f(145)},
        {u"chuck-roast"_s, u"Beef"_s, u"Chuck roast"_s, f(145)},
        {u"tri-tip"_s, u"Beef"_s, u"Tri-tip"_s, f(145)},
        {u"prime-rib"_s, u"Beef"_s, u"Prime rib"_s, f(145)},
        {u"beef-tenderloin"_s, u"Beef"_s, u"Beef tenderloin"_s, f(145)},
        {u"steak"_s, u"Beef"_s, u"Steak"_s, f(145)},
        {u"pork-shoulder"_s, u"Pork"_s, u"Pork shoulder"_s, f(145)},
        {u"spare-ribs"_s, u"Pork"_s, u"Spare ribs"_s, f(145)},
        {u"baby-back-ribs"_s, u"Pork"_s, u"Baby back ribs"_s, f(145)},
        {u"pork-belly"_s, u"Pork"_s, u"Pork belly"_s, f(145)},
        {u"pork-loin"_s, u"Pork"_s, u"Pork loin"_s, f(145)},
        {u"pork-tenderloin"_s, u"Pork"_s, u"Pork tenderloin"_s, f(145)},
        {u"ham"_s, u"Pork"_s, u"Ham"_s, f(145)},
        {u"sausage"_s, u"Pork"_s, u"Sausage"_s, f(160)},
        {u"whole-chicken"_s, u"Poultry"_s, u"Whole chicken"_s, f(165)},
        {u"chicken-thighs"_s, u"Poultry"_s, u"Chicken thighs"_s, f(165)},
        {u"chicken-wings"_s, u"Poultry"_s, u"Chicken wings"_s, f(165)},
        {u"chicken-breast"_s, u"Poultry"_s, u"Chicken breast"_s, f(165)},
        {u"whole-turkey"_s, u"Poultry"_s, u"Whole turkey"_s, f(165)},
        {u"turkey-breast"_s, u"Poultry"_s, u"Turkey breast"_s, f(165)},
        {u"lamb-shoulder"_s, u"Lamb"_s, u"Lamb shoulder"_s, f(145)},
        {u"leg-of-lamb"_s, u"Lamb"_s, u"Leg of lamb"_s, f(145)},
        {u"salmon"_s, u"Fish and seafood"_s, u"Salmon"_s, f(145)},
        {u"fish"_s, u"Fish and seafood"_s, u"Other fish"_s, f(145)},
        {u"seafood"_s, u"Fish and seafood"_s, u"Shellfish"_s, none},
        {u"meatloaf"_s, u"Other"_s, u"Meatloaf"_s, f(160)},
        {u"jerky"_s, u"Other"_s, u"Jerky"_s, none},
        {u"cheese"_s, u"Other"_s, u"Cheese"_s, none},
        {u"vegetables"_s, u"Other"_s, u"Vegetables"_s, none},
        {u"custom"_s, u"Other"_s, u"Something else"_s, none},
    };
}

} // namespace

// The returned reference, and the pointers its lookups give, stay valid until static objects are
// destroyed at exit. The phase kinds are copied from PhaseKindPreset::builtIn(), which is itself
// built on first use, so the call needs no set-up beforehand.
const JournalCatalog &JournalCatalog::builtIn()
{
    static const JournalCatalog catalog{u"builtin-product-spec"_s, builtInMarkPresets(), builtInAutomaticMarkKinds(),
                                        builtInFoodTypes(), PhaseKindPreset::builtIn()};
    return catalog;
}

} // namespace cinderly::models
