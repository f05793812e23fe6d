#pragma once

#include "CinderlyAPI/Core/IdempotencyKey.h"

#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

namespace cinderly::api {

// One queued photo of a journal entry. Its renditions are two files of the outbox folder, named
// "<entry key>-<photo key>-display.jpg" and "-thumb.jpg" after the keys they were stored under;
// the names never change, even when the photo or its entry later gets a new key.
struct PendingPhoto
{
    // Sent with the photo's upload.
    IdempotencyKey key;
    QString displayFile;
    QString thumbFile;
    qint64 width = 0;
    qint64 height = 0;
    qint64 thumbWidth = 0;
    qint64 thumbHeight = 0;

    // The names of the two files of a photo stored under these keys.
    static QString displayFileName(const IdempotencyKey &entryKey, const IdempotencyKey &photoKey);
    static QString thumbFileName(const IdempotencyKey &entryKey, const IdempotencyKey &photoKey);
    // A name the outbox itself makes: two keys and a rendition suffix, so it cannot leave the
    // outbox folder or name anything else in it.
    static bool isOutboxFileName(QStringView name);
    // Both file names are the outbox's own, made for one pair of keys. The queue file is shared with
    // other programs, so names read back from it are checked before any file is touched.
    bool hasOutboxFileNames() const;

    bool operator==(const PendingPhoto &) const = default;
};

BOOST_DESCRIBE_STRUCT(PendingPhoto, (), (key, displayFile, thumbFile, width, height, thumbWidth, thumbHeight))

size_t qHash(const PendingPhoto &photo, size_t seed = 0);

} // namespace cinderly::api

// Compiled once, in PendingPhoto.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::api::PendingPhoto);
