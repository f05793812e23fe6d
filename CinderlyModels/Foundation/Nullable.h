#pragma once

#include "Platform/Json/Nullable.h"

namespace cinderly::models {

// A patch field is std::optional<Nullable<T>>: absent, null or a value.
template<class T>
using Nullable = platform::json::Nullable<T>;

using platform::json::null;

} // namespace cinderly::models
