#include "Cinderly/Domain/Date.h"

#include "CinderlyModels/Foundation/Timestamp.h"
#include "Platform/Int64Range.h"

#include <cmath>

namespace cinderly {

Date currentDate()
{
    return models::Timestamp::now().date();
}

std::optional<Date> dateFromMilliseconds(double milliseconds)
{
    const double rounded = std::round(milliseconds);
    // Checked before the cast: a double outside the int64 range has no defined conversion.
    if (!platform::fitsInt64(rounded))
        return std::nullopt;
    return Date(std::chrono::milliseconds(std::int64_t(rounded)));
}

} // namespace cinderly
