/*
 * Turns a failed vendor account action into the text shown to the user. An exception pointer is
 * rethrown to reach the overload that sorts errors by kind, and a refusal by the service goes on
 * to apiMessage(), which chooses by error code. The texts are joined from shared pieces that say
 * what was kept, whether recording goes on and how long to wait, so the spaces at the edges of
 * each piece matter. Errors without a text of their own end in the service's message or in
 * serverUnreachable().
 */
#include "CinderlyAPI/Core/VendorErrorCopy.h"

#include "CinderlyAPI/Core/CinderlyError.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

// A whole sentence without outer spaces; the texts around it supply them. A value outside the
// enumeration gives an empty string.
QString keptText(VendorAction action)
{
    switch (action) {
    case VendorAction::link: return u"Nothing was saved."_s;
    case VendorAction::updatePassword: return u"Your saved password didn't change."_s;
    case VendorAction::sync: return u"Your grill list didn't change."_s;
    case VendorAction::addGrill: return u"Nothing was added."_s;
    case VendorAction::unlink: return u"Nothing was unlinked."_s;
    }
    return {};
}

// Begins with a space so that it can follow keptText() directly, and is empty for the other
// actions, which leaves no gap.
QString recordingNote(VendorAction action)
{
    const bool keepsRecording = action == VendorAction::updatePassword || action == VendorAction::sync;
    return keepsRecording ? u" Your smokers keep recording."_s : QString();
}

QString grillNotSupportedText(const APIError &error)
{
    using Reason = models::GrillSupport::Reason;
    const std::optional<Reason> reason = error.grillSupportReason();
    // Without a reason the service's own message is preferred. A reason that is present but
    // unrecognized gets the general text at the end instead, even when there is a message.
    if (!reason)
        return error.message.isEmpty() ? u"Cinderly doesn't support this grill."_s : error.message;
    switch (*reason) {
    case Reason::primePolaris:
        return u"This grill uses a different Wi-Fi service that Cinderly doesn't support."_s;
    case Reason::notDansons:
    case Reason::unsupportedBoard:
    case Reason::modelNotOnBoard:
        return u"Cinderly doesn't support this grill's controller."_s;
    case Reason::unknownModel:
        return u"Cinderly doesn't recognize this model yet. It may be supported in a later update."_s;
    case Reason::unrecognized:
        break;
    }
    return u"Cinderly doesn't support this grill."_s;
}

QString validationText(const APIError &error, VendorAction action)
{
    const std::map<QString, QString> fields = error.fieldMessages();
    const auto anyKey = [&](auto test) {
        return std::any_of(fields.begin(), fields.end(), [&](const auto &entry) { return test(entry.first); });
    };
    // The order decides when several fields failed: email comes before password, and password
    // before name. Matching the end of the key also finds a nested field such as "account.email",
    // while "name" has to match whole.
    if (anyKey([](const QString &key) { return key.endsWith(u"email"_s); }))
        return u"Enter the email you use with the Pit Boss app."_s;
    if (anyKey([](const QString &key) { return key.endsWith(u"password"_s); }))
        return u"Enter your Pit Boss password."_s;
    if (fields.contains(u"name"_s))
        return u"Enter a name of 50 characters or fewer."_s;
    return u"Check the email and password and try again. "_s + keptText(action);
}

} // namespace

QString VendorErrorCopy::message(const std::exception_ptr &error, VendorAction action)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        return message(failure, action);
    } catch (...) {
        // Something thrown that is not a std::exception carries no details to choose by.
        return serverUnreachable(action);
    }
}

QString VendorErrorCopy::message(const std::exception &error, VendorAction action)
{
    const auto *cinderly = dynamic_cast<const CinderlyError *>(&error);
    if (!cinderly)
        return serverUnreachable(action);
    // apiError() and urlError() are dereferenced without a test, so each is read only under its
    // own kind.
    switch (cinderly->kind()) {
    case CinderlyError::Kind::api:
        return apiMessage(*cinderly->apiError(), action);
    case CinderlyError::Kind::transport: {
        const int code = cinderly->urlError()->code();
        // These three codes mean that the device itself has no connection. Other transport
        // failures, such as timedOut, are told as an unreachable server.
        if (code == URLError::notConnectedToInternet || code == URLError::networkConnectionLost || code == URLError::dataNotAllowed)
            return u"You're offline. "_s + keptText(action);
        return serverUnreachable(action);
    }
    case CinderlyError::Kind::invalidResponse:
    case CinderlyError::Kind::invalidRequest:
        return serverUnreachable(action);
    case CinderlyError::Kind::notSignedIn:
        return u"Sign in to Cinderly again to continue. "_s + keptText(action);
    case CinderlyError::Kind::cancelled:
        // A cancelled action is not told as a failure: the text says only what was kept.
        return keptText(action);
    }
    return serverUnreachable(action);
}

