/*
 * Gathers an object's members in one pass, then looks them up by key in whatever order a record
 * asks, and converts dates to and from milliseconds.
 */
#include "Cinderly/Domain/ContainerJson.h"

namespace cinderly::containerjson {

ObjectFields::ObjectFields(const platform::json::Element &object)
{
    platform::json::ObjectReader reader = object.toObject();
    std::string_view key;
    platform::json::Element value;
    while (reader.next(key, value))
        m_members.append({key, value});
}

platform::json::Element ObjectFields::required(std::string_view key) const
{
    // The search runs in document order, so the first of two equal keys wins. A null member counts
    // as present here and is returned.
    for (const auto &[name, value] : m_members) {
        if (name == key)
            return value;
    }
    throw platform::json::DecodeError::missingKey(key);
}

std::optional<platform::json::Element> ObjectFields::optional(std::string_view key) const
{
    for (const auto &[name, value] : m_members) {
        // The search ends at the first match, so a null there gives none even if the key comes
        // again with a value.
        if (name == key)
            return value.isNull() ? std::nullopt : std::optional(value);
    }
    return std::nullopt;
}

Date readDate(const platform::json::Element &element)
{
    if (const std::optional<Date> date = dateFromMilliseconds(element.toDouble()))
        return *date;
    throw platform::json::DecodeError::dataCorrupted(QStringLiteral("A date must lie within the range of 64-bit milliseconds."));
}

void writeDate(platform::json::Writer &writer, Date date)
{
    writer.writeInt64(millisecondsSince1970(date));
}

} // namespace cinderly::containerjson
