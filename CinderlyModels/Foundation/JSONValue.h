#pragma once

#include <QtCore/qstring.h>

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace platform::json {
class Element;
class Writer;
} // namespace platform::json

namespace cinderly::models {

// Any JSON value, for the parts of a record whose shape the service does not fix.
class JSONValue
{
public:
    using Array = std::vector<JSONValue>;
    using Object = std::map<QString, JSONValue>;
    enum class Kind { Bool, Number, String, Array, Object, Null };

    JSONValue() = default;
    JSONValue(std::nullptr_t) {}
    // Exactly bool: an integer argument must not become a boolean.
    template<std::same_as<bool> B>
    JSONValue(B value) : m_value(value) {}
    JSONValue(double number) : m_value(number) {}
    JSONValue(QString text) : m_value(std::move(text)) {}
    JSONValue(Array elements) : m_value(std::move(elements)) {}
    JSONValue(Object members) : m_value(std::move(members)) {}

    Kind kind() const { return Kind(m_value.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    std::optional<bool> boolValue() const;
    std::optional<double> numberValue() const;
    std::optional<QString> stringValue() const;
    // A number truncated toward zero; nothing for other kinds or outside the int64 range.
    std::optional<std::int64_t> intValue() const;
    const Array *arrayValue() const { return std::get_if<Array>(&m_value); }
    const Object *objectValue() const { return std::get_if<Object>(&m_value); }

    // The member under key of an object; nothing for a missing key or another kind.
    std::optional<JSONValue> operator[](const QString &key) const;

    // Numbers compare numerically (0 equals -0, NaN equals nothing); objects ignore member order.
    bool operator==(const JSONValue &) const = default;

    friend size_t qHash(const JSONValue &value, size_t seed);

private:
    friend void jsonDecode(const platform::json::Element &element, JSONValue &value);

    std::variant<bool, double, QString, Array, Object, std::monostate> m_value{std::monostate{}};
};

size_t qHash(const JSONValue &value, size_t seed = 0);

// Integral numbers below 9e15 in magnitude are written as integers, every other number as a
// floating-point number; a number that is not finite throws EncodeError.
void jsonEncode(platform::json::Writer &writer, const JSONValue &value);
void jsonDecode(const platform::json::Element &element, JSONValue &value);

} // namespace cinderly::models
