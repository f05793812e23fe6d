#pragma once

#include "Platform/WholeFileWrite.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <exception>
#include <iosfwd>
#include <optional>

namespace cinderly {

// The one failure the service layer hands to the store, the application model and the views. Its
// description is the sentence the user reads: what did not happen and, where it matters, what to do.
class ServiceError : public std::exception
{
public:
    enum class Kind {
        vendorAlreadyLinked,
        message,
        offline,
        unreachable,
        // The service answered with a fault of its own: the request may have been applied.
        serverError,
        // The caller stopped waiting; nothing is shown for it.
        cancelled,
        concurrentCookLimit,
        smokerLimit,
        cookAlreadyRunning,
        vendorRejected,
        vendorUnavailable,
        rateLimited,
        adapterPaused,
        notFound,
        notConnected,
        // A file of the user's (an export) could not be written here; says why.
        fileNotWritten,
        // What the user wrote (a note, a mark, photos) could not be kept on this device; says why.
        notStoredOnDevice,
    };

    // The id of the Pit Boss account that is linked already, when the service named it.
    static ServiceError vendorAlreadyLinked(std::optional<QString> accountID);
    static ServiceError message(QString text);
    static ServiceError offline() { return ServiceError(Kind::offline); }
    static ServiceError unreachable() { return ServiceError(Kind::unreachable); }
    static ServiceError serverError() { return ServiceError(Kind::serverError); }
    static ServiceError cancelled() { return ServiceError(Kind::cancelled); }
    static ServiceError concurrentCookLimit() { return ServiceError(Kind::concurrentCookLimit); }
    static ServiceError smokerLimit() { return ServiceError(Kind::smokerLimit); }
    static ServiceError cookAlreadyRunning() { return ServiceError(Kind::cookAlreadyRunning); }
    static ServiceError vendorRejected() { return ServiceError(Kind::vendorRejected); }
    static ServiceError vendorUnavailable() { return ServiceError(Kind::vendorUnavailable); }
    static ServiceError rateLimited() { return ServiceError(Kind::rateLimited); }
    static ServiceError adapterPaused() { return ServiceError(Kind::adapterPaused); }
    static ServiceError notFound() { return ServiceError(Kind::notFound); }
    static ServiceError notConnected() { return ServiceError(Kind::notConnected); }
    static ServiceError fileNotWritten(platform::FileWriteProblem problem);
    // What the user wrote could not be kept on this device: a full disk and a folder that cannot
    // be written say so; any other cause gives `otherwise`.
    static ServiceError notStoredOnDevice(std::optional<platform::FileWriteProblem> problem, QString otherwise);

    Kind kind() const { return m_kind; }
    const std::optional<QString> &accountID() const { return m_accountID; }
    // Why the file was not written, for `fileNotWritten` and `notStoredOnDevice`.
    std::optional<platform::FileWriteProblem> writeProblem() const { return m_writeProblem; }
    // The sentence for the user; empty for a cancellation.
    QString errorDescription() const;

    // The case's name only: the sentence may carry the service's own words.
    const char *what() const noexcept override;

    bool operator==(const ServiceError &other) const
    {
        return m_kind == other.m_kind && m_accountID == other.m_accountID && m_text == other.m_text
            && m_writeProblem == other.m_writeProblem;
    }

private:
    explicit ServiceError(Kind kind) : m_kind(kind) {}

    Kind m_kind;
    std::optional<QString> m_accountID;
    QString m_text;
    std::optional<platform::FileWriteProblem> m_writeProblem;
};

void PrintTo(const ServiceError &error, std::ostream *out);

// What became of the notes queued while offline when they were sent.
struct PendingNotesReport
{
    struct Refused
    {
        // What names the note to the user.
        QString text;
        // Why the service refused it.
        QString reason;

        bool operator==(const Refused &) const = default;
    };

    // Notes dropped because their smoke (or a mark's cook) no longer exists.
    qint64 smokeDeleted = 0;
    QList<Refused> refused;

    bool isEmpty() const { return smokeDeleted == 0 && refused.isEmpty(); }

    bool operator==(const PendingNotesReport &) const = default;
};

} // namespace cinderly
