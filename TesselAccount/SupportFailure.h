#pragma once

#include <QtCore/qstring.h>

#include <exception>

namespace tessel {

// The support model's own refusals, each with the sentence the support window shows.
class SupportFailure : public std::exception
{
public:
    enum class Case {
        invalidFile,
        fileTooLarge,
        tooManyFiles,
        replyTooLarge,
        diagnosticsUnavailable,
        diagnosticsTooLarge,
        accountChanged,
    };

    explicit SupportFailure(Case value) : m_case(value) {}

    Case value() const { return m_case; }
    QString localizedDescription() const;
    const char *what() const noexcept override;

    bool operator==(const SupportFailure &other) const { return m_case == other.m_case; }

private:
    Case m_case;
};

} // namespace tessel
