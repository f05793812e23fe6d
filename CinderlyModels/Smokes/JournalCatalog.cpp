/*
 * Answers the journal's presentation questions from the lists a catalogue holds. Lookups by id go
 * through one linear search that yields a pointer into those lists, and the symbol, title and food
 * name methods build on them with a chain of fallbacks, so an id the catalogue does not know still
 * gives something to show. The list-building methods return copies, which stay valid apart from
 * the catalogue. Nothing here changes the catalogue after it is built.
 */
#include "CinderlyModels/Smokes/JournalCatalog.h"

#include "CinderlyModels/Foundation/FirstMatch.h"

#include <QtCore/qstringlist.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cinderly::models {

namespace {

// Ids are compared exactly, case included. With duplicate ids the earlier entry hides the later
// one.
template<class Entry>
const Entry *firstWithId(const std::vector<Entry> &entries, QStringView id)
{
    return firstMatch(entries, [&](const Entry &entry) { return entry.id == id; });
}

bool hasOnSmokerMark(const std::vector<Mark> &marks)
{
    return std::any_of(marks.begin(), marks.end(), [](const Mark &mark) { return mark.kind == MarkKind::onSmoker; });
}

} // namespace

JournalCatalog JournalCatalog::fromPresets(const JournalPresets &presets)
{
    // An empty list would leave a plan with no phase kinds at all.
    const bool ownPhaseKinds = presets.phaseKinds && !presets.phaseKinds->empty();
    // The members are filled by position, and automatic mark kinds come before food types here,
    // the reverse of their order in JournalPresets.
    return JournalCatalog{presets.version, presets.markPresets, presets.automaticMarkKinds, presets.foodTypes,
                          ownPhaseKinds ? *presets.phaseKinds : PhaseKindPreset::builtIn()};
}

QString JournalCatalog::fallbackSymbol()
{
    return u"bookmark"_s;
}

const JournalCatalog::MarkPreset *JournalCatalog::markPreset(QStringView id) const
{
    return firstWithId(markPresets, id);
}

const JournalCatalog::AutomaticMarkKind *JournalCatalog::automaticMarkKind(QStringView id) const
{
    return firstWithId(automaticMarkKinds, id);
}

const JournalCatalog::FoodType *JournalCatalog::foodType(QStringView id) const
{
    return firstWithId(foodTypes, id);
}

QString JournalCatalog::symbol(const Mark &mark) const
{
    return symbol(mark.kind.rawValue, mark.isAutomatic());
}

// An id may be both a preset and an automatic kind; `automatic` decides which is asked first. With
// the built-in lists, an automatic "grill-off" gives "power" and a manual "wrapped" gives
// "shippingbox".
QString JournalCatalog::symbol(QStringView kind, bool automatic) const
{
    const AutomaticMarkKind *recorded = automaticMarkKind(kind);
    if (automatic && recorded)
        return recorded->symbol;
    if (const MarkPreset *preset = markPreset(kind))
        return preset->symbol;
    // Reached by a manual mark whose kind only the automatic list knows.
    if (recorded)
        return recorded->symbol;
    return fallbackSymbol();
}

// A manual "wrapped" mark with detail "Brisket" and text "Foil" reads "Wrapped · Brisket · Foil".
// Automatic marks and notes return earlier and ignore the detail.
QString JournalCatalog::title(const Mark &mark, QStringView detail) const
{
    const QString &kind = mark.kind.rawValue;
    if (mark.isAutomatic()) {
        // Recorded text wins over the label, since the label may still hold unfilled placeholders.
        if (!mark.text.isEmpty())
            return mark.text;
        if (const AutomaticMarkKind *recorded = automaticMarkKind(kind))
            return recorded->label;
        return kind;
    }
    // A note's text is its whole title, without the preset's label in front.
    if (mark.kind == MarkKind::note) {
        if (!mark.text.isEmpty())
            return mark.text;
        if (const MarkPreset *preset = markPreset(kind))
            return preset->label;
        return u"Note"_s;
    }
    const MarkPreset *preset = markPreset(kind);
    // An unknown kind shows its raw id in place of a label.
    QStringList parts{preset ? preset->label : kind};
    if (!detail.isEmpty())
        parts.append(detail.toString());
    if (!mark.text.isEmpty())
        parts.append(mark.text);
    return parts.join(u" \u00b7 "_s);
}

