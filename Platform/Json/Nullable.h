#pragma once

#include <QtCore/qhashfunctions.h>

#include <optional>
#include <utility>

namespace platform::json {

// The null of a Nullable, assignable to any of them: `request.rating = json::null;`.
struct NullTag
{
    bool operator==(const NullTag &) const = default;
};
inline constexpr NullTag null{};

// A value or an explicit JSON null. A record field of type std::optional<Nullable<T>> tells
// three states apart, which a patch needs: key absent (unchanged), null (cleared), value (set).
template<class T>
class Nullable
{
public:
    using ValueType = T;

    // Null, as a default; a patch field says "unchanged" with an empty optional around it.
    Nullable() = default;
    Nullable(NullTag) {}
    Nullable(const T &value) : m_value(value) {}
    Nullable(T &&value) : m_value(std::move(value)) {}

    // Null from no value, the value from a value.
    static Nullable fromOptional(std::optional<T> value)
    {
        Nullable result;
        result.m_value = std::move(value);
        return result;
    }

    bool isNull() const { return !m_value.has_value(); }
    const T &value() const { return *m_value; }
    const std::optional<T> &optionalValue() const { return m_value; }

    bool operator==(const Nullable &) const = default;

    friend size_t qHash(const Nullable &nullable, size_t seed = 0)
    {
        if (nullable.isNull())
            return qHashMulti(seed, 0);
        return qHashMulti(seed, 1, nullable.value());
    }

private:
    std::optional<T> m_value;
};

} // namespace platform::json
