#pragma once

#include <QtCore/qstring.h>

#include <variant>

namespace cinderly::models {

// A weight as the user typed it, read into a number or into a sentence that says what is
// wrong. The text has no unit: the field beside it chooses one. Never sent to the service.
struct WeightEntry
{
    // Nothing was typed.
    struct None
    {
        bool operator==(const None &) const = default;
    };
    // A weight from 0.1 to 200, rounded to two decimals.
    struct Value
    {
        double value;
        bool operator==(const Value &) const = default;
    };
    struct Problem
    {
        QString message;
        bool operator==(const Problem &) const = default;
    };

    std::variant<None, Value, Problem> entry;

    // Accepts a decimal comma; never fails.
    static WeightEntry parse(QStringView text);

    bool operator==(const WeightEntry &) const = default;
};

} // namespace cinderly::models
