#pragma once

#include "CinderlyModels/Foundation/Commands.h"
#include "CinderlyModels/Foundation/Nullable.h"
#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Smokes/FoodItem.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly::models {

// A change to a food item of a cook. Fields left empty stay as they are; weight, probe and
// target can also be cleared with null.
struct FoodItemUpdate
{
    std::optional<QString> foodType;
    std::optional<QString> customType;
    std::optional<QString> label;
    std::optional<Nullable<Weight>> weight;
    std::optional<Nullable<QString>> probeChannel;
    std::optional<Nullable<ProbeTarget>> target;
    std::optional<QString> notes;
    std::optional<std::int64_t> position;

    bool operator==(const FoodItemUpdate &) const = default;
};

// The item after a create or an update, with the grill command the change started, if it
// started one.
struct FoodItemResult
{
    FoodItem item;
    std::optional<Command> command;

    bool operator==(const FoodItemResult &) const = default;
};

BOOST_DESCRIBE_STRUCT(FoodItemUpdate, (), (foodType, customType, label, weight, probeChannel, target, notes, position))
BOOST_DESCRIBE_STRUCT(FoodItemResult, (), (item, command))

} // namespace cinderly::models

// Compiled once, in FoodItemRequests.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::FoodItemUpdate);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::FoodItemResult);
