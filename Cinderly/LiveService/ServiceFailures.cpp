/*
 * Sorts caught exceptions into the ServiceError the rest of the application understands, and picks
 * the words for refusals and storage problems. Small helpers rethrow the exception pointer to
 * learn its type, and the public functions ask them in a fixed order, from the most specific
 * answer to the most general. That order decides the result, because one failure can fit several
 * tests. An exception pointer passed in must not be null, since rethrowing a null one is
 * undefined. Whether a failure is transient, or which code it carried, has to be asked of the
 * original exception, because a converted ServiceError no longer holds either.
 */
#include "Cinderly/LiveService/ServiceFailures.h"

#include "Cinderly/LiveService/LiveServiceLog.h"

#include "CinderlyAPI/Core/CinderlyError.h"
#include "CinderlyAPI/Core/DiagnosticEvent.h"
#include "CinderlyAPI/Core/ErrorCode.h"
#include "CinderlyAPI/Outbox/OutboxQueueFull.h"

#include "Platform/Tasks/TaskErrors.h"
#include "TesselCore/DomainError.h"
#include "TesselCore/TesselLogger.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Tests the type by throwing the exception again and catching it. The result is a copy, so it
// outlives the handler.
std::optional<api::CinderlyError> asClientError(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const api::CinderlyError &failure) {
        return failure;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<platform::FileWriteProblem> asFileWriteProblem(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const platform::FileWriteError &failure) {
        return failure.problem();
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<ServiceError> asServiceError(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ServiceError &failure) {
        return failure;
    } catch (...) {
        return std::nullopt;
    }
}

// Maps the service's code to an error. A code known here wins over the service's message; an
// unknown code shows that message, and without one the failure counts as unreachable.
ServiceError fromCode(const api::CinderlyError &error)
{
    const QString code = error.code();
    const std::array<std::pair<QStringView, ServiceError::Kind>, 9> table{{
        {u"concurrent_cook_limit", ServiceError::Kind::concurrentCookLimit},
        {u"smoker_limit_reached", ServiceError::Kind::smokerLimit},
        {u"cook_already_active", ServiceError::Kind::cookAlreadyRunning},
        {u"vendor_credentials_rejected", ServiceError::Kind::vendorRejected},
        {u"vendor_unavailable", ServiceError::Kind::vendorUnavailable},
        {u"rate_limited", ServiceError::Kind::rateLimited},
        {u"vendor_rate_limited", ServiceError::Kind::rateLimited},
        {u"adapter_disabled", ServiceError::Kind::adapterPaused},
        {u"not_found", ServiceError::Kind::notFound},
    }};
    // Points into the error passed in, and is null when the failure holds no answer from the
    // service.
    const api::APIError *refusal = error.apiError();
    // Handled apart from the table because this error also carries the id of the linked account.
    if (code == u"vendor_account_exists")
        return ServiceError::vendorAlreadyLinked(refusal ? refusal->vendorAccountID() : std::nullopt);
    for (const auto &[known, kind] : table) {
        if (code == known) {
            switch (kind) {
            case ServiceError::Kind::concurrentCookLimit: return ServiceError::concurrentCookLimit();
            case ServiceError::Kind::smokerLimit: return ServiceError::smokerLimit();
            case ServiceError::Kind::cookAlreadyRunning: return ServiceError::cookAlreadyRunning();
            case ServiceError::Kind::vendorRejected: return ServiceError::vendorRejected();
            case ServiceError::Kind::vendorUnavailable: return ServiceError::vendorUnavailable();
            case ServiceError::Kind::rateLimited: return ServiceError::rateLimited();
            case ServiceError::Kind::adapterPaused: return ServiceError::adapterPaused();
            // Stands for notFound, the one table kind without its own case. A new kind in the
            // table needs a case above, or it would come out as notFound.
            default: return ServiceError::notFound();
            }
        }
    }
    // Reached only by codes not listed above, so the service can explain a new refusal in its own
    // words.
    if (refusal && !refusal->message.isEmpty())
        return ServiceError::message(refusal->message);
    return ServiceError::unreachable();
}

} // namespace

// Cancellation arrives in three forms: from the task library, from the API client, and as a
// ServiceError converted earlier. All three must count, or a stopped request could be shown to the
// user as a failure.
bool isCancellation(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const platform::CancellationError &) {
        return true;
    } catch (const api::CinderlyError &failure) {
        return failure.kind() == api::CinderlyError::Kind::cancelled;
    } catch (const ServiceError &failure) {
        return failure.kind() == ServiceError::Kind::cancelled;
    } catch (...) {
        return false;
    }
}

std::optional<platform::FileWriteProblem> storageProblem(const std::optional<api::OutboxStorageIssue> &issue)
{
    // A failed load is a problem of reading, so it says nothing about why something could not be
    // written.
    if (!issue || issue->operation == u"load"_s)
        return std::nullopt;
    std::optional<platform::FileWriteProblem> problem;
    if (issue->domain == tessel::ErrorDomain::posix())
        problem = platform::FileWriteResult::fromSystemError(int(issue->code)).problem();
    else if (issue->domain == tessel::ErrorDomain::file() && issue->code == tessel::fileWriteNoPermission)
        problem = platform::FileWriteProblem::notPermitted;
    // "Other" explains nothing, so it is reported as no problem. A notStoredOnDevice error then
    // shows the caller's fallback text either way.
    if (problem == platform::FileWriteProblem::other)
        return std::nullopt;
    return problem;
}

