#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qbytearrayview.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace tessel {

// What a shared space stores as its blob: the space, key generation and revision a write is based
// on, its writer, and the writer's signature and encrypted content, which stay opaque here.
//
// The encoded form is a fixed sequence of tagged items (text, bytes, number) with 64-bit big-endian
// lengths and numbers, headed by the domain text by which a reader recognises it.
struct SpaceBlobEnvelope
{
    static const QString domain;

    std::uint64_t formatVersion = 0;
    QString spaceID;
    std::uint64_t keyGeneration = 0;
    std::uint64_t baseRevision = 0;
    QString author;
    QByteArray signature;
    QByteArray ciphertext;

    bool operator==(const SpaceBlobEnvelope &) const = default;

    QByteArray encoded() const;
    // Nothing unless the bytes are exactly one envelope. Lengths are checked against what remains
    // before anything is copied, so a hostile length costs nothing.
    static std::optional<SpaceBlobEnvelope> fromEncoded(QByteArrayView bytes);
};

} // namespace tessel
