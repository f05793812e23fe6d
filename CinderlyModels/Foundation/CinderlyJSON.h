#pragma once

#include "Platform/Json/Json.h"

#include <concepts>

namespace cinderly::models {

// The coder of every Cinderly service record: keys sorted, "/" unescaped, compact output.
// Neither side keeps state between calls, so any thread may call it at the same time.
struct CinderlyJSON
{
    CinderlyJSON() = delete;

    // Throws platform::json::EncodeError for a number that is not finite.
    template<class T>
    static QByteArray encode(const T &value)
    {
        return platform::json::encode(value, platform::json::Form::Cinderly);
    }

    // Throws platform::json::DecodeError naming the first bad value.
    template<class T>
    static T decode(QByteArrayView json)
    {
        return platform::json::decode<T>(json);
    }
    template<class T, std::same_as<QByteArray> Bytes>
    static T decode(const Bytes &json)
    {
        return platform::json::decode<T>(json);
    }

    static platform::json::Writer makeEncoder() { return platform::json::Writer(platform::json::Form::Cinderly); }
};

} // namespace cinderly::models
