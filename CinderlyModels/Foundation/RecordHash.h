/*
 * Threads one running seed through a value and everything nested in it. qHash on a described
 * record enters detail::hashValue, whose general form walks the record's members, while the
 * overloads for optionals, lists, maps, time points and variants mix in their shape and then
 * recurse into their contents. Each step takes the seed left by the one before, so position counts
 * as well as content. hashMembers starts the same walk from a loose set of values.
 */
#pragma once

// Records hash by value over all their members, as they compare: the wire model's here, the
// application's own records through the same walk (Cinderly/Domain/DomainHash.h).

#include "Platform/Json/RecordCoding.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <boost/mp11/algorithm.hpp>

#include <chrono>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace cinderly::models {

namespace detail {

// Every overload is declared before any is defined, so that each finds the others.
template<class T>
size_t hashValue(const T &value, size_t seed);
template<class T>
size_t hashValue(const std::optional<T> &value, size_t seed);
template<class T>
size_t hashValue(const std::vector<T> &values, size_t seed);
template<class T>
size_t hashValue(const QList<T> &values, size_t seed);
template<class K, class V>
size_t hashValue(const std::map<K, V> &map, size_t seed);
template<class Clock, class Duration>
size_t hashValue(const std::chrono::time_point<Clock, Duration> &value, size_t seed);
template<class... A>
size_t hashValue(const std::variant<A...> &value, size_t seed);

template<class T>
size_t hashValue(const std::optional<T> &value, size_t seed)
{
    // The 1 or 0 mixed in first keeps an absent value apart from a present one that is itself zero
    // or empty.
    return value ? hashValue(*value, qHashMulti(seed, 1)) : qHashMulti(seed, 0);
}

template<class T>
size_t hashValue(const std::vector<T> &values, size_t seed)
{
    // The size goes in before the elements so that neighbouring lists cannot run together: {a},{}
    // feeds 1, a, 0 while {},{a} feeds 0, 1, a.
    seed = qHashMulti(seed, values.size());
    for (const T &value : values)
        seed = hashValue(value, seed);
    return seed;
}

template<class T>
size_t hashValue(const QList<T> &values, size_t seed)
{
    seed = qHashMulti(seed, values.size());
    for (const T &value : values)
        seed = hashValue(value, seed);
    return seed;
}

template<class K, class V>
size_t hashValue(const std::map<K, V> &map, size_t seed)
{
    // std::map iterates in key order, so equal maps feed the same sequence however they were
    // filled. Keys go straight to qHashMulti and so need a qHash of their own; values may be any
    // type hashValue takes.
    seed = qHashMulti(seed, map.size());
    for (const auto &[key, value] : map)
        seed = hashValue(value, qHashMulti(seed, key));
    return seed;
}

template<class Clock, class Duration>
size_t hashValue(const std::chrono::time_point<Clock, Duration> &value, size_t seed)
{
    return qHashMulti(seed, value.time_since_epoch().count());
}

template<class... A>
size_t hashValue(const std::variant<A...> &value, size_t seed)
{
    // The index tells apart alternatives that hold equal contents, such as the same number stored
    // as two different types.
    return std::visit([&](const auto &alternative) { return hashValue(alternative, qHashMulti(seed, value.index())); }, value);
}

template<class T>
size_t hashValue(const T &value, size_t seed)
{
    if constexpr (std::is_enum_v<T>) {
        return qHashMulti(seed, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (platform::json::DescribedRecord<T>) {
        // Members without a description are not visited, so a field added to a record must also be
        // added to its BOOST_DESCRIBE_STRUCT line to count here.
        boost::mp11::mp_for_each<platform::json::detail::Members<T>>(
            [&](auto d) { seed = hashValue(value.*decltype(d)::pointer, seed); });
        return seed;
    } else {
        return qHashMulti(seed, value);
    }
}

// For values that are hashed like records but have no JSON form, such as list queries.
template<class... Members>
size_t hashMembers(size_t seed, const Members &...members)
{
    ((seed = hashValue(members, seed)), ...);
    // The comma fold runs left to right, so the same members passed in another order give another
    // hash; with no members the seed comes back unchanged.
    return seed;
}

} // namespace detail

// The constraint keeps this template from competing for types that are not described records and
// bring their own qHash.
template<platform::json::DescribedRecord T>
size_t qHash(const T &record, size_t seed = 0)
{
    return detail::hashValue(record, seed);
}

} // namespace cinderly::models
