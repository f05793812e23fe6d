#pragma once

#include "CinderlyAPI/Core/IdempotencyKey.h"
#include "CinderlyAPI/Outbox/PendingPhoto.h"

#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokes/SmokeEntry.h"

#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <optional>
#include <vector>

namespace cinderly::api {

// One queued journal entry: a note still to create on the service, or photos still to add to an
// entry that exists there. Its key is its identity in the queue.
struct PendingEntry
{
    // Sent when the entry is created.
    IdempotencyKey key;
    QString smokeID;
    // Every field absent for an entry that only adds photos.
    models::CreateSmokeEntryRequest request;
    // Still to upload, in the order given.
    std::vector<PendingPhoto> photos;
    // The service's entry, once it exists.
    std::optional<QString> entryID;
    models::Timestamp queuedAt;
    // Uploaded to the entry `entryID` names. Their files stay until the entry is done, so that the
    // photos can go again to a new entry should the service lose that one. Left out of the file
    // when empty.
    std::optional<std::vector<PendingPhoto>> uploadedPhotos;

    // Every photo with files in the outbox folder: the uploaded ones, then those still to upload.
    std::vector<PendingPhoto> photosWithFiles() const;

    bool operator==(const PendingEntry &) const = default;
};

BOOST_DESCRIBE_STRUCT(PendingEntry, (), (key, smokeID, request, photos, entryID, queuedAt, uploadedPhotos))

size_t qHash(const PendingEntry &entry, size_t seed = 0);

} // namespace cinderly::api

// Compiled once, in PendingEntry.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::api::PendingEntry);
