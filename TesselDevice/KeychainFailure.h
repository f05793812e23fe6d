#pragma once

#include "TesselCore/DomainError.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>
#include <QtCore/qglobal.h>

#include <exception>
#include <string>

namespace tessel {

// A keychain call that failed, with its status code. Equal failures have equal codes; neither text
// carries anything but the code and a fixed sentence.
class KeychainFailure : public std::exception, public SafeLoggable
{
public:
    explicit KeychainFailure(qint32 status);

    qint32 status() const { return m_status; }

    // "Keychain: <what the code means> (<code>)".
    QString localizedDescription() const;
    // "Keychain OSStatus=<code>".
    QString safeDescription() const override;
    const char *what() const noexcept override { return m_what.c_str(); }

    bool operator==(const KeychainFailure &other) const { return m_status == other.m_status; }

private:
    qint32 m_status;
    std::string m_what;
};

inline size_t qHash(const KeychainFailure &failure, size_t seed = 0) noexcept
{
    return ::qHash(failure.status(), seed);
}

} // namespace tessel
