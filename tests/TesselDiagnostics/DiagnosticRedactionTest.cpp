#include "TesselDiagnostics/DiagnosticRedaction.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using tessel::DiagnosticRedaction;

namespace {

struct RedactionCase
{
    const char *name;
    QString text;
    QString redacted;
};

template<std::size_t N>
void expectRedactions(const RedactionCase (&cases)[N])
{
    for (const RedactionCase &c : cases) {
        const QString once = DiagnosticRedaction::redact(c.text);
        EXPECT_EQ(once, c.redacted) << c.name;
        EXPECT_EQ(DiagnosticRedaction::redact(once), once) << c.name << " (second pass)";
    }
}

} // namespace

TEST(DiagnosticRedaction, redactsWhatItRecognises)
{
    const RedactionCase cases[] = {
        {"authorization header", u"Authorization: Bearer abc.def"_s, u"Authorization: <redacted>"_s},
        {"header value ends at the line", u"content-base: rtsp://x\r\nnext: 1"_s, u"content-base: <redacted>\r\nnext: 1"_s},
        {"sdp control attribute", u"a=control:trackID=1"_s, u"a=control:<redacted>"_s},
        {"json member", u"{\"token\":\"abc\",\"page\":2}"_s, u"{\"token\":\"<redacted>\",\"page\":2}"_s},
        {"json member with blanks", u"{\"password\" : \"p w\"}"_s, u"{\"password\" : \"<redacted>\"}"_s},
        {"form parameters", u"apikey=k123&page=2"_s, u"apikey=<redacted>&page=2"_s},
        {"capital key", u"PASSWORD=hunter2"_s, u"PASSWORD=<redacted>"_s},
        {"key ending in a listed word", u"sessionToken=xyz"_s, u"sessionToken=<redacted>"_s},
        {"blank after equals", u"token= xyz"_s, u"token= <redacted>"_s},
        {"equals at the end", u"token="_s, u"token="_s},
        {"equals then blanks to the line end", u"token=  \nnext"_s, u"token=  \nnext"_s},
        {"word without separator", u"the password was wrong"_s, u"the password was wrong"_s},
        {"unlisted key", u"page=2"_s, u"page=2"_s},
        {"bare http url", u"see http://example.com now"_s, u"see http://example.com now"_s},
        {"url parts", u"https://user:pw@host.example:8443/a/b?x=1&flag&y=2#frag"_s,
         u"https://<redacted>@host.example:8443/<redacted>/<redacted>?x=<redacted>&flag&y=<redacted>#<redacted>"_s},
        {"empty path pieces and fragment", u"rtsp://cam//live/?#"_s, u"rtsp://cam//<redacted>/?#"_s},
        {"scheme matched as a suffix", u"xhttps://h/p"_s, u"xhttps://h/<redacted>"_s},
        {"url ends at a quote", u"\"wss://h/s?t=1\" rest"_s, u"\"wss://h/<redacted>?t=<redacted>\" rest"_s},
        {"non-ascii kept whole", u"caf\u00e9 token=\u00e9t\u00e9 fin"_s, u"caf\u00e9 token=<redacted> fin"_s},
        {"escaped json member", uR"({\"token\":\"abc\"})"_s, uR"({\"token\":\"<redacted>\"})"_s},
        {"escaped authorization member", uR"(\"Authorization\": \"Bearer x\")"_s, uR"(\"Authorization\": \"<redacted>\")"_s},
        {"escaped quote inside a value", uR"({"password":"ab\"cd","n":1})"_s, uR"({"password":"<redacted>","n":1})"_s},
        {"backslash ending a value", uR"({"password":"ab\\","n":1})"_s, uR"({"password":"<redacted>","n":1})"_s},
        {"single-quoted value", u"export TOKEN='abc def'"_s, u"export TOKEN='<redacted>'"_s},
        {"single-quoted key and value", u"{'password': 'hunter2', 'page': '2'}"_s, u"{'password': '<redacted>', 'page': '2'}"_s},
        {"single-quoted value to the line end", u"pwd='abc\nnext"_s, u"pwd='<redacted>\nnext"_s},
        {"apostrophe in prose", u"it's the token's fault"_s, u"it's the token's fault"_s},
        {"quote inside an escaped value", uR"({\"token\":\"a\\\"b\",\"n\":1})"_s, uR"({\"token\":\"<redacted>\",\"n\":1})"_s},
    };
    expectRedactions(cases);
}

