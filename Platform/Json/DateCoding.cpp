#include "Platform/Json/DateCoding.h"

#include "Platform/Int64Range.h"
#include "Platform/Json/Element.h"
#include "Platform/Json/Errors.h"
#include "Platform/Json/Writer.h"

#include <cmath>
#include <cstdint>

namespace platform::json {

void writeMillisecondsSince1970(Writer &writer, MillisecondDate date)
{
    writer.writeInt64(date.time_since_epoch().count());
}

MillisecondDate readMillisecondsSince1970(const Element &element)
{
    const double rounded = std::round(element.toDouble());
    // Checked before the cast: a double outside the int64 range has no defined conversion.
    if (!fitsInt64(rounded))
        throw DecodeError::dataCorrupted(QStringLiteral("A date must lie within the range of 64-bit milliseconds."));
    return MillisecondDate(std::chrono::milliseconds(std::int64_t(rounded)));
}

} // namespace platform::json
