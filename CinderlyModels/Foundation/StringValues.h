#pragma once

// The two kinds of string-valued fields that tolerate values this build does not know.

#include "Platform/Json/Element.h"
#include "Platform/Json/RawValues.h"
#include "Platform/Json/Writer.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

#include <utility>

namespace cinderly::models {

// A closed enum with a lenient raw-value table: an unknown string reads as `unrecognized`, and
// the string itself is not kept.
template<class E>
concept LenientStringEnum = platform::json::LenientEnum<E>;

using platform::json::allCases;
using platform::json::fromRawValue;
using platform::json::rawValue;

// An open set of strings: any string is a value and is kept as received. Known values are
// constants of the derived type.
template<class Derived>
struct OpenStringValue
{
    QString rawValue;

    OpenStringValue() = default;
    // Never fails; written bare, as a literal would be: `AlertKind kind = u"grill-off"_s;`.
    OpenStringValue(QString raw) : rawValue(std::move(raw)) {}

    const QString &description() const { return rawValue; }

    friend bool operator==(const Derived &a, const Derived &b) { return a.rawValue == b.rawValue; }
    friend size_t qHash(const Derived &value, size_t seed = 0) { return ::qHash(value.rawValue, seed); }
};

template<class Derived>
void jsonEncode(platform::json::Writer &writer, const OpenStringValue<Derived> &value)
{
    writer.writeString(QStringView(value.rawValue));
}

template<class Derived>
void jsonDecode(const platform::json::Element &element, OpenStringValue<Derived> &value)
{
    value.rawValue = element.toString();
}

} // namespace cinderly::models
