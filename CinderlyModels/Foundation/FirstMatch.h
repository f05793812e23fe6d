#pragma once

// The lookups of the wire records: the first element of a list that matches, in the list's order.

#include <algorithm>
#include <optional>

namespace cinderly::models {

// Null when nothing matches; valid while the list lives.
template<class Range, class Predicate>
auto firstMatch(const Range &items, Predicate predicate)
{
    const auto found = std::find_if(items.begin(), items.end(), predicate);
    return found == items.end() ? nullptr : &*found;
}

// The same as a copy, for lookups that hand out a value.
template<class Range, class Predicate>
auto firstMatchCopy(const Range &items, Predicate predicate)
{
    using Item = typename Range::value_type;
    const Item *found = firstMatch(items, predicate);
    return found ? std::optional<Item>(*found) : std::nullopt;
}

} // namespace cinderly::models
