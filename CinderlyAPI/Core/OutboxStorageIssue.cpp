/*
 * Builds a storage issue from a caught exception, taking its domain and code from the exception's
 * platform error form.
 */
#include "CinderlyAPI/Core/OutboxStorageIssue.h"

#include "CinderlyAPI/Core/DiagnosticEvent.h"

namespace cinderly::api {

OutboxStorageIssue::OutboxStorageIssue(QString operation, const std::exception &error)
    : operation(std::move(operation))
{
    PlatformErrorForm form = platformErrorForm(error);
    domain = std::move(form.domain);
    code = form.code;
}

} // namespace cinderly::api
