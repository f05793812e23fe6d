#pragma once

#include "CinderlyModels/Foundation/Nullable.h"
#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokes/FoodItem.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly::models {

// A food of a smoke as the service keeps it.
struct SmokeFood
{
    QString id;
    QString smokeId;
    QString foodType;
    QString customType;
    QString label;
    std::optional<Weight> weight;
    QString notes;
    std::int64_t position = 0;
    Timestamp createdAt;
    Timestamp updatedAt;

    bool operator==(const SmokeFood &) const = default;
};

// A new food of a smoke. A missing weight is written as null, as for a cook's food items.
struct SmokeFoodInput
{
    QString foodType;
    std::optional<QString> customType;
    std::optional<QString> label;
    std::optional<Weight> weight;
    std::optional<QString> notes;

    bool operator==(const SmokeFoodInput &) const = default;
};

constexpr auto jsonOptions(const SmokeFoodInput *)
{
    return platform::json::Options{}.writeNull({"weight"});
}

// A change to a food of a smoke. Fields left empty stay as they are; null removes the weight.
struct SmokeFoodUpdate
{
    std::optional<QString> foodType;
    std::optional<QString> customType;
    std::optional<QString> label;
    std::optional<Nullable<Weight>> weight;
    std::optional<QString> notes;
    std::optional<std::int64_t> position;

    bool operator==(const SmokeFoodUpdate &) const = default;
};

BOOST_DESCRIBE_STRUCT(SmokeFood, (), (id, smokeId, foodType, customType, label, weight, notes, position, createdAt, updatedAt))
BOOST_DESCRIBE_STRUCT(SmokeFoodInput, (), (foodType, customType, label, weight, notes))
BOOST_DESCRIBE_STRUCT(SmokeFoodUpdate, (), (foodType, customType, label, weight, notes, position))

} // namespace cinderly::models

// Compiled once, in SmokeFood.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SmokeFood);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SmokeFoodInput);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SmokeFoodUpdate);
