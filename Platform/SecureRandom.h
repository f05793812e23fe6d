#pragma once

#include <QtCore/qbytearray.h>

#include <cstddef>

namespace platform {

// The system's cryptographic random source. It never hands out weak or partial bytes: when the
// source fails, the process stops.
struct SecureRandom
{
    static void fill(void *data, std::size_t size);
    static QByteArray bytes(qsizetype count);
};

} // namespace platform
