#pragma once

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/MarkPreset.h"

#include <boost/describe/class.hpp>

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/quuid.h>

#include <cstdint>
#include <optional>

namespace cinderly {

// A photo made ready for a note: two JPEG renditions. Two with the same bytes but different ids are
// different photos.
struct PreparedImage
{
    QUuid id;
    QByteArray display;
    QByteArray thumbnail;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t thumbWidth = 0;
    std::int64_t thumbHeight = 0;
    // When the photo was taken, as far as its metadata tells.
    std::optional<Date> captureTime;

    bool operator==(const PreparedImage &) const = default;
};

BOOST_DESCRIBE_STRUCT(PreparedImage, (), (id, display, thumbnail, width, height, thumbWidth, thumbHeight, captureTime))
size_t qHash(const PreparedImage &value, size_t seed = 0);

// A note about to be added to a smoke.
struct NewNote
{
    QString text;
    std::optional<MarkPreset> preset;
    Date time;
    QList<PreparedImage> photos;
    // The queued action this note carries out: its id gives the note's idempotency key and the
    // note counts as made at `time`, so that a replay after a restart sends the same request.
    std::optional<QUuid> queuedActionID;
};

} // namespace cinderly
