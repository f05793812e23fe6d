/*
 * Implements a value type that can hold any JSON: typed accessors, hashing, and conversion through
 * a JSON reader and writer. jsonDecode fills the variant, while jsonEncode and qHash branch on
 * kind(), which is the variant's index, so the order of the variant's types and the order of Kind
 * have to agree. Numbers are held as double, whatever form they had in the text. Arrays and
 * objects are handled by recursion, so the depth of the call stack follows the depth of the JSON.
 */
#include "CinderlyModels/Foundation/JSONValue.h"

#include "Platform/Int64Range.h"
#include "Platform/Json/Element.h"
#include "Platform/Json/Writer.h"

#include <QtCore/qhashfunctions.h>

#include <cmath>
#include <cstring>

namespace cinderly::models {

namespace {

// Below 2^53 (9007199254740992), so every whole double under it is exact and fits an int64.
constexpr double integerLimit = 9e15;

} // namespace

std::optional<bool> JSONValue::boolValue() const
{
    if (const bool *value = std::get_if<bool>(&m_value))
        return *value;
    return std::nullopt;
}

std::optional<double> JSONValue::numberValue() const
{
    if (const double *value = std::get_if<double>(&m_value))
        return *value;
    return std::nullopt;
}

std::optional<QString> JSONValue::stringValue() const
{
    if (const QString *value = std::get_if<QString>(&m_value))
        return *value;
    return std::nullopt;
}

std::optional<std::int64_t> JSONValue::intValue() const
{
    const double *value = std::get_if<double>(&m_value);
    if (!value)
        return std::nullopt;
    // Rounds toward zero, so 2.9 gives 2 and -2.9 gives -2. The range test comes before the cast,
    // because converting a double that does not fit is undefined behaviour.
    const double truncated = std::trunc(*value);
    if (!platform::fitsInt64(truncated))
        return std::nullopt;
    return std::int64_t(truncated);
}

std::optional<JSONValue> JSONValue::operator[](const QString &key) const
{
    const Object *object = objectValue();
    if (!object)
        return std::nullopt;
    const auto member = object->find(key);
    if (member == object->end())
        return std::nullopt;
    // Returns a copy, including everything nested below it; objectValue() gives access without
    // copying.
    return member->second;
}

size_t qHash(const JSONValue &value, size_t seed)
{
    // A different leading number for each kind keeps null, false, 0 and empty containers apart in
    // what is hashed.
    switch (value.kind()) {
    case JSONValue::Kind::Null:
        return qHashMulti(seed, 0);
    case JSONValue::Kind::Bool:
        return qHashMulti(seed, 1, *value.boolValue());
    case JSONValue::Kind::Number: {
        // Equal numbers hash alike: -0 is fed as 0.
        const double number = *value.numberValue() == 0 ? 0.0 : *value.numberValue();
        std::uint64_t bits = 0;
        std::memcpy(&bits, &number, sizeof bits);
        return qHashMulti(seed, 2, bits);
    }
    case JSONValue::Kind::String:
        return qHashMulti(seed, 3, *std::get_if<QString>(&value.m_value));
    case JSONValue::Kind::Array: {
        const JSONValue::Array &elements = *value.arrayValue();
        // The count goes in first, so that nested arrays with the same elements, such as [[1],2]
        // and [[1,2]], feed different sequences.
        seed = qHashMulti(seed, 4, elements.size());
        for (const JSONValue &element : elements)
            seed = qHash(element, seed);
        return seed;
    }
    case JSONValue::Kind::Object: {
        // The map keeps its keys sorted, so member order in the text does not reach the hash.
        const JSONValue::Object &members = *value.objectValue();
        seed = qHashMulti(seed, 5, members.size());
        for (const auto &[key, member] : members)
            seed = qHash(member, qHashMulti(seed, key));
        return seed;
    }
    }
    return seed;
}

void jsonEncode(platform::json::Writer &writer, const JSONValue &value)
{
    switch (value.kind()) {
    case JSONValue::Kind::Null:
        writer.writeNull();
        return;
    case JSONValue::Kind::Bool:
        writer.writeBool(*value.boolValue());
        return;
    case JSONValue::Kind::Number: {
        const double number = *value.numberValue();
        // 3.0 is written as 3 and 2.5 as a double. Infinity equals its own rounding but fails the
        // limit, and NaN fails the first test, so both reach writeDouble.
        if (std::round(number) == number && std::fabs(number) < integerLimit)
            writer.writeInt64(std::int64_t(number));
        else
            writer.writeDouble(number);
        return;
    }
    case JSONValue::Kind::String:
        writer.writeString(QStringView(*value.stringValue()));
        return;
    case JSONValue::Kind::Array:
        writer.beginArray();
        for (const JSONValue &element : *value.arrayValue())
            jsonEncode(writer, element);
        writer.endArray();
        return;
    case JSONValue::Kind::Object:
        writer.beginObject();
        for (const auto &[key, member] : *value.objectValue()) {
            writer.writeKey(QStringView(key));
            jsonEncode(writer, member);
        }
        writer.endObject();
        return;
    }
}

void jsonDecode(const platform::json::Element &element, JSONValue &value)
{
    using Type = platform::json::Element::Type;
    switch (element.type()) {
    case Type::Null:
        value.m_value = std::monostate{};
        return;
    case Type::Bool:
        value.m_value = element.toBool();
        return;
    case Type::Integer:
    case Type::Unsigned:
    case Type::Double:
        value.m_value = element.toDouble();
        return;
    case Type::String:
        value.m_value = element.toString();
        return;
    case Type::Array: {
        platform::json::ArrayReader reader = element.toArray();
        JSONValue::Array elements;
        elements.reserve(reader.size());
        platform::json::Element item;
        while (reader.next(item))
            jsonDecode(item, elements.emplace_back());
        // Assigned only once the whole array is read, so a throw halfway leaves value as it was.
        value.m_value = std::move(elements);
        return;
    }
    case Type::Object: {
        platform::json::ObjectReader reader = element.toObject();
        JSONValue::Object members;
        std::string_view key;
        platform::json::Element item;
        // A repeated key reaches the same map entry, so a later member overwrites the earlier one.
        while (reader.next(key, item))
            jsonDecode(item, members[QString::fromUtf8(key.data(), qsizetype(key.size()))]);
        value.m_value = std::move(members);
        return;
    }
    }
}

} // namespace cinderly::models
