/*
 * Finds the phrase for a status code in a fixed table and falls back to the phrase of its hundred
 * when the table has no entry. The phrases are fixed English text, whatever the locale.
 */
#include "CinderlyAPI/Core/HTTPStatusText.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace cinderly::api {

QString localizedStringForStatusCode(qint64 status)
{
    // The size must match the number of entries: too small does not compile, while too large fills
    // the rest with {0, nullptr}, and status 0 would then match and give a null string.
    static constexpr std::array<std::pair<int, const char16_t *>, 44> phrases{{
        {100, u"continue"}, {101, u"switching protocols"}, {200, u"no error"}, {201, u"created"}, {202, u"accepted"},
        {203, u"non-authoritative information"}, {204, u"no content"}, {205, u"reset content"}, {206, u"partial content"},
        {300, u"multiple choices"}, {301, u"moved permanently"}, {302, u"found"}, {303, u"see other"}, {304, u"unmodified"},
        {305, u"needs proxy"}, {307, u"redirected"}, {308, u"redirected"}, {400, u"bad request"}, {401, u"unauthorized"},
        {402, u"payment required"}, {403, u"forbidden"}, {404, u"not found"}, {405, u"method not allowed"},
        {406, u"unacceptable"}, {407, u"proxy authentication required"}, {408, u"request timed out"}, {409, u"conflict"},
        {410, u"no longer exists"}, {411, u"length required"}, {412, u"precondition failed"}, {413, u"request too large"},
        {414, u"requested URL too long"}, {415, u"unsupported media type"}, {416, u"requested range not satisfiable"},
        {417, u"expectation failed"}, {422, u"unprocessable entity"}, {428, u"precondition required"},
        {429, u"too many requests"}, {500, u"internal server error"}, {501, u"unimplemented"}, {502, u"bad gateway"},
        {503, u"service unavailable"}, {504, u"gateway timed out"}, {505, u"unsupported version"},
    }};
    for (const auto &[code, phrase] : phrases) {
        if (code == status)
            return QString::fromUtf16(phrase);
    }
    // Reached only by codes without an entry: 299 gives "success", 306 "redirected" and 418
    // "client error".
    if (status >= 100 && status < 200)
        return u"informational"_s;
    if (status >= 200 && status < 300)
        return u"success"_s;
    if (status >= 300 && status < 400)
        return u"redirected"_s;
    if (status >= 400 && status < 500)
        return u"client error"_s;
    // Takes everything left over, not just 5xx: 599, but also 0, 99, 600 and negative numbers.
    return u"server error"_s;
}

} // namespace cinderly::api
