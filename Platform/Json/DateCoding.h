#pragma once

// A date to the millisecond as milliseconds since 1970, the form of the files the application
// shares with its other programs. A date has no JSON form of its own: a record names its date
// members with Options::millisecondsSince1970, so no date is written in a form nobody chose.

#include <chrono>

namespace platform::json {

class Element;
class Writer;

using MillisecondDate = std::chrono::sys_time<std::chrono::milliseconds>;

// A whole number.
void writeMillisecondsSince1970(Writer &writer, MillisecondDate date);
// Any number, rounded half away from zero to the millisecond, as a double reads it; throws
// DecodeError for another type or a number beyond what a MillisecondDate holds.
MillisecondDate readMillisecondsSince1970(const Element &element);

} // namespace platform::json
