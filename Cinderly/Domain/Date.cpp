/*
 * Reads the clock through Timestamp, whose date() yields the millisecond Date.
 */
#include "Cinderly/Domain/Date.h"

#include "CinderlyModels/Foundation/Timestamp.h"

namespace cinderly {

Date currentDate()
{
    return models::Timestamp::now().date();
}

} // namespace cinderly
