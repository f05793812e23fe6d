#pragma once

#include "TesselCore/DomainError.h"

#include <QtCore/qstring.h>

#include <exception>
#include <optional>
#include <string>

namespace tessel {

// A support request the service refused: its status, its reason code when well formed, and
// whether a guest asked. Carries the sentence the support window shows and a log text that holds
// no token and no body.
class SupportServiceError : public std::exception, public SafeLoggable
{
public:
    // A reason of more than 64 characters, or with anything but "a" to "z" and "_", is dropped.
    SupportServiceError(int status, std::optional<QString> reason, bool guest);

    int status() const { return m_status; }
    const std::optional<QString> &reason() const { return m_reason; }
    bool guest() const { return m_guest; }

    QString localizedDescription() const;
    QString safeDescription() const override;
    const char *what() const noexcept override { return m_what.c_str(); }
    // The ticket changed elsewhere.
    bool isConflict() const;

    bool operator==(const SupportServiceError &other) const;

private:
    int m_status;
    std::optional<QString> m_reason;
    bool m_guest;
    std::string m_what;
};

} // namespace tessel
