#pragma once

#include "TesselTransport/SpaceRefusal.h"

#include <exception>

namespace tessel {

// The store declined a request and named its reason. Failures without a readable reason are
// TesselError values instead.
class SpaceStoreError : public std::exception
{
public:
    static SpaceStoreError refused(SpaceRefusal refusal, int status)
    {
        return SpaceStoreError(std::move(refusal), status);
    }

    const SpaceRefusal &refusal() const { return m_refusal; }
    int status() const { return m_status; }

    bool operator==(const SpaceStoreError &other) const
    {
        return m_refusal == other.m_refusal && m_status == other.m_status;
    }

    // The reason is the service's text, so it stays out of what() and thus out of log lines.
    const char *what() const noexcept override { return "tessel::SpaceStoreError"; }

private:
    SpaceStoreError(SpaceRefusal refusal, int status) : m_refusal(std::move(refusal)), m_status(status) {}

    SpaceRefusal m_refusal;
    int m_status;
};

} // namespace tessel
