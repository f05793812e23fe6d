/*
 * Gives each failure case one fixed text: the constructor passes it to std::runtime_error, and
 * localizedDescription() looks it up again from the stored case, so both carry the same words.
 */
#include "TesselDiagnostics/DiagnosticArchiveError.h"

namespace tessel {

namespace {

const char *archiveErrorText(DiagnosticArchiveError::Case which)
{
    switch (which) {
    case DiagnosticArchiveError::Case::tooLarge:
        return "The diagnostic archive exceeds the size limit.";
    case DiagnosticArchiveError::Case::noLogEntries:
        return "There are no log entries in that span.";
    }
    return "";
}

} // namespace

DiagnosticArchiveError::DiagnosticArchiveError(Case which)
    : std::runtime_error(archiveErrorText(which)), m_case(which)
{
}

QString DiagnosticArchiveError::localizedDescription() const
{
    return QString::fromUtf8(archiveErrorText(m_case));
}

} // namespace tessel
