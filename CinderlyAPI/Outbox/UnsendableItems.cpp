/*
 * Finds out whether a queued mark or entry can form its next request by building that request and
 * throwing the result away. The idempotency key is tested first, then the builder runs inside
 * formingFailure, which turns the errors it expects into a text for the caller. An empty result
 * means that nothing stands in the way of sending.
 */
#include "CinderlyAPI/Outbox/UnsendableItems.h"

#include "CinderlyAPI/Core/CinderlyError.h"
#include "CinderlyAPI/Core/MultipartBody.h"
#include "CinderlyAPI/Operations/OutboxRequests.h"
#include "CinderlyAPI/Operations/SmokePhotoRequests.h"

#include "Platform/Json/Errors.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

// The reason the request that `form` builds fails with, in words that hold no value of the item.
std::optional<QString> formingFailure(const std::function<void()> &form)
{
    // Only these two error types count as a fault of the item; an exception of another type passes
    // through to the caller.
    try {
        form();
    } catch (const CinderlyError &error) {
        return error.description();
    } catch (const platform::json::EncodeError &error) {
        return u"The request body cannot be encoded: "_s + QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

std::optional<QString> keyFailure(const IdempotencyKey &key)
{
    if (IdempotencyKey::isValid(key.rawValue()))
        return std::nullopt;
    // A fixed text, so the rejected key does not appear in the reason.
    return u"Invalid request: Bad idempotency key"_s;
}

} // namespace

std::optional<QString> unsendableReason(const PendingMark &mark)
{
    if (std::optional<QString> reason = keyFailure(mark.key))
        return reason;
    return formingFailure([&] { (void)createMarkRequest(mark.cookID, mark.request, mark.key); });
}

std::optional<QString> unsendableReason(const PendingEntry &entry)
{
    if (!entry.entryID) {
        if (std::optional<QString> reason = keyFailure(entry.key))
            return reason;
        return formingFailure([&] { (void)createSmokeEntryRequest(entry.smokeID, entry.request, entry.key); });
    }
    // With an entry id and no photos there is no request left to form, and photos.front() below
    // relies on this return.
    if (entry.photos.empty())
        return std::nullopt;
    for (const PendingPhoto &photo : entry.photos) {
        if (std::optional<QString> reason = keyFailure(photo.key))
            return reason;
    }
    // Every upload goes to the same place; only the key and the form differ.
    return formingFailure([&] {
        (void)uploadSmokePhotoRequest(entry.smokeID, *entry.entryID, MultipartBody::photoParts({}, {}), entry.photos.front().key);
    });
}

} // namespace cinderly::api
