/*
 * Maps C++ values to JSON and back through two templates, encodeValue and decodeValue, which each
 * pick a single branch per type while compiling. Optionals, nullables, lists and maps call the
 * same templates again for what they hold, and described records go to encodeRecord and
 * decodeRecord, so nesting is handled by recursion. Encoding writes straight to the Writer as it
 * goes. Decoding fills the caller's object in place, and a DecodeError from deep inside gathers
 * list indexes and map keys on its way out.
 */
#pragma once

// The coders of every type the codec knows, chosen at compile time in this order: a type's own
// coder (jsonEncode/jsonDecode beside it), then the built-in kinds below, then described records.

#include "Platform/Json/Base64.h"
#include "Platform/Json/DateCoding.h"
#include "Platform/Json/Element.h"
#include "Platform/Json/Errors.h"
#include "Platform/Json/Nullable.h"
#include "Platform/Json/RawValues.h"
#include "Platform/Json/RecordCoding.h"
#include "Platform/Json/ValueCoding.h"
#include "Platform/Json/Writer.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qmap.h>
#include <QtCore/qstring.h>
#include <QtCore/qurl.h>

#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform::json {

namespace detail {

// Encoder and decoder are tested separately, so a type may bring its own for one direction and use
// a built-in branch for the other. The functions must be declared before the concept is first
// checked for the type.
template<class T>
concept HasCustomEncoder = requires(Writer &writer, const T &value) { jsonEncode(writer, value); };
template<class T>
concept HasCustomDecoder = requires(const Element &element, T &value) { jsonDecode(element, value); };

template<class T>
struct IsList : std::false_type {};
template<class T>
struct IsList<std::vector<T>> : std::true_type {};
template<class T>
struct IsList<QList<T>> : std::true_type {};

// Only QString keys match, since a JSON object has no other kind of key. A map with another key
// type needs its own coder, or it ends at the static_assert.
template<class T>
struct IsStringMap : std::false_type {};
template<class V>
struct IsStringMap<std::map<QString, V>> : std::true_type {};
template<class V>
struct IsStringMap<QMap<QString, V>> : std::true_type {};

// std::integral also holds for bool, which JSON writes as true or false and not as a number.
template<class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

// Leniency covers unknown strings only: a number or null in place of the string throws from
// toStringView, even for an enum with a fallback.
template<class E>
void decodeEnum(const Element &element, E &value)
{
    const std::string_view raw = element.toStringView();
    if (const std::optional<E> match = fromRawValue<E>(raw)) {
        value = *match;
        return;
    }
    if constexpr (LenientEnum<E>) {
        value = *rawValueTable<E>.fallback;
    } else {
        // The value stays out of the reason: it came from outside and may be anything.
        throw DecodeError::dataCorrupted(QStringLiteral("The text is not one of the values of this field."));
    }
}

// A value outside the table (made by a cast) has no raw string, and writing "" would pass for one.
template<class E>
std::string_view rawValueForWriting(E value)
{
    if (const auto raw = findRawValue(value))
        return *raw;
    throw EncodeError("an enumeration value that its raw-value table does not list");
}

template<class Map>
void encodeMap(Writer &writer, const Map &map)
{
    // Both map types keep their keys in order, which the Cinderly form asks for.
    writer.beginObject();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        writer.writeKey(QStringView(it->first));
        // The call depends on a template parameter, so lookup through Writer's namespace can find
        // encodeValue when this is instantiated, although its body stands further down.
        encodeValue(writer, it->second);
    }
    writer.endObject();
}

// QMap's iterators offer key() and value() where std::map's give a pair. This overload is the more
// specialized one, so it wins for a QMap.
template<class V>
void encodeMap(Writer &writer, const QMap<QString, V> &map)
{
    writer.beginObject();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        writer.writeKey(QStringView(it.key()));
        encodeValue(writer, it.value());
    }
    writer.endObject();
}

} // namespace detail

template<class T>
void encodeValue(Writer &writer, const T &value)
{
    using namespace detail;
    if constexpr (HasCustomEncoder<T>) {
        jsonEncode(writer, value);
    } else if constexpr (std::same_as<T, bool>) {
        writer.writeBool(value);
    } else if constexpr (Integer<T> && std::is_signed_v<T>) {
        writer.writeInt64(value);
    } else if constexpr (Integer<T>) {
        writer.writeUInt64(value);
    } else if constexpr (std::floating_point<T>) {
        // Every floating-point type is written as a double, but decodeValue has a branch for
        // double alone: a float field compiles for writing and needs its own jsonDecode for
        // reading.
        writer.writeDouble(double(value));
    } else if constexpr (std::same_as<T, QString>) {
        writer.writeString(QStringView(value));
    } else if constexpr (std::same_as<T, QByteArray>) {
        writeBase64(writer, value);
    } else if constexpr (std::same_as<T, QUrl>) {
        // The fully encoded form has special characters percent-encoded, a space as %20, which
        // suits the strict parsing in decodeValue.
        writer.writeString(QStringView(value.toString(QUrl::FullyEncoded)));
    } else if constexpr (RawValueEnum<T>) {
        writer.writeString(rawValueForWriting(value));
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            encodeValue(writer, *value);
        else
            writer.writeNull();
    } else if constexpr (IsNullable<T>::value) {
        if (value.isNull())
            writer.writeNull();
        else
            encodeValue(writer, value.value());
    } else if constexpr (IsList<T>::value) {
        writer.beginArray();
        for (const auto &element : value)
            encodeValue(writer, element);
        writer.endArray();
    } else if constexpr (IsStringMap<T>::value) {
        encodeMap(writer, value);
    } else if constexpr (DescribedRecord<T>) {
        encodeRecord(writer, value);
    } else if constexpr (std::same_as<T, MillisecondDate>) {
        // The condition depends on T, so it fails only when this branch is chosen for a type, not
        // whenever the header is included.
        static_assert(sizeof(T) == 0, "a date is coded only as a member its record gives a form: Options::millisecondsSince1970");
    } else {
        static_assert(sizeof(T) == 0, "no JSON coder for this type: describe it, give it a raw-value table or a jsonEncode");
    }
}

