#pragma once

#include "CinderlyModels/Smokers/Smoker.h"

namespace cinderly::api {

// The answer to adding a smoker: the service answers 201 for a new smoker and 200 when the grill
// was already one of the account's.
struct SmokerCreation
{
    models::Smoker smoker;
    bool created = false;

    bool operator==(const SmokerCreation &) const = default;
};

} // namespace cinderly::api
