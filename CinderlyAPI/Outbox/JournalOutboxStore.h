#pragma once

#include "CinderlyAPI/Outbox/PendingEntry.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <optional>
#include <vector>

namespace cinderly::api {

// Where the journal outbox keeps its queue and the files of queued photos.
class JournalOutboxStore
{
public:
    virtual ~JournalOutboxStore() = default;

    // The queue in order; empty when none was ever saved, or when a queue that does not decode was
    // set aside. Throws when it cannot be read.
    virtual std::vector<PendingEntry> load() = 0;
    // Where the last load kept a queue that does not decode; none when it set nothing aside.
    virtual std::optional<QString> setAsideQueue() const { return std::nullopt; }
    // Replaces the whole queue. Throws.
    virtual void save(const std::vector<PendingEntry> &entries) = 0;
    // Writes one photo file whole. Throws.
    virtual void writeFile(const QByteArray &bytes, const QString &name) = 0;
    // The whole file; throws when it is missing or cannot be read.
    virtual QByteArray readFile(const QString &name) = 0;
    // Never fails: a missing file and a failure are passed over.
    virtual void removeFile(const QString &name) = 0;
    // Removes the queue and every file. Never fails.
    virtual void removeAll() = 0;
};

} // namespace cinderly::api
