#pragma once

#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokers/ProbeTargetEnforcement.h"
#include "CinderlyModels/Smokers/TemperatureUnit.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <optional>

namespace cinderly::models {

struct Weight
{
    enum class Unit { lb, kg };

    double value = 0;
    Unit unit = Unit::lb;

    // The same weight in another unit, not rounded.
    Weight converted(Unit to) const;

    bool operator==(const Weight &) const = default;
};

constexpr auto jsonRawValues(Weight::Unit)
{
    using enum Weight::Unit;
    return platform::json::rawValues<Weight::Unit>({{lb, "lb"}, {kg, "kg"}});
}

struct ProbeTarget
{
    double temperature = 0;
    TemperatureUnit unit = TemperatureUnit::fahrenheit;

    bool operator==(const ProbeTarget &) const = default;
};

// A new food item as the application sends it. A missing weight, probe or target is written
// as null, so that the service clears what a template may have filled in.
struct FoodItemInput
{
    QString foodType;
    std::optional<QString> customType;
    std::optional<QString> label;
    std::optional<Weight> weight;
    std::optional<QString> probeChannel;
    std::optional<ProbeTarget> target;
    std::optional<QString> notes;

    bool operator==(const FoodItemInput &) const = default;
};

constexpr auto jsonOptions(const FoodItemInput *)
{
    return platform::json::Options{}.writeNull({"weight", "probeChannel", "target"});
}

// A food item of a cook as the service keeps it.
struct FoodItem
{
    QString id;
    QString cookId;
    QString foodType;
    QString customType;
    QString label;
    std::optional<Weight> weight;
    std::optional<QString> probeChannel;
    std::optional<ProbeTarget> target;
    std::optional<ProbeTargetEnforcement> targetEnforcement;
    QString notes;
    std::int64_t position = 0;
    Timestamp createdAt;
    Timestamp updatedAt;

    bool operator==(const FoodItem &) const = default;
};

BOOST_DESCRIBE_STRUCT(Weight, (), (value, unit))
BOOST_DESCRIBE_STRUCT(ProbeTarget, (), (temperature, unit))
BOOST_DESCRIBE_STRUCT(FoodItemInput, (), (foodType, customType, label, weight, probeChannel, target, notes))
BOOST_DESCRIBE_STRUCT(FoodItem, (), (id, cookId, foodType, customType, label, weight, probeChannel, target,
                                     targetEnforcement, notes, position, createdAt, updatedAt))

} // namespace cinderly::models

// Compiled once, in FoodItem.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::Weight);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::ProbeTarget);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::FoodItemInput);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::FoodItem);
