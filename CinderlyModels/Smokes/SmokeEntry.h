#pragma once

// The journal of a smoke: notes with their photos.

#include "CinderlyModels/Foundation/Nullable.h"
#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokes/Mark.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace cinderly::models {

// One photo of a journal entry. The paths are the service's; images are fetched by id and
// rendition.
struct SmokePhoto
{
    QString id;
    QString smokeId;
    QString entryId;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t thumbWidth = 0;
    std::int64_t thumbHeight = 0;
    std::int64_t bytes = 0;
    QString displayPath;
    QString thumbPath;
    std::optional<QString> uploadedBy;
    Timestamp createdAt;

    bool operator==(const SmokePhoto &) const = default;
};

// A photo shown small, as the cover of a smoke.
struct SmokePhotoRef
{
    QString photoId;
    QString thumbPath;
    std::int64_t thumbWidth = 0;
    std::int64_t thumbHeight = 0;

    bool operator==(const SmokePhotoRef &) const = default;
};

struct SmokeEntry
{
    QString id;
    QString smokeId;
    Timestamp at;
    QString text;
    std::optional<MarkKind> preset;
    std::vector<SmokePhoto> photos;
    std::optional<QString> authorAccountId;
    std::optional<Timestamp> clientCreatedAt;
    Timestamp createdAt;
    Timestamp updatedAt;

    bool operator==(const SmokeEntry &) const = default;
};

// A new note. The application always sends both times: the moment the note is about and the
// moment it was written, which the journal outbox may send much later.
struct CreateSmokeEntryRequest
{
    std::optional<QString> text;
    std::optional<MarkKind> preset;
    std::optional<Timestamp> at;
    std::optional<Timestamp> clientCreatedAt;

    // Empty, as a body read without keys is.
    CreateSmokeEntryRequest() = default;
    // A note as the application sends it, with both times.
    CreateSmokeEntryRequest(std::optional<QString> text, std::optional<MarkKind> preset, Timestamp at, Timestamp clientCreatedAt)
        : text(std::move(text)), preset(std::move(preset)), at(at), clientCreatedAt(clientCreatedAt)
    {
    }

    bool operator==(const CreateSmokeEntryRequest &) const = default;
};

// A change to a note. Fields left empty stay as they are; null removes the preset.
struct UpdateSmokeEntryRequest
{
    std::optional<QString> text;
    std::optional<Nullable<MarkKind>> preset;
    std::optional<Timestamp> at;

    bool operator==(const UpdateSmokeEntryRequest &) const = default;
};

BOOST_DESCRIBE_STRUCT(SmokePhoto, (), (id, smokeId, entryId, width, height, thumbWidth, thumbHeight, bytes, displayPath,
                                       thumbPath, uploadedBy, createdAt))
BOOST_DESCRIBE_STRUCT(SmokePhotoRef, (), (photoId, thumbPath, thumbWidth, thumbHeight))
BOOST_DESCRIBE_STRUCT(SmokeEntry, (), (id, smokeId, at, text, preset, photos, authorAccountId, clientCreatedAt, createdAt,
                                       updatedAt))
BOOST_DESCRIBE_STRUCT(CreateSmokeEntryRequest, (), (text, preset, at, clientCreatedAt))
BOOST_DESCRIBE_STRUCT(UpdateSmokeEntryRequest, (), (text, preset, at))

} // namespace cinderly::models

// Compiled once, in SmokeEntry.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SmokePhoto);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SmokePhotoRef);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SmokeEntry);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CreateSmokeEntryRequest);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::UpdateSmokeEntryRequest);
