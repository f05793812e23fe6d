// The account and device endpoints of the Tessel client.

#include "TesselTransport/TesselClientBodies.h"

#include "TesselCore/AppleWebSignIn.h"

using namespace Qt::StringLiterals;

namespace tessel {

namespace json = platform::json;

// Builds the requests for device check-in, sign-in, sessions and the account, and starts and
// completes the Apple web sign-in. Methods with a body fill a wire record, encode it through
// withJSON and hand the request on to perform, which yields the decoded answer; the others pass
// just a path, a method and a token. The Apple start has an extra stage: its answer is decoded by
// hand as text that must parse as a URL, then checked against the state, the nonce hash and the
// base URL before the caller receives it.
void jsonDecode(const json::Element &element, TesselClient::AppleStartResponse &response)
{
    json::ObjectReader reader = element.toObject();
    std::string_view key;
    json::Element value;
    json::Element address;
    // Other names in the object are passed over, so the service may add fields. If the reader
    // yields this name twice, the later value replaces the earlier one.
    while (reader.next(key, value)) {
        if (key == "authorizationURL")
            address = value;
    }
    if (address.isMissing())
        throw json::DecodeError::missingKey("authorizationURL");
    // Both a value that is not text and a text that is not a URL get the key prepended, so the
    // error tells which field failed. The missing-key error stays outside the block because it
    // already names the key.
    try {
        response.authorizationURL = address.toString();
        if (!QUrl(response.authorizationURL, QUrl::StrictMode).isValid())
            throw json::DecodeError::dataCorrupted(u"The text is not a valid URL."_s);
    } catch (json::DecodeError &error) {
        error.prependKey("authorizationURL");
        throw;
    }
}

namespace {

// Encoding runs in the calling method, before any task exists, so an encoding error leaves that
// method directly and not through the awaited task.
template<class Body>
TesselRequest withJSON(TesselRequest request, const Body &body)
{
    TesselClient::attachJSON(request, json::encode(body, json::Form::Tessel));
    return request;
}

// The parameters are taken by value so that they live in the coroutine frame: startAppleSignIn has
// returned long before the answer arrives, and references to its locals would dangle.
platform::Task<QUrl> startCheckedAppleSignIn(TesselClient client, TesselRequest request, QString state, QString nonceHash)
{
    const auto response = co_await client.perform<TesselClient::AppleStartResponse>(std::move(request));
    // The nonce hash stands where Apple's page expects the nonce.
    AppleWebSignIn::checkAuthorizationURL(response.authorizationURL, state, nonceHash, client.configuration().baseURL);
    co_return QUrl(response.authorizationURL, QUrl::StrictMode);
}

} // namespace

platform::Task<CheckInResponse> TesselClient::checkIn(DeviceDescription device, std::optional<QString> token) const
{
    const CheckInBody body{device.id, device.model, device.osVersion, device.locale};
    TesselRequest request = withJSON(makeRequest(u"devices/check-in"_s, {}, "POST", token), body);
    request.maxAnswerBytes = statusAnswerBytes;
    return perform<CheckInResponse>(std::move(request));
}

platform::Task<AccountSummary> TesselClient::signIn(QString identityToken, QString nonce, QString sessionToken,
                                                    QString deviceID, QString name,
                                                    std::optional<QString> authorizationCode) const
{
    const SignInBody body{identityToken, nonce, sessionToken, deviceID, name, authorizationCode};
    return perform<AccountSummary>(withJSON(makeRequest(u"account/sign-in"_s, {}, "POST", std::nullopt), body));
}

platform::Task<QUrl> TesselClient::startAppleSignIn(QString state, QString nonceHash, QString verifierHash,
                                                    QString deviceID) const
{
    const AppleStartBody body{state, nonceHash, verifierHash, deviceID};
    TesselRequest request = withJSON(makeRequest(u"auth/apple/start"_s, {}, "POST", std::nullopt), body);
    // The strings can be moved here because the body holds its own copies and has already been
    // encoded into the request.
    return startCheckedAppleSignIn(*this, std::move(request), std::move(state), std::move(nonceHash));
}

platform::Task<AppleWebSignInResult> TesselClient::completeAppleSignIn(QString state, QString ticket, QString verifier,
                                                                       QString sessionToken) const
{
    const AppleCompleteBody body{state, ticket, verifier, sessionToken};
    return perform<AppleWebSignInResult>(withJSON(makeRequest(u"auth/apple/complete"_s, {}, "POST", std::nullopt), body));
}

platform::Task<AccountSummary> TesselClient::account(QString token) const
{
    return perform<AccountSummary>(makeRequest(u"account"_s, {}, "GET", token));
}

platform::Task<AccountAssertion> TesselClient::accountAssertion(QString token) const
{
    // No body, and so no content type.
    return perform<AccountAssertion>(makeRequest(u"account/assertion"_s, {}, "POST", token));
}

platform::Task<void> TesselClient::endSession(QString token) const
{
    return send(u"account/session"_s, {}, "DELETE", token);
}

platform::Task<void> TesselClient::deleteAccount(QString token) const
{
    return send(u"account"_s, {}, "DELETE", token);
}

} // namespace tessel
