/*
 * Provides the base answer, an empty list, for contexts that add no attachments.
 */
#include "TesselAccount/DiagnosticSupportContext.h"

namespace tessel {

platform::Task<QList<SupportAttachment>> DiagnosticSupportContext::attachments()
{
    co_return QList<SupportAttachment>{};
}

} // namespace tessel

#include "moc_DiagnosticSupportContext.cpp"
