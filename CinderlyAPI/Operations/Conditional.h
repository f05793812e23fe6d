#pragma once

#include <QtCore/qstring.h>

#include <optional>
#include <variant>

namespace cinderly::api {

// The answer of a read that sent the entity tag the caller holds: the new value with its tag, or
// the statement that nothing changed (keep what you have).
template<class T>
class Conditional
{
public:
    struct Modified
    {
        T value;
        std::optional<QString> etag;
        bool operator==(const Modified &) const = default;
    };
    struct NotModified
    {
        bool operator==(const NotModified &) const = default;
    };

    static Conditional modified(T value, std::optional<QString> etag)
    {
        return Conditional(Modified{std::move(value), std::move(etag)});
    }
    static Conditional notModified() { return Conditional(NotModified{}); }

    bool isModified() const { return std::holds_alternative<Modified>(m_case); }
    // The value of a modified answer; none when nothing changed.
    std::optional<T> value() const
    {
        if (const auto *changed = std::get_if<Modified>(&m_case))
            return changed->value;
        return std::nullopt;
    }
    std::optional<QString> etag() const
    {
        if (const auto *changed = std::get_if<Modified>(&m_case))
            return changed->etag;
        return std::nullopt;
    }

    bool operator==(const Conditional &) const = default;

private:
    explicit Conditional(std::variant<Modified, NotModified> value) : m_case(std::move(value)) {}

    std::variant<Modified, NotModified> m_case;
};

} // namespace cinderly::api
