#pragma once

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/MarkPreset.h"

#include <boost/describe/class.hpp>

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly {

// One photo of a smoke note.
struct SmokePhoto
{
    // "pending-" and its outbox key while it waits to be uploaded.
    QString id;
    QString noteID;
    // Pixel sizes of the display image and the thumbnail.
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t thumbWidth = 0;
    std::int64_t thumbHeight = 0;
    Date createdAt;
    // The local JPEG thumbnail, only while the photo waits in the outbox.
    std::optional<QByteArray> pendingThumbnail;

    bool hasPendingThumbnail() const { return pendingThumbnail.has_value(); }

    bool operator==(const SmokePhoto &) const = default;
};

BOOST_DESCRIBE_STRUCT(SmokePhoto, (), (id, noteID, width, height, thumbWidth, thumbHeight, createdAt, pendingThumbnail))
size_t qHash(const SmokePhoto &value, size_t seed = 0);

// A note of a smoke's journal, pending ones included.
struct SmokeNote
{
    // "pending-" and its outbox key while it waits to be sent.
    QString id;
    Date time;
    QString text;
    std::optional<MarkPreset> preset;
    QList<SmokePhoto> photos;
    // The author's account id; absent while pending.
    std::optional<QString> author;
    bool isPending = false;

    // The preset's label with the text, else the text, else "Photo" or the number of photos.
    QString title() const;

    bool operator==(const SmokeNote &) const = default;
};

BOOST_DESCRIBE_STRUCT(SmokeNote, (), (id, time, text, preset, photos, author, isPending))
size_t qHash(const SmokeNote &value, size_t seed = 0);

} // namespace cinderly
