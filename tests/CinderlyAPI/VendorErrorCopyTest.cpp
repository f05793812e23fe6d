/*
 * Checks the sentences shown when a Pit Boss account operation fails, and the wording of the wait
 * they may contain. One table pairs an error and the attempted action with the full expected text;
 * the other pairs a time span with its words. Errors travel as exception pointers, so a foreign
 * exception goes through the same call as the client's own errors.
 */
#include "CinderlyAPI/Core/CinderlyError.h"
#include "CinderlyAPI/Core/VendorErrorCopy.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using cinderly::api::APIError;
using cinderly::api::CinderlyError;
using cinderly::api::URLError;
using cinderly::api::VendorAction;
using cinderly::api::VendorErrorCopy;
using cinderly::models::JSONValue;

namespace {

// Each refusal built here has status 400, so the rows of the table differ by code, message,
// details, retryable flag and wait, and not by status. The defaults give a final refusal with no
// message, no wait and no details.
CinderlyError vendorRefusal(const QString &code, const QString &message = {}, bool retryable = false,
                      std::optional<std::chrono::milliseconds> retryAfter = std::nullopt, JSONValue::Object details = {})
{
    return CinderlyError::api(APIError{400, code, message, retryable, std::move(details), std::nullopt, retryAfter});
}

// One row of the wording table.
struct WordingCase
{
    const char *name;
    // An exception_ptr can hold a std::runtime_error as well as a CinderlyError, so one table
    // covers both.
    std::exception_ptr error;
    VendorAction action;
    // Compared as a whole, so a change to punctuation or to the order of the sentences fails the
    // row too.
    QString text;
};

// The action decides which reassurance goes into the text: a failed link says "Nothing was
// saved.", a sync "Your grill list didn't change.", an unlink "Nothing was unlinked." A cancelled
// unlink consists of that sentence alone.
TEST(VendorErrorCopy, Wording)
{
    // The parameter is deduced, so each error is stored under its own type and can be caught as
    // that type later.
    const auto e = [](auto error) { return std::make_exception_ptr(error); };
    // Several rows fix which source of text wins. A known reason in the details beats the server's
    // message; without a reason the message is shown, and without either a general sentence. An
    // unknown code also shows its message, but "internal" does not, so "Stack trace" stays out of
    // sight. When both fields fail validation, the text asks for the email. The retryable flag
    // alone separates "isn't responding" from "refused the sign-in" for vendor_unavailable, though
    // the two rows also differ in action.
    const WordingCase cases[] = {
        {"other error during sync", e(std::runtime_error("x")), VendorAction::sync,
         u"Cinderly couldn't reach the server. Your grill list didn't change. Try again."_s},
        {"time-out during link", e(CinderlyError::transport(URLError(URLError::timedOut))), VendorAction::link,
         u"Cinderly couldn't reach the server. Nothing was saved. Try again."_s},
        {"offline during link", e(CinderlyError::transport(URLError(URLError::notConnectedToInternet))), VendorAction::link,
         u"You're offline. Nothing was saved."_s},
        {"not signed in", e(CinderlyError::notSignedIn()), VendorAction::addGrill,
         u"Sign in to Cinderly again to continue. Nothing was added."_s},
        {"cancelled unlink", e(CinderlyError::cancelled()), VendorAction::unlink, u"Nothing was unlinked."_s},
        {"vendor unavailable retryable", e(vendorRefusal(u"vendor_unavailable"_s, {}, true)), VendorAction::sync,
         u"Pit Boss isn't responding. Your grill list didn't change. Your smokers keep recording. Try again in a few minutes."_s},
        {"vendor unavailable final", e(vendorRefusal(u"vendor_unavailable"_s)), VendorAction::link,
         u"Pit Boss refused the sign-in. Nothing was saved. Try again later."_s},
        {"rate limited link", e(vendorRefusal(u"rate_limited"_s, {}, false, 90s)), VendorAction::link,
         u"You've tried to sign in 5 times in the last hour. Try again in 2 minutes. Nothing was saved."_s},
        {"rate limited sync", e(vendorRefusal(u"rate_limited"_s, {}, false, 45s)), VendorAction::sync,
         u"Too many requests. Your grill list didn't change. Try again in 45 seconds."_s},
        {"credentials rejected on sync", e(vendorRefusal(u"vendor_credentials_rejected"_s)), VendorAction::sync,
         u"Pit Boss didn't accept the saved password. Enter your new Pit Boss password in Settings › Pit Boss Account. Your smokers keep recording."_s},
        {"account exists on password update", e(vendorRefusal(u"vendor_account_exists"_s)), VendorAction::updatePassword,
         u"That email belongs to another Pit Boss account you've already linked. Your saved password didn't change."_s},
        {"not found adding a grill", e(vendorRefusal(u"not_found"_s)), VendorAction::addGrill,
         u"This grill isn't on your Pit Boss account anymore. Refresh the grill list and try again."_s},
        {"validation email first", e(vendorRefusal(u"validation_failed"_s, {}, false, std::nullopt,
                                             {{u"fields"_s, JSONValue::Object{{u"account.password"_s, u"x"_s},
                                                                               {u"account.email"_s, u"y"_s}}}})),
         VendorAction::link, u"Enter the email you use with the Pit Boss app."_s},
        {"validation without fields", e(vendorRefusal(u"validation_failed"_s)), VendorAction::updatePassword,
         u"Check the email and password and try again. Your saved password didn't change."_s},
        {"grill reason", e(vendorRefusal(u"grill_not_supported"_s, u"Not this one"_s, false, std::nullopt,
                                   {{u"reason"_s, u"unknown-model"_s}})),
         VendorAction::addGrill, u"Cinderly doesn't recognize this model yet. It may be supported in a later update."_s},
        {"grill without reason or message", e(vendorRefusal(u"grill_not_supported"_s)), VendorAction::addGrill,
         u"Cinderly doesn't support this grill."_s},
        {"grill without reason", e(vendorRefusal(u"grill_not_supported"_s, u"Not this one"_s)), VendorAction::addGrill,
         u"Not this one"_s},
        {"unknown code with message", e(vendorRefusal(u"new_code"_s, u"Try later"_s)), VendorAction::link, u"Try later"_s},
        {"unknown code without message", e(vendorRefusal(u"new_code"_s)), VendorAction::unlink,
         u"Cinderly couldn't reach the server. Nothing was unlinked. Try again."_s},
        {"internal ignores the message", e(vendorRefusal(u"internal"_s, u"Stack trace"_s)), VendorAction::link,
         u"Cinderly couldn't reach the server. Nothing was saved. Try again."_s},
    };
    for (const WordingCase &row : cases) {
        // Puts the row's name into a failure message, since all rows share the one expectation
        // below.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(VendorErrorCopy::message(row.error, row.action), row.text);
    }
}

// The words follow "Try again in", so they must read as a span. The 90 seconds in the rate limited
// link row above become "2 minutes" by the same rule.
TEST(VendorErrorCopy, RetryText)
{
    // Below a minute, part seconds are dropped: 59,900 ms gives 59 seconds. From a minute on, the
    // count of minutes rounds up: 61 s gives 2 minutes, so nobody is told to come back too early
    // by a whole part of a minute. The least is "1 second", which 400 ms and even the negative -5
    // s give, and an absent span gives "a few minutes". The rows at 1 s and 60 s hold the singular
    // forms.
    const std::pair<std::optional<std::chrono::milliseconds>, QString> cases[] = {
        {std::nullopt, u"a few minutes"_s}, {400ms, u"1 second"_s}, {-5s, u"1 second"_s}, {1s, u"1 second"_s},
        {45s, u"45 seconds"_s},             {59'900ms, u"59 seconds"_s}, {60s, u"1 minute"_s}, {61s, u"2 minutes"_s},
        {120s, u"2 minutes"_s},
    };
    // The pair has no row name, so the expected text identifies the row that failed.
    for (const auto &[span, text] : cases)
        EXPECT_EQ(VendorErrorCopy::retryText(span), text) << text.toStdString();
}

} // namespace
