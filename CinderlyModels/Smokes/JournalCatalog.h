#pragma once

#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Smokers/TemperatureUnit.h"
#include "CinderlyModels/Smokes/FoodItem.h"
#include "CinderlyModels/Smokes/JournalPresets.h"
#include "CinderlyModels/Smokes/Mark.h"
#include "CinderlyModels/Smokes/SmokeEnums.h"
#include "CinderlyModels/Smokes/SmokePhase.h"

#include <QtCore/qstring.h>

#include <optional>
#include <utility>
#include <vector>

namespace cinderly::models {

// The journal's presets with the lookups that presentation needs: a mark's symbol and title,
// the quick marks to offer, a food's name and safe minimum, a new plan's phases. The
// application ships one (`builtIn`) and can make one from what the service publishes.
struct JournalCatalog
{
    using MarkPreset = JournalPresets::MarkPreset;
    using AutomaticMarkKind = JournalPresets::AutomaticMarkKind;
    using FoodType = JournalPresets::FoodType;

    QString version;
    std::vector<MarkPreset> markPresets;
    std::vector<AutomaticMarkKind> automaticMarkKinds;
    std::vector<FoodType> foodTypes;
    std::vector<PhaseKindPreset> phaseKinds;

    // Made once, on first use from any thread, and never changed.
    static const JournalCatalog &builtIn();
    // The service's presets; without phase kinds of its own, the built-in ones.
    static JournalCatalog fromPresets(const JournalPresets &presets);

    // The symbol of a mark whose kind nothing names.
    static QString fallbackSymbol();

    // The first entry with the id, or null; valid while the catalogue lives.
    const MarkPreset *markPreset(QStringView id) const;
    const AutomaticMarkKind *automaticMarkKind(QStringView id) const;
    const FoodType *foodType(QStringView id) const;

    QString symbol(const Mark &mark) const;
    // `automatic`: the service recorded the mark, so its own presentation comes first.
    QString symbol(QStringView kind, bool automatic) const;
    // The title of a mark in the journal. Placeholders of an automatic label stay as they are.
    QString title(const Mark &mark, QStringView detail = {}) const;

    // The quick marks, leaving out "on the smoker" once the cook has that mark.
    std::vector<MarkPreset> quickPresets(const std::vector<Mark> &marks) const;
    // The two marks a cook most likely needs next.
    std::vector<MarkPreset> suggestedPresets(const std::vector<Mark> &marks) const;
    std::vector<MarkPreset> otherPresets() const;

    PhaseKindPreset phaseKindPreset(PhaseKind kind) const;
    // Preheat, smoke, tenderize and rest, each with its preset's name and duration.
    std::vector<PhaseInput> defaultPhases() const;

    // The food types by category, in the order each category first occurs.
    std::vector<std::pair<QString, std::vector<FoodType>>> foodTypeGroups() const;
    QString foodTypeName(const FoodItem &item) const;
    // The item's label, else its type's name, else the fallback; for no item, the fallback.
    QString displayName(const FoodItem *item, const QString &fallback = {}) const;
    // In the unit asked for, converted without rounding; none for a type without one.
    std::optional<ProbeTarget> safeMinimum(QStringView foodTypeId, TemperatureUnit unit) const;

    bool operator==(const JournalCatalog &) const = default;
};

// Described for hashing by value; the catalogue is never coded.
BOOST_DESCRIBE_STRUCT(JournalCatalog, (), (version, markPresets, automaticMarkKinds, foodTypes, phaseKinds))

} // namespace cinderly::models

// Compiled once, in JournalCatalog.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::JournalCatalog);