QString VendorErrorCopy::serverUnreachable(VendorAction action)
{
    return u"Cinderly couldn't reach the server. "_s + keptText(action) + u" Try again."_s;
}

// A piece to follow "Try again in", without a full stop; the callers add it.
QString VendorErrorCopy::retryText(std::optional<std::chrono::milliseconds> retryAfter)
{
    if (!retryAfter)
        return u"a few minutes"_s;
    // The cast cuts off fractions, so 59,900 ms reads "59 seconds". Zero, negative and sub-second
    // waits all become "1 second".
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(*retryAfter).count();
    if (seconds <= 1)
        return u"1 second"_s;
    if (seconds < 60)
        return QString::number(seconds) + u" seconds"_s;
    // Rounded up so that the user is not told to come back too early: 60 s is 1 minute, 61 s is 1
    // + 1 = 2, and 120 s is 2.
    const qint64 minutes = seconds / 60 + (seconds % 60 == 0 ? 0 : 1);
    return minutes == 1 ? u"1 minute"_s : QString::number(minutes) + u" minutes"_s;
}

QString VendorErrorCopy::apiMessage(const APIError &error, VendorAction action)
{
    const ErrorCode &code = error.code;
    const QString kept = keptText(action);
    const QString note = recordingNote(action);
    const QString retry = retryText(error.retryAfter);

    // Linking and unlinking ask to check both email and password, and a password update only the
    // password. The remaining actions, sync and addGrill, rely on the saved password, so their
    // text points to the settings; the note adds a sentence only for sync.
    if (code == ErrorCode::vendorCredentialsRejected) {
        if (action == VendorAction::link || action == VendorAction::unlink)
            return u"Pit Boss didn't accept that email and password. Check them and try again."_s;
        if (action == VendorAction::updatePassword)
            return u"Pit Boss didn't accept that password. Check it and try again. Your saved password didn't change."_s;
        return u"Pit Boss didn't accept the saved password. Enter your new Pit Boss password in Settings › Pit Boss Account."_s
               + note;
    }
    if (code == ErrorCode::vendorUnavailable) {
        // A waiting time is named only when the service marks the error as retryable.
        if (error.retryable)
            return u"Pit Boss isn't responding. "_s + kept + note + u" Try again in "_s + retry + u'.';
        return u"Pit Boss refused the sign-in. "_s + kept + note + u" Try again later."_s;
    }
    if (code == ErrorCode::vendorRateLimited)
        return u"Pit Boss is limiting sign-ins right now. "_s + kept + note + u" Try again in "_s + retry + u'.';
    if (code == ErrorCode::rateLimited) {
        // The number of tries is fixed in the text, not read from the error, as are the account
        // and smoker limits below: a changed limit needs a new text here.
        if (action == VendorAction::link || action == VendorAction::updatePassword)
            return u"You've tried to sign in 5 times in the last hour. Try again in "_s + retry + u". "_s + kept;
        return u"Too many requests. "_s + kept + u" Try again in "_s + retry + u'.';
    }
    if (code == ErrorCode::vendorAccountExists) {
        if (action == VendorAction::updatePassword)
            return u"That email belongs to another Pit Boss account you've already linked. Your saved password didn't change."_s;
        return u"This Pit Boss account is already linked."_s;
    }
    if (code == ErrorCode::limitReached)
        return u"You've linked 5 Pit Boss accounts, the most Cinderly allows. Unlink one to link another."_s;
    if (code == ErrorCode::grillNotSupported)
        return grillNotSupportedText(error);
    if (code == ErrorCode::smokerLimitReached)
        return u"You have 10 smokers, the most an account can keep. Remove one to add another."_s;
    if (code == ErrorCode::adapterDisabled)
        return u"Pit Boss grills are temporarily unavailable in Cinderly. "_s + kept;
    if (code == ErrorCode::methodUnavailable)
        return u"Adding a backup Pit Boss sign-in isn't available yet."_s;
    // For addGrill the missing thing is the grill; for the other actions it is the linked account.
    if (code == ErrorCode::notFound) {
        if (action == VendorAction::addGrill)
            return u"This grill isn't on your Pit Boss account anymore. Refresh the grill list and try again."_s;
        return u"This Pit Boss account was unlinked or isn't available."_s;
    }
    if (code == ErrorCode::validationFailed)
        return validationText(error, action);
    if (code == ErrorCode::internal || code == ErrorCode::unavailable)
        return serverUnreachable(action);
    // A code without a branch above shows the service's own message, if it sent one.
    return error.message.isEmpty() ? serverUnreachable(action) : error.message;
}

} // namespace cinderly::api
