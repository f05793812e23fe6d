#pragma once

#include "CinderlyAPI/Outbox/InMemoryJournalOutboxStore.h"
#include "CinderlyAPI/Outbox/JournalOutboxStore.h"

#include "TesselCore/DomainError.h"

#include <cerrno>

namespace apitest {

// An in-memory journal store that fails on request, as a full or broken disk does: the write of
// the n-th file (counted from the first) with `writeFailure`, and every save while `failSaves` is
// set with `saveFailure` (a full disk unless a test says otherwise).
class FaultyJournalStore final : public cinderly::api::JournalOutboxStore
{
public:
    std::vector<cinderly::api::PendingEntry> load() override { return inner.load(); }
    void save(const std::vector<cinderly::api::PendingEntry> &entries) override
    {
        ++saves;
        if (failSaves)
            throw saveFailure;
        inner.save(entries);
    }
    void writeFile(const QByteArray &bytes, const QString &name) override
    {
        if (++writes == failWrite)
            throw writeFailure;
        inner.writeFile(bytes, name);
    }
    QByteArray readFile(const QString &name) override { return inner.readFile(name); }
    void removeFile(const QString &name) override { inner.removeFile(name); }
    void removeAll() override { inner.removeAll(); }

    cinderly::api::InMemoryJournalOutboxStore inner;
    int failWrite = 0;
    tessel::DomainError writeFailure{tessel::ErrorDomain::file(), tessel::fileWriteUnknown};
    tessel::DomainError saveFailure{tessel::ErrorDomain::posix(), ENOSPC};
    bool failSaves = false;
    int writes = 0;
    int saves = 0;
};

} // namespace apitest
