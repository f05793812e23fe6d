#pragma once

#include "Platform/Json/Json.h"

namespace cinderly::api {

// The service's health answer.
struct Health
{
    bool ok = false;

    bool operator==(const Health &) const = default;
};

BOOST_DESCRIBE_STRUCT(Health, (), (ok))

} // namespace cinderly::api
