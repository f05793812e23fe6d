#pragma once

#include "Cinderly/Domain/Date.h"

#include <boost/describe/class.hpp>

#include <QtCore/qstring.h>
#include <QtCore/quuid.h>

#include <optional>

namespace cinderly {

// A moment on a cook's timeline: a quick note from a preset, a free note, or a mark the service
// wrote by itself.
struct Mark
{
    // "pending-" and the outbox key while it waits on this device.
    QString id;
    Date time;
    // A preset's kind ("spritzed", ..., "note") or one the service writes ("cook-started", ...).
    QString kind;
    QString text;
    std::optional<QString> foodItemID;
    bool isAutomatic = false;
    std::optional<QString> author;
    bool isPending = false;
    bool edited = false;

    QString displayTitle() const;

    bool operator==(const Mark &) const = default;
};

BOOST_DESCRIBE_STRUCT(Mark, (), (id, time, kind, text, foodItemID, isAutomatic, author, isPending, edited))
size_t qHash(const Mark &value, size_t seed = 0);

// A mark a person asks for, before the service has it.
struct NewMark
{
    QString kind;
    QString text;
    Date time;
    std::optional<QString> foodItemID;
    // The queued action this mark carries out: its id gives the mark's idempotency key, so that a
    // replay after a restart is a repeat the service recognises.
    std::optional<QUuid> queuedActionID;
};

} // namespace cinderly
