/*
 * Keeps apart the two texts an error can give, a sentence for the user and a short description for
 * logs. The log text names the case, status or type and leaves out free text, which may carry a
 * token or a personal address. safeLogDescription() prefers an error's own safeDescription() and
 * otherwise builds a text from the type name, adding domain and code for a system domain but just
 * the code for the app's own.
 */
#include "TesselCore/DomainError.h"
#include "TesselCore/SafeLogDescription.h"
#include "TesselCore/TesselError.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace tessel;

TEST(TesselError, userSentences)
{
    // The transport message is matched exactly, so a capital U in "Upload timed out" already leads
    // to the general sentence. Statuses without a sentence of their own, even -1, are quoted by
    // number.
    const struct {
        const char *name;
        TesselError error;
        QString sentence;
    } cases[] = {
        {"expired sign-in", TesselError::status(401), u"Your sign-in expired. Sign in with Apple again."_s},
        {"forbidden", TesselError::status(403), u"This is not available for this version of the app."_s},
        {"too large", TesselError::status(413), u"The log archive is too large to send. Choose a shorter timeframe and try again."_s},
        {"too many", TesselError::status(429), u"Too many requests. Wait a little and try again."_s},
        {"unavailable", TesselError::status(503), u"The service is not available right now. Try again later."_s},
        {"other status", TesselError::status(404), u"The service could not complete the request (HTTP 404)."_s},
        {"negative status", TesselError::status(-1), u"The service could not complete the request (HTTP -1)."_s},
        {"upload time-out", TesselError::transport(u"upload timed out"_s),
         u"The log archive took too long to send. Try again on a faster connection, or choose a shorter timeframe."_s},
        {"time-out in other case", TesselError::transport(u"Upload timed out"_s), u"The service cannot be reached. You can continue offline."_s},
        {"invalid", TesselError::invalidResponse(), u"The service gave an answer this version does not understand."_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.error.localizedDescription(), c.sentence) << c.name;

    EXPECT_EQ(DiagnosticsInputError(DiagnosticsInputError::Case::archiveTooLarge).localizedDescription(),
              TesselError::status(413).localizedDescription());
}

TEST(TesselError, logTextsNeverCarryTheTransportMessage)
{
    const TesselError transport = TesselError::transport(u"secret-token-in-a-message"_s);
    EXPECT_EQ(transport.safeDescription(), u"TesselError.transport"_s);
    EXPECT_EQ(safeLogDescription(transport), u"TesselError.transport"_s);
    // what() has to be as discreet as safeDescription(), because generic handlers tend to print
    // it.
    EXPECT_EQ(std::string(transport.what()), "TesselError.transport");
    EXPECT_EQ(TesselError::status(500).safeDescription(), u"TesselError.status(500)"_s);
    EXPECT_EQ(DiagnosticsInputError(DiagnosticsInputError::Case::descriptionTooLong).safeDescription(),
              u"DiagnosticsInputError.descriptionTooLong"_s);
    EXPECT_EQ(TesselError::status(500), TesselError::status(500));
    // Equality does look at the message, even though the log texts hide it.
    EXPECT_FALSE(TesselError::transport(u"a"_s) == TesselError::transport(u"b"_s));
}

namespace testerrors {

// The enclosing namespace has a name because the expected log texts contain the qualified type
// name.
struct OwnDomainError : DomainError
{
    OwnDomainError()
        : DomainError(u"com.halvo.Cinderly.Own"_s, 7)
    {
    }
};

// Its message stands for personal data: the expected log text is the type name alone.
struct PlainError : std::runtime_error
{
    PlainError()
        : std::runtime_error("user@example.com wrote this")
    {
    }
};

// Qualifies both ways, with a system domain and a description of its own, and so shows that the
// latter wins.
struct LoggableDomainError : DomainError, SafeLoggable
{
    LoggableDomainError()
        : DomainError(ErrorDomain::posix(), 5)
    {
    }
    QString safeDescription() const override { return u"Loggable.case"_s; }
};

} // namespace testerrors

TEST(SafeLogDescription, namesTypeAndOnlySystemDomains)
{
    EXPECT_EQ(safeLogDescription(DomainError(ErrorDomain::network(), -1009)), u"tessel::DomainError (NetworkErrorDomain -1009)"_s);
    EXPECT_EQ(safeLogDescription(testerrors::OwnDomainError()), u"testerrors::OwnDomainError (code 7)"_s);
    EXPECT_EQ(safeLogDescription(testerrors::PlainError()), u"testerrors::PlainError"_s);
    EXPECT_EQ(safeLogDescription(testerrors::LoggableDomainError()), u"Loggable.case"_s);
    // An int is not a std::exception, so no description can be drawn from it; a pointer to a known
    // error gives the same text as the error itself.
    EXPECT_EQ(safeLogDescription(std::make_exception_ptr(42)), u"unknown exception"_s);
    EXPECT_EQ(safeLogDescription(std::make_exception_ptr(TesselError::invalidResponse())), u"TesselError.invalidResponse"_s);
}
