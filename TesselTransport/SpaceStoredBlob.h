#pragma once

#include <QtCore/qbytearray.h>

#include <cstdint>

namespace tessel {

// A blob as the store hands it out: its revision and key generation come from the answer's
// headers, the envelope is the body exactly as received.
struct SpaceStoredBlob
{
    std::uint64_t revision = 0;
    std::uint64_t keyGeneration = 0;
    QByteArray envelope;

    bool operator==(const SpaceStoredBlob &) const = default;
};

} // namespace tessel
