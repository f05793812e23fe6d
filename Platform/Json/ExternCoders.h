#pragma once

// A record family's coders compiled once, in the family's source file, instead of in every file
// that codes one of its records (and again in every record that nests one). At the end of the
// family's header, outside any namespace:
//
//     // Compiled once, in Smoke.cpp.
//     PLATFORM_JSON_EXTERN_CODERS(cinderly::models::Smoke);
//
// and at the end of Smoke.cpp:
//
//     PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::Smoke);
//
// A record declared extern and instantiated nowhere fails to link (an undefined
// platform::json::decodeValue<...>); a record declared nowhere is still coded, only compiled
// wherever it is used. The alternatives of a tagged union are coded through their union and
// need neither.
//
// Only the coders' declarations are needed here, so a header that describes records but does not
// code them itself can declare them extern without including the codec.

namespace platform::json {
class Element;
class Writer;
template<class T>
void encodeValue(Writer &writer, const T &value);
template<class T>
void decodeValue(const Element &element, T &value);
} // namespace platform::json

#define PLATFORM_JSON_EXTERN_CODERS(...)                                                                   \
    extern template void platform::json::encodeValue<__VA_ARGS__>(platform::json::Writer &, const __VA_ARGS__ &); \
    extern template void platform::json::decodeValue<__VA_ARGS__>(const platform::json::Element &, __VA_ARGS__ &)

#define PLATFORM_JSON_INSTANTIATE_CODERS(...)                                                       \
    template void platform::json::encodeValue<__VA_ARGS__>(platform::json::Writer &, const __VA_ARGS__ &); \
    template void platform::json::decodeValue<__VA_ARGS__>(const platform::json::Element &, __VA_ARGS__ &)
