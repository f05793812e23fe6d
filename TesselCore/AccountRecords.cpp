/*
 * Decodes the check-in answer by hand and derives the short id, header value, expiry and lifetime
 * of the other records. The check-in decoder reads the status from the whole element first, then
 * walks the same object for its two own members. An assertion's expiry comes from its plain
 * expiresAt field, while its lifetime comes from the payload, so the two do not depend on each
 * other.
 */
#include "TesselCore/AccountRecords.h"

#include "TesselCore/SystemTime.h"
#include "TesselCore/TesselLogger.h"
#include "TesselCore/TesselToken.h"

#include <QtCore/qtextboundaryfinder.h>

using namespace Qt::StringLiterals;

namespace tessel {

namespace json = platform::json;

namespace {

struct AssertionTimes
{
    qint64 iat = 0;
    qint64 exp = 0;
};
BOOST_DESCRIBE_STRUCT(AssertionTimes, (), (iat, exp))

const TesselLogger &recordsLogger()
{
    static const TesselLogger logger(u"transport"_s);
    return logger;
}

} // namespace

QString DeviceDescription::shortID() const
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, id);
    int characters = 0;
    while (characters < 8 && finder.toNextBoundary() >= 0)
        ++characters;
    // An id of fewer than 8 characters is returned whole; otherwise the cut falls on a grapheme
    // boundary, so a letter and its combining mark stay together.
    return characters < 8 || finder.position() < 0 ? id : id.left(finder.position());
}

void jsonDecode(const json::Element &element, CheckInResponse &response)
{
    // Clears what an earlier decode left, since an answer without "account" would otherwise keep
    // the old one.
    response = CheckInResponse{};
    json::decodeValue(element, response.status);

    json::ObjectReader reader = element.toObject();
    std::string_view key;
    json::Element value;
    json::Element session;
    json::Element account;
    // The elements are only noted here and decoded after the loop, so the order of the members
    // does not matter.
    while (reader.next(key, value)) {
        if (key == "session")
            session = value;
        else if (key == "account")
            account = value;
    }
    if (session.isMissing())
        throw json::DecodeError::missingKey("session");
    try {
        if (const auto known = json::fromRawValue<CheckInResponse::Session>(session.toStringView())) {
            response.session = *known;
        } else {
            response.session = CheckInResponse::Session::none;
            recordsLogger().log(LogLevel::warning, u"A session state this version does not recognise was read as none"_s,
                                {__FILE__, "init(from:)", __LINE__});
        }
    } catch (json::DecodeError &error) {
        error.prependKey("session");
        throw;
    }
    if (!account.isMissing()) {
        try {
            json::decodeValue(account, response.account);
        } catch (json::DecodeError &error) {
            error.prependKey("account");
            throw;
        }
    }
}

QString AccountAssertion::authorizationValue() const
{
    return u"TesselAssertion "_s + kid + u'.' + payload + u'.' + signature;
}

std::chrono::system_clock::time_point AccountAssertion::expiryDate() const
{
    // An expiry beyond what the clock can hold lies beyond every time the clock gives.
    using Time = std::chrono::system_clock::time_point;
    // The sign picks the end of the range: a huge positive value never expires, a huge negative
    // one has long expired.
    return systemTime(std::chrono::milliseconds(expiresAt)).value_or(expiresAt > 0 ? Time::max() : Time::min());
}

std::optional<std::chrono::milliseconds> AccountAssertion::lifetime() const
{
    // Counted in UTF-8 bytes and checked before decoding: 4095 bytes pass, 4096 give none.
    if (payload.toUtf8().size() > 4095)
        return std::nullopt;
    const auto bytes = TesselToken::decodeBase64URL(payload);
    if (!bytes)
        return std::nullopt;
    AssertionTimes times;
    try {
        times = json::decode<AssertionTimes>(*bytes);
    } catch (const json::DecodeError &) {
        return std::nullopt;
    }
    qint64 span = 0;
    // With iat 1000 and exp 61000 the span is 60000 ms. Equal times give none, and so does a
    // negative iat with an exp so large that the difference overflows.
    if (times.iat >= times.exp || __builtin_sub_overflow(times.exp, times.iat, &span))
        return std::nullopt;
    return std::chrono::milliseconds(span);
}

} // namespace tessel

PLATFORM_JSON_INSTANTIATE_CODERS(tessel::DeviceDescription);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::AccountSummary);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::AppleWebSignInResult);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::AccountAssertion);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::DiagnosticReceipt);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::StoredAccount);
