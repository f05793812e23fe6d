#pragma once

#include "TesselCore/DomainError.h"

#include <stdexcept>

namespace tessel {

// The failures of building a diagnostic archive; what() is the text shown to the user.
class DiagnosticArchiveError : public std::runtime_error, public SafeLoggable
{
public:
    enum class Case { tooLarge, noLogEntries };

    explicit DiagnosticArchiveError(Case which);

    Case which() const { return m_case; }
    QString localizedDescription() const;
    QString safeDescription() const override { return localizedDescription(); }

    bool operator==(const DiagnosticArchiveError &other) const { return m_case == other.m_case; }

private:
    Case m_case;
};

} // namespace tessel
