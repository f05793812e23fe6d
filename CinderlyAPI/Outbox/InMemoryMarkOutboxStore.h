#pragma once

#include "CinderlyAPI/Outbox/MarkOutboxStore.h"

#include <mutex>

namespace cinderly::api {

// A mark queue in memory, for tests and previews; any thread may use it.
class InMemoryMarkOutboxStore final : public MarkOutboxStore
{
public:
    explicit InMemoryMarkOutboxStore(std::vector<PendingMark> marks = {}) : m_marks(std::move(marks)) {}

    std::vector<PendingMark> load() override;
    void save(const std::vector<PendingMark> &marks) override;

    std::vector<PendingMark> marks() const;

private:
    mutable std::mutex m_mutex;
    std::vector<PendingMark> m_marks;
};

} // namespace cinderly::api
