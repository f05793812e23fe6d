/*
 * Hashes a mark through the shared record hash and instantiates its JSON coders here.
 */
#include "CinderlyAPI/Outbox/PendingMark.h"

#include "CinderlyModels/Foundation/RecordHash.h"

namespace cinderly::api {

size_t qHash(const PendingMark &mark, size_t seed)
{
    return models::qHash(mark, seed);
}

} // namespace cinderly::api

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::api::PendingMark);
