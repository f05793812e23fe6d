/*
 * Checks how exceptions become the sentences a user reads. Two small helpers build exception
 * pointers for service refusals and failed file writes, and a table runs them through
 * serviceError. The remaining tests cover the log line, the wording and equality of ServiceError,
 * the variant for vendor actions, and the text for a command a grill refuses. Nothing here needs a
 * server or an event loop.
 */
#include "Cinderly/LiveService/ServiceFailures.h"

#include "CinderlyAPI/Core/CinderlyError.h"

#include "Platform/Tasks/TaskErrors.h"
#include "Platform/WholeFileWrite.h"
#include "TesselCore/TesselLogger.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

using namespace Qt::StringLiterals;
using cinderly::ServiceError;
using cinderly::api::APIError;
using cinderly::api::CinderlyError;
using cinderly::api::ErrorCode;
using cinderly::api::URLError;
using cinderly::api::VendorAction;
using cinderly::models::JSONValue;

namespace {

// Builds a refusal as the client would report it. Status, code, message and details can each
// decide the result, so a row sets just those it is about; the default message serves rows whose
// code is known.
std::exception_ptr refusal(qint64 status, const QString &code, const QString &message = u"Service words."_s,
                           JSONValue::Object details = {})
{
    return std::make_exception_ptr(CinderlyError::api(
        APIError{status, ErrorCode(code), message, false, std::move(details), std::nullopt, std::nullopt}));
}

// Goes through fromSystemError, so the rows also cover how an errno value is sorted into a kind of
// write problem.
std::exception_ptr writeFailure(int systemError)
{
    return std::make_exception_ptr(platform::FileWriteError(platform::FileWriteResult::fromSystemError(systemError)));
}

// The error is kept as an exception_ptr so that one table can hold unrelated exception types.
struct MappingRow
{
    const char *name;
    std::exception_ptr error;
    ServiceError expected;
};

TEST(ServiceErrorMapping, TurnsEveryFailureIntoOneSentence)
{
    // The rows show which fact wins. A status of 500 or more comes before the code:
    // vendor_unavailable gives serverError with 502 or 503, but vendorUnavailable with 424. Below
    // 500 a known code decides, even with a message present. An unknown code shows its message,
    // and without one becomes unreachable; "Not_Found" ends there because codes match by exact
    // case. The linked account's id counts only as a string, so the number 4.0 gives the same
    // error without an id.
    const std::vector<MappingRow> rows{
        {"service error passes through", std::make_exception_ptr(ServiceError::message(u"This smoke was deleted."_s)),
         ServiceError::message(u"This smoke was deleted."_s)},
        {"no connection is offline", std::make_exception_ptr(CinderlyError::transport(URLError(URLError::notConnectedToInternet))),
         ServiceError::offline()},
        // A server fault is not a lost connection, and its code does not decide.
        {"503 with a known code", refusal(503, u"vendor_unavailable"_s), ServiceError::serverError()},
        {"502 with a known code", refusal(502, u"vendor_unavailable"_s), ServiceError::serverError()},
        {"internal below 500", refusal(400, u"internal"_s), ServiceError::serverError()},
        {"424 vendor unavailable", refusal(424, u"vendor_unavailable"_s), ServiceError::vendorUnavailable()},
        {"429 rate limited", refusal(429, u"rate_limited"_s), ServiceError::rateLimited()},
        {"vendor rate limited", refusal(429, u"vendor_rate_limited"_s), ServiceError::rateLimited()},
        {"cook limit", refusal(409, u"concurrent_cook_limit"_s), ServiceError::concurrentCookLimit()},
        {"smoker limit", refusal(409, u"smoker_limit_reached"_s), ServiceError::smokerLimit()},
        {"cook already active", refusal(409, u"cook_already_active"_s), ServiceError::cookAlreadyRunning()},
        {"vendor rejected", refusal(422, u"vendor_credentials_rejected"_s), ServiceError::vendorRejected()},
        {"adapter disabled", refusal(403, u"adapter_disabled"_s), ServiceError::adapterPaused()},
        {"not found", refusal(404, u"not_found"_s), ServiceError::notFound()},
        {"account exists with id", refusal(409, u"vendor_account_exists"_s, {}, {{u"vendorAccountId"_s, JSONValue(u"va-1"_s)}}),
         ServiceError::vendorAlreadyLinked(u"va-1"_s)},
        {"account exists with a number", refusal(409, u"vendor_account_exists"_s, {}, {{u"vendorAccountId"_s, JSONValue(4.0)}}),
         ServiceError::vendorAlreadyLinked(std::nullopt)},
        {"unknown code shows its message", refusal(404, u"smoker_not_found"_s, u"No such smoker."_s),
         ServiceError::message(u"No such smoker."_s)},
        {"unknown code without message", refusal(404, u"smoker_not_found"_s, QString()), ServiceError::unreachable()},
        {"codes compare exactly", refusal(404, u"Not_Found"_s, QString()), ServiceError::unreachable()},
        {"invalid response", std::make_exception_ptr(CinderlyError::invalidResponse(200, std::nullopt, u"bad"_s)),
         ServiceError::unreachable()},
        {"another error type", std::make_exception_ptr(std::runtime_error("file")), ServiceError::unreachable()},
        // A file that could not be written here is no trouble of the service's.
        {"a full disk", writeFailure(ENOSPC), ServiceError::fileNotWritten(platform::FileWriteProblem::noSpace)},
        {"a folder that may not be written", writeFailure(EACCES),
         ServiceError::fileNotWritten(platform::FileWriteProblem::notPermitted)},
        {"a file that failed otherwise", writeFailure(EIO), ServiceError::fileNotWritten(platform::FileWriteProblem::other)},
        // Giving up is not a failure to tell the user about.
        {"cancelled request", std::make_exception_ptr(CinderlyError::cancelled()), ServiceError::cancelled()},
        {"cancelled task", std::make_exception_ptr(platform::CancellationError()), ServiceError::cancelled()},
    };
    for (const MappingRow &row : rows) {
        // Adds the row's name to a failure message; the loop goes on after a mismatch, so one run
        // shows all the rows that differ.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(cinderly::serviceError(row.error), row.expected);
    }
}

TEST(ServiceErrorMapping, LogsOneLineEvenForAServiceError)
{
    QStringList lines;
    // The sink is shared by the whole process and may receive lines of other categories, so only
    // the one under test is kept.
    tessel::TesselLogger::setSink([&](tessel::LogLevel, const QString &category, const QString &line) {
        if (category == u"tessel.data")
            lines.append(line);
    });
    cinderly::serviceError(std::make_exception_ptr(ServiceError::message(u"This smoke was deleted."_s)));
    cinderly::serviceError(refusal(409, u"smoker_limit_reached"_s));
    // The sink refers to the local `lines` and has to be taken out before that goes away. It comes
    // before the ASSERT, which would leave the function early and skip it.
    tessel::TesselLogger::setSink({});
    // Two calls, two lines: an error that is passed through unchanged is still logged.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(1).contains(u"service_failed code=smoker_limit_reached"_s)) << lines.at(1).toStdString();
}

TEST(ServiceErrorMapping, SentencesAndEquality)
{
    EXPECT_EQ(ServiceError::offline().errorDescription(), u"You're offline. Nothing was sent."_s);
    EXPECT_EQ(ServiceError::unreachable().errorDescription(), u"Cinderly couldn't reach the server. Nothing changed. Try again."_s);
    EXPECT_EQ(ServiceError::notConnected().errorDescription(),
              u"Cinderly's service isn't connected in this build yet. Sign in works; smokes arrive with the next update."_s);
    // An empty sentence means there is nothing to show, as the user gave up on the call.
    EXPECT_TRUE(ServiceError::cancelled().errorDescription().isEmpty());
    EXPECT_FALSE(ServiceError::serverError().errorDescription().contains(u"offline"_s));
    // Equality covers the linked account's id as well as the kind: two errors without an id are
    // equal, but one without differs from one with "a".
    EXPECT_EQ(ServiceError::vendorAlreadyLinked(std::nullopt), ServiceError::vendorAlreadyLinked(std::nullopt));
    EXPECT_NE(ServiceError::vendorAlreadyLinked(std::nullopt), ServiceError::vendorAlreadyLinked(u"a"_s));
    EXPECT_NE(ServiceError::offline(), ServiceError::unreachable());
}

TEST(VendorErrorMapping, LinkAloneKnowsAnExistingAccount)
{
    const auto exists = refusal(409, u"vendor_account_exists"_s, {}, {{u"vendorAccountId"_s, JSONValue(u"va-1"_s)}});
    // The same refusal is mapped twice and the action alone changes the result: linking can name
    // the account that exists, while a sync gets a plain message.
    EXPECT_EQ(cinderly::vendorError(exists, VendorAction::link), ServiceError::vendorAlreadyLinked(u"va-1"_s));
    EXPECT_EQ(cinderly::vendorError(exists, VendorAction::sync).kind(), ServiceError::Kind::message);
    // Codes that are not special to an action keep the meaning they have in serviceError.
    EXPECT_EQ(cinderly::vendorError(refusal(409, u"smoker_limit_reached"_s), VendorAction::addGrill), ServiceError::smokerLimit());
    const ServiceError offline = cinderly::vendorError(
        std::make_exception_ptr(CinderlyError::transport(URLError(URLError::notConnectedToInternet))), VendorAction::sync);
    // For a vendor action a lost connection is not the general offline error but a message, so
    // that it can end with what happened to the grill list.
    EXPECT_EQ(offline.kind(), ServiceError::Kind::message);
    EXPECT_TRUE(offline.errorDescription().endsWith(u"Your grill list didn't change."_s)) << offline.errorDescription().toStdString();
}

TEST(RefusalText, GrillWordsThenTheDetailThenNoConnection)
{
    // A known reason has its own words, and the detail sent with it is not used.
    EXPECT_EQ(cinderly::refusalText(u"grill-off"_s, u"ignored"_s), u"the grill is off. Turn it on at the grill to change this."_s);
    // An unknown reason falls back to the detail as it stands, even when that is empty, as the
    // next check shows.
    EXPECT_EQ(cinderly::refusalText(u"something-new"_s, u"The grill says no."_s), u"The grill says no."_s);
    EXPECT_EQ(cinderly::refusalText(u"something-new"_s, QString()), QString());
    // No reason at all is a different case from an unknown one: it is taken to mean that the grill
    // could not be reached.
    EXPECT_EQ(cinderly::refusalText(std::nullopt, std::nullopt), u"Cinderly can't reach the grill right now. Nothing was sent."_s);
    EXPECT_EQ(cinderly::refusalText(u"adapter-disabled"_s, std::nullopt),
              u"Pit Boss grills are temporarily unavailable. Nothing was sent."_s);
}

} // namespace
