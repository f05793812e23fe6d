#pragma once

// The ready-made choices of the journal as the service publishes them, and the kinds of phase a
// smoke plan is made of.

#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Smokes/FoodItem.h"
#include "CinderlyModels/Smokes/SmokeEnums.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace cinderly::models {

// How one kind of phase is shown and planned.
struct PhaseKindPreset
{
    PhaseKind id = PhaseKind::unrecognized;
    QString label;
    QString description;
    std::int64_t defaultMs = 0;
    QString symbol;
    QString webIcon;
    std::optional<QString> markOnStart;   // the mark kind that belongs to the phase's start

    // Preheat, smoke, tenderize, rest and custom; made once, on first use from any thread.
    static const std::vector<PhaseKindPreset> &builtIn();

    // The first of `presets` for the kind, else the built-in one, else the built-in custom
    // kind as it is: a plan always has something to show.
    static PhaseKindPreset preset(PhaseKind kind, const std::vector<PhaseKindPreset> &presets);

    bool operator==(const PhaseKindPreset &) const = default;
};

struct JournalPresets
{
    // A mark a person can set; its id is the mark kind it sets.
    struct MarkPreset
    {
        QString id;
        QString label;
        QString symbol;
        QString webIcon;
        bool quick = false;   // offered as a one-tap mark
        std::optional<std::vector<QString>> suggestions;   // texts offered for the mark's note

        bool operator==(const MarkPreset &) const = default;
    };

    struct FoodType
    {
        QString id;
        QString category;
        QString label;
        std::optional<ProbeTarget> safeMinimum;

        bool operator==(const FoodType &) const = default;
    };

    // How a mark that the service records is shown. The label may hold placeholders in braces.
    struct AutomaticMarkKind
    {
        QString id;
        QString label;
        QString symbol;
        QString webIcon;

        bool operator==(const AutomaticMarkKind &) const = default;
    };

    QString version;
    std::vector<MarkPreset> markPresets;
    std::vector<FoodType> foodTypes;
    std::vector<AutomaticMarkKind> automaticMarkKinds;
    std::optional<std::vector<PhaseKindPreset>> phaseKinds;

    bool operator==(const JournalPresets &) const = default;
};

BOOST_DESCRIBE_STRUCT(PhaseKindPreset, (), (id, label, description, defaultMs, symbol, webIcon, markOnStart))
BOOST_DESCRIBE_STRUCT(JournalPresets::MarkPreset, (), (id, label, symbol, webIcon, quick, suggestions))
BOOST_DESCRIBE_STRUCT(JournalPresets::FoodType, (), (id, category, label, safeMinimum))
BOOST_DESCRIBE_STRUCT(JournalPresets::AutomaticMarkKind, (), (id, label, symbol, webIcon))
BOOST_DESCRIBE_STRUCT(JournalPresets, (), (version, markPresets, foodTypes, automaticMarkKinds, phaseKinds))

} // namespace cinderly::models

// Compiled once, in JournalPresets.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::PhaseKindPreset);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::JournalPresets::MarkPreset);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::JournalPresets::FoodType);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::JournalPresets::AutomaticMarkKind);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::JournalPresets);
