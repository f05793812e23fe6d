/*
 * Codes the support draft to and from its stored JSON and holds the fixed texts for notification
 * states and refusals. The request variant is coded by hand, as an object whose one key tells
 * which alternative it holds; the plain records around it use the coders instantiated at the end.
 * Text that does not decode comes back as an empty optional, not as an exception.
 */
#include "TesselAccount/SupportDraft.h"
#include "TesselAccount/SupportFailure.h"
#include "TesselAccount/SupportPresentation.h"

#include <QtCore/quuid.h>

using namespace Qt::StringLiterals;

namespace tessel {

namespace json = platform::json;

QString newOperationID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

// Each call draws another id, so two submissions made from the same request compare unequal. To
// repeat a send under its id, copy the submission or pass the id on.
SupportSubmission::SupportSubmission(Request request)
    : SupportSubmission(std::move(request), newOperationID())
{
}

SupportSubmission::SupportSubmission(Request request, QString operationID)
    : request(std::move(request))
    , operationID(std::move(operationID))
{
}

void jsonEncode(json::Writer &writer, const SupportSubmission::Request &request)
{
    writer.beginObject();
    if (const auto *ticket = std::get_if<SupportSubmission::Ticket>(&request)) {
        writer.writeKey(u"ticket");
        json::encodeValue(writer, *ticket);
    } else {
        writer.writeKey(u"reply");
        // What is no Ticket must be a Reply; with a third alternative, std::get would throw
        // std::bad_variant_access here.
        json::encodeValue(writer, std::get<SupportSubmission::Reply>(request));
    }
    writer.endObject();
}

void jsonDecode(const json::Element &element, SupportSubmission::Request &request)
{
    json::ObjectReader reader = element.toObject();
    std::string_view key;
    json::Element value;
    json::Element ticket;
    json::Element reply;
    // Counts the matching keys the reader yields. Other keys are skipped: {"x":1} ends with 0 and
    // is refused, and so is an object with both "ticket" and "reply", which ends with 2.
    int cases = 0;
    while (reader.next(key, value)) {
        if (key == "ticket") {
            ticket = value;
            ++cases;
        } else if (key == "reply") {
            reply = value;
            ++cases;
        }
    }
    if (cases != 1)
        throw json::DecodeError(json::DecodeError::Kind::TypeMismatch, u"Invalid number of keys found, expected one."_s);
    // One key was found, so a missing ticket means it was the reply. Each case decodes into a
    // local first; if that throws, request keeps its old value.
    if (!ticket.isMissing()) {
        SupportSubmission::Ticket value;
        json::decodeValue(ticket, value);
        request = value;
    } else {
        SupportSubmission::Reply value;
        json::decodeValue(reply, value);
        request = value;
    }
}

QByteArray encodeSupportDraft(const SupportDraft &draft)
{
    return json::encode(draft, json::Form::Tessel);
}

std::optional<SupportDraft> decodeSupportDraft(const QByteArray &text)
{
    try {
        return json::decode<SupportDraft>(text);
    } catch (const json::DecodeError &) {
        // A decode error alone means "no draft"; other exceptions pass on to the caller.
        return std::nullopt;
    }
}

QString supportNotificationStatusTitle(SupportNotificationStatus status)
{
    switch (status) {
    case SupportNotificationStatus::notSetUp:
        return u"Not Set Up"_s;
    case SupportNotificationStatus::allowed:
        return u"Allowed"_s;
    case SupportNotificationStatus::denied:
        return u"Disabled in Settings"_s;
    case SupportNotificationStatus::unsupported:
        // Leads to the return below, which also answers a value outside the enumeration.
        break;
    }
    return u"Unsupported"_s;
}

QString SupportFailure::localizedDescription() const
{
    switch (m_case) {
    case Case::invalidFile:
        return u"Select a nonempty regular file that the app can read."_s;
    case Case::fileTooLarge:
        return u"This file exceeds the Support file size limit."_s;
    case Case::tooManyFiles:
        return u"This reply already has the maximum number of files."_s;
    case Case::replyTooLarge:
        return u"The selected files exceed the reply size limit."_s;
    case Case::diagnosticsUnavailable:
        return u"Diagnostic logs are unavailable. Turn off Include Diagnostic Logs to send without them."_s;
    case Case::diagnosticsTooLarge:
        return u"The diagnostic logs and the selected files exceed the reply size limit. Remove some files, or choose a shorter timeframe."_s;
    case Case::accountChanged:
        break;
    }
    return u"The account changed. Open Support again to continue with the current account."_s;
}

// Returns string literals, so nothing is allocated and the pointer stays valid after the exception
// is gone.
const char *SupportFailure::what() const noexcept
{
    switch (m_case) {
    case Case::invalidFile:
        return "SupportFailure.invalidFile";
    case Case::fileTooLarge:
        return "SupportFailure.fileTooLarge";
    case Case::tooManyFiles:
        return "SupportFailure.tooManyFiles";
    case Case::replyTooLarge:
        return "SupportFailure.replyTooLarge";
    case Case::diagnosticsUnavailable:
        return "SupportFailure.diagnosticsUnavailable";
    case Case::diagnosticsTooLarge:
        return "SupportFailure.diagnosticsTooLarge";
    case Case::accountChanged:
        break;
    }
    return "SupportFailure.accountChanged";
}

} // namespace tessel

// These match the extern declarations at the end of the header; a type listed there needs its line
// here to link.
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SupportPendingFile);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SupportSubmission);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SupportDraft);