// A full queue is tested first and has its own sentence; the caller's text is then dropped. For
// other issues that text is shown unless the disk is full or the folder can't be written.
ServiceError notKeptByOutbox(const std::optional<api::OutboxStorageIssue> &issue, QString otherwise)
{
    // Still not kept on this device, so a replayed quick note waits for another try; the notes
    // already queued make room once they have gone out.
    if (api::isQueueFull(issue))
        return ServiceError::notStoredOnDevice(
            std::nullopt, u"The queue of notes waiting to be sent is full. The queued notes go out when Cinderly is back online."_s);
    return ServiceError::notStoredOnDevice(storageProblem(issue), std::move(otherwise));
}

// The general conversion, for a failure of any type. Each call writes a log entry before sorting,
// for cancellations and errors already converted too.
ServiceError serviceError(const std::exception_ptr &error)
{
    liveservicelog::data().notice(api::DiagnosticEvent(u"service_failed"_s, api::diagnosticFields(error)).logLine());
    // An error that is already a ServiceError passes through unchanged, so converting twice keeps
    // its kind and text.
    if (const std::optional<ServiceError> mapped = asServiceError(error))
        return *mapped;
    if (isCancellation(error))
        return ServiceError::cancelled();
    // A file that could not be written here says so: the service was not the trouble.
    if (const std::optional<platform::FileWriteProblem> problem = asFileWriteProblem(error))
        return ServiceError::fileNotWritten(*problem);
    const std::optional<api::CinderlyError> failure = asClientError(error);
    // An exception that is not from the API client says nothing about the service's answer, so it
    // gets the general sentence.
    if (!failure)
        return ServiceError::unreachable();
    // Tested before any code. No answer at all is a lost connection; an answer that is a fault of
    // the service is not, and the request may have been carried out before the fault.
    if (failure->kind() == api::CinderlyError::Kind::transport)
        return ServiceError::offline();
    // Transport failures have returned already, so this catches only answers that are faults of
    // the service. A status of 503 with the code "rate_limited" gives serverError, not
    // rateLimited.
    if (isTransientFailure(error))
        return ServiceError::serverError();
    return fromCode(*failure);
}

// True for a lost connection, a status of 500 or more, or one of two codes whatever the status:
// "unavailable" with status 400 still counts. Exceptions of other types give false, a ServiceError
// made from a transient failure included.
bool isTransientFailure(const std::exception_ptr &error)
{
    const std::optional<api::CinderlyError> failure = asClientError(error);
    if (!failure)
        return false;
    if (failure->kind() == api::CinderlyError::Kind::transport)
        return true;
    const api::APIError *refusal = failure->apiError();
    return refusal && (refusal->status >= 500 || refusal->code.rawValue == u"internal" || refusal->code.rawValue == u"unavailable");
}

// Never returns normally. A cancellation is thrown on with its own type, so callers that catch
// that type still see it, and it skips the log entry serviceError would write.
void rethrowAsServiceError(const std::exception_ptr &error)
{
    if (isCancellation(error))
        std::rethrow_exception(error);
    throw serviceError(error);
}

// Conversion for actions on a vendor account. Unlike serviceError it writes no log entry and has
// no separate test for cancellation; what it doesn't settle itself gets its wording from
// VendorErrorCopy.
ServiceError vendorError(const std::exception_ptr &error, api::VendorAction action)
{
    if (const std::optional<ServiceError> mapped = asServiceError(error))
        return *mapped;
    if (const std::optional<api::CinderlyError> failure = asClientError(error); failure && failure->apiError()) {
        const api::APIError &refusal = *failure->apiError();
        // Only linking gives the "already linked" error. With any other action the same code goes
        // on to the wording for that action.
        if (refusal.code.rawValue == u"vendor_account_exists" && action == api::VendorAction::link)
            return ServiceError::vendorAlreadyLinked(refusal.vendorAccountID());
        if (refusal.code.rawValue == u"smoker_limit_reached")
            return ServiceError::smokerLimit();
    }
    return ServiceError::message(api::VendorErrorCopy::message(error, action));
}

// A known code wins over the detail: "grill-off" gives its sentence whatever the detail says. An
// unknown code with the detail "Lid open" gives "Lid open", and with neither the text is the same
// as for "no-connection".
QString refusalText(const std::optional<QString> &code, const std::optional<QString> &detail)
{
    static const std::array<std::pair<QStringView, QStringView>, 7> sentences{{
        {u"grill-off", u"the grill is off. Turn it on at the grill to change this."},
        {u"no-password", u"Cinderly needs the grill password. Add it in the smoker's settings."},
        {u"password-rejected", u"the grill didn't accept its saved password. Update it in the smoker's settings."},
        {u"no-connection", u"Cinderly can't reach the grill right now. Nothing was sent."},
        {u"vendor-error", u"the grill returned an error. Nothing changed."},
        {u"rate-limited", u"too many changes. Wait a minute and try again."},
        {u"adapter-disabled", u"Pit Boss grills are temporarily unavailable. Nothing was sent."},
    }};
    if (code) {
        for (const auto &[known, sentence] : sentences) {
            if (*code == known)
                return sentence.toString();
        }
    }
    // A detail that is present but empty is returned as it is, without the fallback below.
    if (detail)
        return *detail;
    return u"Cinderly can't reach the grill right now. Nothing was sent."_s;
}

// Empty when the failure is not an answer from the service, such as a lost connection or an error
// already converted.
QString refusalCode(const std::exception_ptr &error)
{
    if (const std::optional<api::CinderlyError> failure = asClientError(error); failure && failure->apiError())
        return failure->apiError()->code.rawValue;
    return {};
}

} // namespace cinderly
