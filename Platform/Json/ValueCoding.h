#pragma once

// The two entry points that every coder recurses through; defined in Coders.h.

namespace platform::json {

class Element;
class Writer;

template<class T>
void encodeValue(Writer &writer, const T &value);

template<class T>
void decodeValue(const Element &element, T &value);

} // namespace platform::json