std::vector<JournalCatalog::MarkPreset> JournalCatalog::quickPresets(const std::vector<Mark> &marks) const
{
    const bool onSmoker = hasOnSmokerMark(marks);
    std::vector<MarkPreset> quick;
    for (const MarkPreset &preset : markPresets) {
        // Only the "on the smoker" preset depends on the marks; the other quick ones are offered
        // again however often they were used.
        if (preset.quick && !(onSmoker && preset.id == MarkKind::onSmoker.rawValue))
            quick.push_back(preset);
    }
    return quick;
}

std::vector<JournalCatalog::MarkPreset> JournalCatalog::suggestedPresets(const std::vector<Mark> &marks) const
{
    // Before the food is on: on the smoker, then spritzed. After: spritzed, then wrapped. Pointers
    // avoid copying the shared constants.
    const std::array<const MarkKind *, 2> kinds = hasOnSmokerMark(marks)
                                                      ? std::array{&MarkKind::spritzed, &MarkKind::wrapped}
                                                      : std::array{&MarkKind::onSmoker, &MarkKind::spritzed};
    std::vector<MarkPreset> suggested;
    for (const MarkKind *kind : kinds) {
        // A kind without a preset in this catalogue is skipped, so the result may hold fewer than
        // two.
        if (const MarkPreset *preset = markPreset(kind->rawValue))
            suggested.push_back(*preset);
    }
    return suggested;
}

std::vector<JournalCatalog::MarkPreset> JournalCatalog::otherPresets() const
{
    std::vector<MarkPreset> others;
    std::copy_if(markPresets.begin(), markPresets.end(), std::back_inserter(others),
                 [](const MarkPreset &preset) { return !preset.quick; });
    return others;
}

PhaseKindPreset JournalCatalog::phaseKindPreset(PhaseKind kind) const
{
    return PhaseKindPreset::preset(kind, phaseKinds);
}

std::vector<PhaseInput> JournalCatalog::defaultPhases() const
{
    std::vector<PhaseInput> phases;
    // The order of this list is the order of the plan. With the built-in presets it lasts 30
    // minutes, 8 hours, 3 hours and 1 hour, 12.5 hours in all.
    for (const PhaseKind kind : {PhaseKind::preheat, PhaseKind::smoke, PhaseKind::tenderize, PhaseKind::rest}) {
        const PhaseKindPreset preset = phaseKindPreset(kind);
        phases.push_back(PhaseInput{std::nullopt, kind, preset.label, preset.defaultMs, std::nullopt});
    }
    return phases;
}

std::vector<std::pair<QString, std::vector<JournalCatalog::FoodType>>> JournalCatalog::foodTypeGroups() const
{
    std::vector<std::pair<QString, std::vector<FoodType>>> groups;
    for (const FoodType &type : foodTypes) {
        // Searching all groups, not just the last, keeps a category together even when its types
        // are scattered in the list.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto &entry) { return entry.first == type.category; });
        if (group == groups.end())
            group = groups.insert(groups.end(), {type.category, {}});
        group->second.push_back(type);
    }
    return groups;
}

QString JournalCatalog::foodTypeName(const FoodItem &item) const
{
    // A custom item without a name of its own falls through to the label of the "custom" type.
    if (item.foodType == u"custom" && !item.customType.isEmpty())
        return item.customType;
    if (const FoodType *type = foodType(item.foodType))
        return type->label;
    return item.foodType;
}

QString JournalCatalog::displayName(const FoodItem *item, const QString &fallback) const
{
    if (item) {
        if (!item->label.isEmpty())
            return item->label;
        if (QString name = foodTypeName(*item); !name.isEmpty())
            return name;
    }
    return fallback;
}

std::optional<ProbeTarget> JournalCatalog::safeMinimum(QStringView foodTypeId, TemperatureUnit unit) const
{
    const FoodType *type = foodType(foodTypeId);
    if (!type || !type->safeMinimum)
        return std::nullopt;
    double temperature = type->safeMinimum->temperature;
    const TemperatureUnit stored = type->safeMinimum->unit;
    // Equal units skip both branches and keep the stored number. 145 °F asked for in Celsius gives
    // (145 - 32) * 5 / 9, about 62.78.
    if (stored == TemperatureUnit::celsius && unit == TemperatureUnit::fahrenheit)
        temperature = temperature * 9 / 5 + 32;
    else if (stored == TemperatureUnit::fahrenheit && unit == TemperatureUnit::celsius)
        temperature = (temperature - 32) * 5 / 9;
    return ProbeTarget{temperature, unit};
}

} // namespace cinderly::models

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::JournalCatalog);
