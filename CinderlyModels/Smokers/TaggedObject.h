#pragma once

// For the coders of records whose kind is named by a key inside their own object.

#include "Platform/Json/Element.h"

#include <QtCore/qstring.h>

#include <string_view>

namespace cinderly::models::tagged {

// The string under key; missing or not a string fails with the key as the path.
std::string_view readTag(const platform::json::Element &object, std::string_view key);

inline QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace cinderly::models::tagged
