#pragma once

#include "TesselCore/SupportTicketRecords.h"

#include "Platform/Json/Json.h"

#include <QtCore/qlist.h>

#include <boost/describe/class.hpp>

#include <chrono>
#include <optional>

namespace tessel {

// The service's plan for uploading one attachment in numbered parts, from 1; received lists the
// parts it already holds.
struct SupportUpload
{
    SupportFile attachment;
    qint64 partSize = 0;
    qint64 partCount = 0;
    std::optional<QList<qint64>> received;

    bool operator==(const SupportUpload &) const = default;
};
BOOST_DESCRIBE_STRUCT(SupportUpload, (), (attachment, partSize, partCount, received))

// The time allowed for moving a number of bytes: one second per 32 KiB, at least 180 seconds.
struct SupportTransfer
{
    static double timeoutSeconds(qint64 bytes);
    static std::chrono::milliseconds timeout(qint64 bytes);
};

} // namespace tessel

// Compiled once, in SupportRecords.cpp.
PLATFORM_JSON_EXTERN_CODERS(tessel::SupportUpload);
