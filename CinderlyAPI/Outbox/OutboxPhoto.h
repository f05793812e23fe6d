#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qhashfunctions.h>

namespace cinderly::api {

// A photo handed to the journal outbox: both JPEG renditions as prepared for upload, and their
// pixel sizes. Never stored as such.
struct OutboxPhoto
{
    QByteArray display;
    QByteArray thumb;
    qint64 width = 0;
    qint64 height = 0;
    qint64 thumbWidth = 0;
    qint64 thumbHeight = 0;

    bool operator==(const OutboxPhoto &) const = default;
};

inline size_t qHash(const OutboxPhoto &photo, size_t seed = 0)
{
    return qHashMulti(seed, photo.display, photo.thumb, photo.width, photo.height, photo.thumbWidth, photo.thumbHeight);
}

} // namespace cinderly::api
