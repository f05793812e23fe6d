/*
 * Converts between clock time, JSON numbers and the signed millisecond count that a Timestamp
 * holds. Fractions are rounded to whole milliseconds on the way in, and decoding throws on a
 * number it cannot represent. Arithmetic between counts clamps at the int64 limits instead, so it
 * returns a value for every pair of inputs.
 */
#include "CinderlyModels/Foundation/Timestamp.h"

#include "Platform/Int64Range.h"
#include "Platform/Json/Element.h"
#include "Platform/Json/Errors.h"
#include "Platform/Json/Writer.h"

#include <cmath>
#include <limits>

namespace cinderly::models {

namespace {

std::int64_t roundedMilliseconds(double milliseconds)
{
    // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3. Rounding comes before the range
    // check so that the value checked is the very one cast.
    const double rounded = std::round(milliseconds);
    // Checked before the cast: a double outside the int64 range has no defined conversion.
    if (!platform::fitsInt64(rounded))
        throw platform::json::DecodeError::dataCorrupted(QStringLiteral("A timestamp must lie within the range of 64-bit milliseconds."));
    return std::int64_t(rounded);
}

} // namespace

Timestamp Timestamp::now()
{
    return fromDate(std::chrono::system_clock::now());
}

Timestamp Timestamp::fromDate(std::chrono::system_clock::time_point date)
{
    const double seconds = std::chrono::duration<double>(date.time_since_epoch()).count();
    // For example, 0.0625 seconds gives 62.5 and is stored as 63; the same distance before 1970 is
    // stored as -63.
    return Timestamp{std::int64_t(std::round(seconds * 1000))};
}

std::chrono::milliseconds Timestamp::duration(Timestamp since) const
{
    std::int64_t difference = 0;
    // Overflow needs operands of opposite sign, so comparing them tells which end was passed: the
    // int64 minimum less 1 stays at the minimum.
    if (__builtin_sub_overflow(milliseconds, since.milliseconds, &difference))
        difference = milliseconds < since.milliseconds ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return std::chrono::milliseconds(difference);
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // A sum overflows only when both operands have the same sign, so the sign of b alone picks the
    // end.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

void jsonEncode(platform::json::Writer &writer, const Timestamp &value)
{
    writer.writeInt64(value.milliseconds);
}

void jsonDecode(const platform::json::Element &element, Timestamp &value)
{
    using Type = platform::json::Element::Type;
    switch (element.type()) {
    // Read without going through double, which cannot hold every integer beyond 2^53 exactly.
    case Type::Integer:
        value.milliseconds = element.toInt64();
        return;
    case Type::Unsigned:
    case Type::Double: {
        const double number = element.toDouble();
        if (!std::isfinite(number))
            throw platform::json::DecodeError::dataCorrupted(QStringLiteral("A timestamp must be finite."));
        // The member is assigned only after every check has passed, so a refused number leaves the
        // old value in place. 1500.5 is stored as 1501.
        value.milliseconds = roundedMilliseconds(number);
        return;
    }
    default:
        throw platform::json::DecodeError::typeMismatch("a number", platform::json::Element::typeName(element.type()));
    }
}

} // namespace cinderly::models