// The element must be present: the built-in readers look at its tape, which an Element for an
// absent key does not have. After an exception the value may be partly filled.
template<class T>
void decodeValue(const Element &element, T &value)
{
    using namespace detail;
    if constexpr (HasCustomDecoder<T>) {
        jsonDecode(element, value);
    } else if constexpr (std::same_as<T, bool>) {
        value = element.toBool();
    } else if constexpr (Integer<T> && std::is_signed_v<T>) {
        const std::int64_t number = element.toInt64();
        // toInt64 has already refused fractions and anything past 64 bits; this narrows to the
        // field. For an 8-bit T, 200 is above 127 and throws, where the cast alone would give -56.
        if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
            throw DecodeError::dataCorrupted(QStringLiteral("The number does not fit the field's integer range."));
        value = T(number);
    } else if constexpr (Integer<T>) {
        // Negative numbers never reach the check below, because toUInt64 throws for them.
        const std::uint64_t number = element.toUInt64();
        if (number > std::numeric_limits<T>::max())
            throw DecodeError::dataCorrupted(QStringLiteral("The number does not fit the field's integer range."));
        value = T(number);
    } else if constexpr (std::same_as<T, double>) {
        value = element.toDouble();
    } else if constexpr (std::same_as<T, QString>) {
        value = element.toString();
    } else if constexpr (std::same_as<T, QByteArray>) {
        value = readBase64(element.toStringView());
    } else if constexpr (std::same_as<T, QUrl>) {
        value = QUrl(element.toString(), QUrl::StrictMode);
        // An empty text is refused too, since QUrl does not count an empty URL as valid.
        if (!value.isValid())
            throw DecodeError::dataCorrupted(QStringLiteral("The text is not a valid URL."));
    } else if constexpr (RawValueEnum<T>) {
        decodeEnum(element, value);
    } else if constexpr (IsOptional<T>::value) {
        if (element.isNull())
            value.reset();
        else
            decodeValue(element, value.emplace());
    } else if constexpr (IsNullable<T>::value) {
        if (element.isNull()) {
            value = null;
        } else {
            // Decoded aside and moved in only on success, so a failure leaves the field as it was,
            // unlike the optional above.
            typename T::ValueType payload{};
            decodeValue(element, payload);
            value = std::move(payload);
        }
    } else if constexpr (IsList<T>::value) {
        ArrayReader reader = element.toArray();
        value.clear();
        // size() reads the word just before the reader's position, so it must be called before the
        // first next(). The count has 24 bits; a list longer than 16777215 simply grows past the
        // reservation.
        value.reserve(reader.size());
        Element item;
        std::size_t index = 0;
        while (reader.next(item)) {
            try {
                decodeValue(item, value.emplace_back());
            } catch (DecodeError &error) {
                // Inner levels add their index first and outer ones put theirs in front: for
                // [[1,"x"]] read as lists of integers, 1 is added, then 0, giving 0 before 1. The
                // bare throw passes on this same, amended error.
                error.prependIndex(index);
                throw;
            }
            ++index;
        }
    } else if constexpr (IsStringMap<T>::value) {
        ObjectReader reader = element.toObject();
        value.clear();
        std::string_view key;
        Element item;
        while (reader.next(key, item)) {
            // A new value for each member keeps a repeated key from mixing with the earlier one.
            // The later member replaces it whole: {"a":1,"a":2} leaves 2.
            typename T::mapped_type mapped{};
            try {
                decodeValue(item, mapped);
            } catch (DecodeError &error) {
                error.prependKey(key);
                throw;
            }
            value[QString::fromUtf8(key.data(), qsizetype(key.size()))] = std::move(mapped);
        }
    } else if constexpr (DescribedRecord<T>) {
        decodeRecord(element, value);
    } else if constexpr (std::same_as<T, MillisecondDate>) {
        static_assert(sizeof(T) == 0, "a date is coded only as a member its record gives a form: Options::millisecondsSince1970");
    } else {
        static_assert(sizeof(T) == 0, "no JSON coder for this type: describe it, give it a raw-value table or a jsonDecode");
    }
}

} // namespace platform::json
