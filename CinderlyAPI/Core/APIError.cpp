/*
 * Gives typed access to the loosely structured details of a refused request, and text and hash
 * forms of the whole error. The accessors read the details on each call and keep nothing, and a
 * missing member or one of another type reads as absent instead of failing.
 */
#include "CinderlyAPI/Core/APIError.h"

#include "CinderlyModels/Foundation/RecordHash.h"

#include <ostream>

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

std::optional<QString> detailText(const models::JSONValue::Object &details, const QString &key)
{
    const auto member = details.find(key);
    return member == details.end() ? std::nullopt : member->second.stringValue();
}

} // namespace

QString APIError::description() const
{
    // Leaves out the details and the retry flag; the request id appears only when there is one.
    QString text = u"APIError("_s + QString::number(status) + u' ' + code.rawValue + u": "_s + message;
    if (requestID)
        text += u", request "_s + *requestID;
    return text + u')';
}

std::map<QString, QString> APIError::fieldMessages() const
{
    std::map<QString, QString> messages;
    const auto fields = details.find(u"fields"_s);
    // Without "fields", or when it isn't an object, the result is an empty map, so callers can't
    // tell that from an object without string entries.
    if (fields == details.end() || !fields->second.objectValue())
        return messages;
    for (const auto &[field, value] : *fields->second.objectValue()) {
        // An entry that isn't a string is skipped alone; the other fields keep their messages.
        if (std::optional<QString> text = value.stringValue())
            messages.emplace(field, std::move(*text));
    }
    return messages;
}

std::optional<QString> APIError::cookID() const
{
    return detailText(details, u"cookId"_s);
}

std::optional<QString> APIError::limit() const
{
    return detailText(details, u"limit"_s);
}

std::optional<QString> APIError::reason() const
{
    return detailText(details, u"reason"_s);
}

std::optional<QString> APIError::vendorAccountID() const
{
    return detailText(details, u"vendorAccountId"_s);
}

std::optional<models::GrillSupport::Reason> APIError::grillSupportReason() const
{
    const std::optional<QString> text = reason();
    if (!text)
        return std::nullopt;
    // Text that matches no known reason becomes unrecognized, so a caller can tell a new kind of
    // refusal from one that gave no reason at all.
    return platform::json::fromRawValue<models::GrillSupport::Reason>(QStringView(*text))
        .value_or(models::GrillSupport::Reason::unrecognized);
}

size_t qHash(const APIError &error, size_t seed)
{
    // Covers the same members as the defaulted equality, so equal errors hash alike; a member
    // added to the struct can join here too.
    seed = qHashMulti(seed, error.status, error.code, error.message, error.retryable);
    seed = models::detail::hashValue(error.details, seed);
    seed = models::detail::hashValue(error.requestID, seed);
    // The presence flag sets an absent retry time apart from one of zero milliseconds, which would
    // otherwise feed the same number.
    return qHashMulti(seed, error.retryAfter.has_value(), error.retryAfter ? error.retryAfter->count() : 0);
}

void PrintTo(const APIError &error, std::ostream *out)
{
    *out << error.description().toStdString();
    if (error.retryAfter)
        *out << " retry after " << error.retryAfter->count() << " ms";
}

} // namespace cinderly::api
