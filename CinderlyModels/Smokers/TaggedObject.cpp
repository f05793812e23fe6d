/*
 * Looks up the string that names a record's kind, so that a decoder can choose a type before it
 * decodes the whole object.
 */
#include "CinderlyModels/Smokers/TaggedObject.h"

#include "Platform/Json/Errors.h"

namespace cinderly::models::tagged {

std::string_view readTag(const platform::json::Element &object, std::string_view key)
{
    platform::json::ObjectReader reader = object.toObject();
    std::string_view name;
    platform::json::Element value;
    platform::json::Element tag;
    // The last of repeated keys, as the record coder reads them.
    while (reader.next(name, value)) {
        if (name == key)
            tag = value;
    }
    // The missing-key error is thrown inside the try so that it gains the key in its path, like a
    // wrong type.
    try {
        if (tag.isMissing())
            throw platform::json::DecodeError::missingKey(key);
        return tag.toStringView();
    } catch (platform::json::DecodeError &error) {
        error.prependKey(key);
        throw;
    }
}

} // namespace cinderly::models::tagged
