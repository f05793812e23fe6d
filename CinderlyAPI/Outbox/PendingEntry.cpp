/*
 * Joins an entry's photo lists, hashes it with the shared record hash and instantiates its JSON
 * coders.
 */
#include "CinderlyAPI/Outbox/PendingEntry.h"

#include "CinderlyModels/Foundation/RecordHash.h"

namespace cinderly::api {

std::vector<PendingPhoto> PendingEntry::photosWithFiles() const
{
    // An absent uploaded list counts as empty; two uploaded and one waiting give three.
    std::vector<PendingPhoto> all = uploadedPhotos.value_or(std::vector<PendingPhoto>());
    all.insert(all.end(), photos.begin(), photos.end());
    return all;
}

size_t qHash(const PendingEntry &entry, size_t seed)
{
    return models::qHash(entry, seed);
}

} // namespace cinderly::api

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::api::PendingEntry);
