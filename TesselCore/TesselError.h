#pragma once

#include "TesselCore/DomainError.h"

#include <QtCore/qstring.h>

#include <exception>
#include <string>

namespace tessel {

// What a call of the Tessel service fails with. Each error carries a sentence for the user and a
// separate text for the log that never includes the transport message.
class TesselError : public std::exception, public SafeLoggable
{
public:
    enum class Kind { status, transport, invalidResponse };

    // The service answered with a status the operation does not accept.
    static TesselError status(int httpStatus);
    // No usable answer arrived; the message is technical and never logged through safeDescription.
    static TesselError transport(const QString &message);
    // An answer arrived but cannot be used.
    static TesselError invalidResponse();

    Kind kind() const { return m_kind; }
    int httpStatus() const { return m_status; }
    QString transportMessage() const { return m_message; }

    QString localizedDescription() const;
    QString safeDescription() const override;
    const char *what() const noexcept override { return m_what.c_str(); }

    bool operator==(const TesselError &other) const;

private:
    TesselError(Kind kind, int status, QString message);

    Kind m_kind;
    int m_status = 0;
    QString m_message;
    std::string m_what;
};

// What the preparation of a diagnostic upload fails with before anything is sent.
class DiagnosticsInputError : public std::exception, public SafeLoggable
{
public:
    enum class Case { emptyArchive, archiveTooLarge, descriptionTooLong };

    explicit DiagnosticsInputError(Case value);

    Case value() const { return m_case; }

    QString localizedDescription() const;
    QString safeDescription() const override;
    const char *what() const noexcept override { return m_what.c_str(); }

    bool operator==(const DiagnosticsInputError &other) const { return m_case == other.m_case; }

private:
    Case m_case;
    std::string m_what;
};

} // namespace tessel
