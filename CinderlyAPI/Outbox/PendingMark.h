#pragma once

#include "CinderlyAPI/Core/IdempotencyKey.h"

#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokes/Mark.h"

#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

namespace cinderly::api {

// One cook mark waiting in the mark outbox, with the key every attempt to create it sends.
struct PendingMark
{
    IdempotencyKey key;
    // Upper-case "ID" in the queue file, unlike the service's "cookId".
    QString cookID;
    models::CreateMarkRequest request;
    models::Timestamp queuedAt;

    bool operator==(const PendingMark &) const = default;
};

BOOST_DESCRIBE_STRUCT(PendingMark, (), (key, cookID, request, queuedAt))

size_t qHash(const PendingMark &mark, size_t seed = 0);

} // namespace cinderly::api

// Compiled once, in PendingMark.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::api::PendingMark);
