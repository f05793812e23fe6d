#pragma once

#include <QtCore/qstring.h>

#include <stdexcept>

namespace tessel {

// A value that can describe itself in a log line without user data, tokens, addresses or a peer's
// message.
class SafeLoggable
{
public:
    virtual ~SafeLoggable() = default;
    virtual QString safeDescription() const = 0;
};

// The error domains of this system's own platform failures. Only these are named in log texts;
// any other domain is logged as the word "code".
struct ErrorDomain
{
    static QString file();    // file-system operations, with the FileErrorCode values
    static QString posix();   // a failed system call, with its errno value
    static QString network(); // network transfers

    static bool isSystemDomain(QStringView domain);
};

// Codes of the file domain. The same failure keeps one code everywhere it is raised.
enum FileErrorCode : int {
    fileNoSuchFile = 4,
    fileReadUnknown = 256,
    fileWriteUnknown = 512,
    fileWriteNoPermission = 513,
    fileWriteInvalidFileName = 514,
};

// A failure that names its domain and numeric code, as platform errors do. The text of what() holds
// only the domain and the code, so it is safe wherever it ends up.
class DomainError : public std::runtime_error
{
public:
    DomainError(const QString &domain, int code);

    QString domain() const { return m_domain; }
    int code() const { return m_code; }

    // The POSIX domain error of an errno value.
    static DomainError fromErrno(int errnoValue);

private:
    QString m_domain;
    int m_code;
};

} // namespace tessel