// Secrets as they reach support in pasted commands, logs and configuration files.
TEST(DiagnosticRedaction, redactsRealisticSecrets)
{
    const RedactionCase cases[] = {
        {"bare bearer token", u"retry with Bearer 8f14e45fceea167a5a36dedd4bea2543 after 401"_s,
         u"retry with Bearer <redacted> after 401"_s},
        {"bare basic credentials", u"proxy got Basic YWRhOmh1bnRlcjI= back"_s, u"proxy got Basic <redacted> back"_s},
        {"curl header in lower case", u"curl -H 'authorization: bearer gho_16C7e42F292c6912E7710c838347Ae178B4a'"_s,
         u"curl -H 'authorization: <redacted>"_s},
        {"cookie header", u"Cookie: session=9a8b7c6d; theme=dark\nAccept: */*"_s, u"Cookie: <redacted>\nAccept: */*"_s},
        {"set-cookie header", u"Set-Cookie: sid=31d4d96e407aad42; Path=/; Secure; HttpOnly"_s, u"Set-Cookie: <redacted>"_s},
        {"x-api-key header", u"X-Api-Key: 3f9a1c2e7b5d"_s, u"X-Api-Key: <redacted>"_s},
        {"other key header", u"Ocp-Apim-Subscription-Key: 0123abcd4567"_s, u"Ocp-Apim-Subscription-Key: <redacted>"_s},
        {"token header with blanks", u"X-Auth-Token: a1b2 c3d4\r\nHost: h"_s, u"X-Auth-Token: <redacted>\r\nHost: h"_s},
        {"secret header", u"X-Client-Secret: s3cr3t value"_s, u"X-Client-Secret: <redacted>"_s},
        {"api-key parameter", u"api-key=AIzaSyD-9tSrke72PouQMnMX&page=2"_s, u"api-key=<redacted>&page=2"_s},
        {"api-key member", u"{\"x-api-key\":\"k-77f0\"}"_s, u"{\"x-api-key\":\"<redacted>\"}"_s},
        {"passphrase parameter", u"passphrase=correct-horse-battery-staple"_s, u"passphrase=<redacted>"_s},
        {"quoted passphrase", u"passphrase=\"correct horse battery staple\""_s, u"passphrase=\"<redacted>\""_s},
        {"pem private key", u"-----BEGIN RSA PRIVATE KEY-----\nMIIEpAIBAAKCAQEA7bq\n-----END RSA PRIVATE KEY-----\n"_s,
         u"-----BEGIN RSA PRIVATE KEY-----<redacted>-----END RSA PRIVATE KEY-----\n"_s},
        {"pem key cut off", u"key follows\n-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAAA"_s,
         u"key follows\n-----BEGIN OPENSSH PRIVATE KEY-----<redacted>"_s},
        {"pem key escaped in a string", uR"(-----BEGIN PRIVATE KEY-----\nMIIBVAIBADANBg\n-----END PRIVATE KEY-----)"_s,
         u"-----BEGIN PRIVATE KEY-----<redacted>-----END PRIVATE KEY-----"_s},
        {"bare json web token", u"assertion eyJhbGciOiJFUzI1NiJ9.eyJzdWIiOiIxMjMifQ.c2lnbmF0dXJl expired."_s,
         u"assertion <redacted> expired."_s},
        {"unsigned json web token", u"(eyJhbGciOiJub25lIn0.eyJzdWIiOiJhIn0.)"_s, u"(<redacted>)"_s},
        {"private key member", u"{\"private_key\":\"MIIEvQIBADANBgkqhkiG9w0B\"}"_s, u"{\"private_key\":\"<redacted>\"}"_s},
        {"secret key setting", u"secret_key=wJalrXUtnFEMI/K7MDENG"_s, u"secret_key=<redacted>"_s},
        {"credentials object", u"{\"credentials\":{\"user\":\"ada\",\"pass\":\"h}2\"},\"n\":1}"_s,
         u"{\"credentials\":<redacted>,\"n\":1}"_s},
        {"auth value", u"auth: 4e1f2a9b"_s, u"auth: <redacted>"_s},
        {"session id member", u"{\"sessionId\":\"b7e2-44c1\"}"_s, u"{\"sessionId\":\"<redacted>\"}"_s},
        {"callback of the application's own scheme", u"com.halvo.cinderly.auth://callback?state=s1&ticket=T-99"_s,
         u"com.halvo.cinderly.auth://callback?state=<redacted>&ticket=<redacted>"_s},
        {"ftp address with a password", u"ftp://ada:pw@files.example.com/pub"_s, u"ftp://<redacted>@files.example.com/<redacted>"_s},
        {"address without a scheme", u"opened tessel.example.com/v1/reset?token=abc now"_s,
         u"opened tessel.example.com/<redacted>/<redacted>?token=<redacted> now"_s},
        {"loopback address with a port", u"localhost:8080/cb?code=xyz"_s, u"localhost:8080/<redacted>?code=<redacted>"_s},
        {"numeric address", u"see 10.0.0.2/reset?k=1 now"_s, u"see 10.0.0.2/<redacted>?k=<redacted> now"_s},
        {"url-encoded json", u"payload=%7B%22token%22%3A%22abc123%22%7D"_s, u"payload=%7B%22token%22%3A%22<redacted>%22%7D"_s},
        {"url-encoded form", u"body password%3Dp%40ss%26user%3Dada"_s, u"body password%3D<redacted>%26user%3Dada"_s},
        {"token named in prose", u"my token is gho_16C7e42F292c6912E7710c838347Ae178B4a, thanks"_s,
         u"my token is <redacted>, thanks"_s},
        {"password named in prose", u"The password was Tr0ub4dor&3."_s, u"The password was <redacted>."_s},
        {"json value after a raw line break", u"{\"password\":\"first line\nsecond line\",\"n\":1}"_s,
         u"{\"password\":\"<redacted>\",\"n\":1}"_s},
    };
    expectRedactions(cases);
}

TEST(DiagnosticRedaction, leavesOrdinaryTextUnchanged)
{
    const char *const texts[] = {
        "Basic settings were restored",
        "Basic Authentication failed twice",
        "the bearer of this note",
        "write to ada@example.com for help",
        "Cinderly 2.4.1 (310) on macOS 14.2/arm64",
        "saved report.txt and notes/today.md, e.g./i.e. forms",
        "ratio 3:2 at 12:30:45, probe 1: 160F",
        "the cookie jar is empty; monkey: 3, author: Ada",
        "key = value, eye: open",
        "[INFO] [tessel.transport] 2026-03-01 14:05:09.250000+0000 check-in answered 200",
        "- - - dashes --- and -----BEGIN CERTIFICATE-----",
        "the password is wrong, and the token was expired.",
        "my password is incorrect; is that the token is 2",
    };
    for (const char *text : texts)
        EXPECT_EQ(DiagnosticRedaction::redact(QString::fromUtf8(text)), QString::fromUtf8(text));
}
