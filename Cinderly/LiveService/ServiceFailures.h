#pragma once

#include "Cinderly/LiveService/ServiceError.h"

#include "CinderlyAPI/Core/OutboxStorageIssue.h"
#include "CinderlyAPI/Core/VendorErrorCopy.h"

#include "Platform/Tasks/Task.h"

#include <QtCore/qstring.h>

#include <exception>
#include <optional>

namespace cinderly {

// Any failure of a service call as the one error the user hears of. Writes one "service_failed"
// line to the data log first, whatever the error. A ServiceError comes back as it is; a lost
// connection is `offline`; a fault of the service itself is `serverError` (the request may have
// been applied, so it says so and leaves the connection state alone); a cancellation is `cancelled`
// and says nothing; a file that could not be written here (platform::FileWriteError) is
// `fileNotWritten` with its reason; known refusal codes have their sentences; any other refusal
// shows the service's own message, else `unreachable`.
ServiceError serviceError(const std::exception_ptr &error);

// The failure of a Pit Boss account action: worded for the action, nothing logged.
ServiceError vendorError(const std::exception_ptr &error, api::VendorAction action);

// Why the grill or the service refused a command, as the status line shows it after "Not sent: ".
QString refusalText(const std::optional<QString> &code, const std::optional<QString> &detail);

// The service's error code of a refusal; empty for every other failure.
QString refusalCode(const std::exception_ptr &error);

// Why an outbox could not store what it was given, from its last storage issue: a full disk or a
// folder that may not be written; none for any other cause, and for a queue that did not load.
std::optional<platform::FileWriteProblem> storageProblem(const std::optional<api::OutboxStorageIssue> &issue);

// What the user wrote that an outbox did not keep, from its last storage issue, as
// notStoredOnDevice: a queue that is full says so and when the queued notes go out; any other
// cause without a sentence of its own gives `otherwise`.
ServiceError notKeptByOutbox(const std::optional<api::OutboxStorageIssue> &issue, QString otherwise);

// Throws the ServiceError of the failure; a cancellation is rethrown as it is.
[[noreturn]] void rethrowAsServiceError(const std::exception_ptr &error);

// The answer of a service call; its failure comes out as the ServiceError of it.
template<class T>
platform::Task<T> answerOrServiceError(platform::Task<T> call)
{
    std::optional<T> answer;
    try {
        answer = co_await std::move(call);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    co_return std::move(*answer);
}

// No answer arrived, or the service answered with a fault of its own (a status of 500 or above, or
// the code "internal" or "unavailable"): worth trying again by itself.
bool isTransientFailure(const std::exception_ptr &error);

// The error is the caller giving up; such an error is rethrown as it is, never mapped.
bool isCancellation(const std::exception_ptr &error);

} // namespace cinderly
