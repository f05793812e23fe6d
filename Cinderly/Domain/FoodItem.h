#pragma once

#include "Platform/Json/RawValues.h"

#include <boost/describe/class.hpp>

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly {

enum class WeightUnit { lb, kg };

constexpr auto jsonRawValues(WeightUnit)
{
    using enum WeightUnit;
    return platform::json::rawValues<WeightUnit>({{lb, "lb"}, {kg, "kg"}});
}

// One piece of food on a cook or a smoke.
struct FoodItem
{
    QString id;
    // A catalog id, "custom" for a type the user named, or empty.
    QString foodType;
    std::optional<QString> customType;
    QString label;
    std::optional<double> weight;
    WeightUnit weightUnit = WeightUnit::lb;
    // The probe in this food, by its index among the model's food probe channels.
    std::optional<std::int64_t> probeIndex;
    // °F.
    std::optional<double> target;
    QString notes;

    // The custom type's name ("Food" when none), else the catalog's label, else the id with each
    // word capitalised.
    QString typeName() const;
    // The label as stored when it holds more than spaces and tabs, else the type's name, else the
    // fallback, else "Food".
    QString displayName(const std::optional<QString> &fallback = std::nullopt) const;

    bool operator==(const FoodItem &) const = default;
};

BOOST_DESCRIBE_STRUCT(FoodItem, (), (id, foodType, customType, label, weight, weightUnit, probeIndex, target, notes))
size_t qHash(const FoodItem &value, size_t seed = 0);

} // namespace cinderly
