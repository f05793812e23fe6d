#pragma once

#include "TesselAccount/SupportContext.h"

#include <mutex>

namespace tessel {

// Keeps the guest token in memory for the life of the object (tests, benchmarks); any thread may
// use it.
class InMemorySupportGuestStore final : public SupportGuestStore
{
public:
    std::optional<QString> load() override;
    void save(const std::optional<QString> &token) override;

private:
    std::mutex m_mutex;
    std::optional<QString> m_token;
};

} // namespace tessel
