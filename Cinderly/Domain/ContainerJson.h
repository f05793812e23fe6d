#pragma once

// Reading and writing the records of the container files by hand: their form is fixed by what the
// other program reads, dates are milliseconds since 1970, and an optional value is left out rather
// than written as null. Plain values go through the codec's own coders.

#include "Cinderly/Domain/Date.h"
#include "Platform/Json/Coders.h"

#include <QtCore/qstring.h>
#include <QtCore/qvarlengtharray.h>

#include <optional>
#include <string_view>

namespace cinderly::containerjson {

// The members of one JSON object by key; keys a record does not know are passed over.
class ObjectFields
{
public:
    // Throws DecodeError when the element is not an object.
    explicit ObjectFields(const platform::json::Element &object);

    // Throws DecodeError when the key is absent.
    platform::json::Element required(std::string_view key) const;
    // None when the key is absent or null.
    std::optional<platform::json::Element> optional(std::string_view key) const;

private:
    QVarLengthArray<std::pair<std::string_view, platform::json::Element>, 24> m_members;
};

// Any JSON number, rounded to the millisecond; a number beyond what a date holds is refused.
Date readDate(const platform::json::Element &element);
void writeDate(platform::json::Writer &writer, Date date);

// A value of any other type the codec knows, read strictly: a wrong JSON type or an enumeration
// text outside its list fails.
template<class T>
T read(const platform::json::Element &element)
{
    T value{};
    platform::json::decodeValue(element, value);
    return value;
}

} // namespace cinderly::containerjson
