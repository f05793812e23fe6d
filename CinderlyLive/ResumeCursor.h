#pragma once

#include "CinderlyAPI/Core/APIRequest.h"

#include "CinderlyModels/Foundation/Timestamp.h"

#include "Platform/Json/ExternCoders.h"
#include "Platform/Json/Json.h"

#include <QtCore/qlist.h>

#include <cstdint>
#include <optional>

namespace cinderly::live {

// Where a live stream resumes: the last sequence number and the newest reading applied. Owners
// may keep it as JSON ({"lastSeq", "lastReadingAt"}, each left out when unknown).
struct ResumeCursor
{
    std::optional<std::int64_t> lastSeq;
    std::optional<models::Timestamp> lastReadingAt;

    // "since" and then "readingsSince", each only when known.
    QList<api::QueryItem> queryItems() const;

    bool operator==(const ResumeCursor &) const = default;
};

size_t qHash(const ResumeCursor &cursor, size_t seed = 0);

BOOST_DESCRIBE_STRUCT(ResumeCursor, (), (lastSeq, lastReadingAt))

} // namespace cinderly::live

// Compiled once, in ResumeCursor.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::live::ResumeCursor);
