#include "TesselDiagnostics/DiagnosticRedaction.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using tessel::DiagnosticRedaction;

TEST(DiagnosticRedaction, redactsWhatItRecognises)
{
    const struct {
        const char *name;
        QString text;
        QString redacted;
    } cases[] = {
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
    for (const auto &c : cases) {
        const QString once = DiagnosticRedaction::redact(c.text);
        EXPECT_EQ(once, c.redacted) << c.name;
        EXPECT_EQ(DiagnosticRedaction::redact(once), once) << c.name << " (second pass)";
    }
}
