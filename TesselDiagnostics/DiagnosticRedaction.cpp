#include "TesselDiagnostics/DiagnosticRedaction.h"

#include "TesselDiagnostics/RedactedUrl.h"

#include <QtCore/qbytearray.h>

#include <array>
#include <string_view>

namespace tessel {

namespace {

using namespace std::string_view_literals;
using redaction::marker;

// Before a ":" that is not quoted, the value runs to the end of the line: header values hold blanks.
constexpr std::array headerKeys{"content-base"sv, "content-location"sv, "authorization"sv, "a=control"sv, "cookie"sv,
                                "-key"sv,         "-token"sv,           "-secret"sv};
// Matched as the end of the key, so "sessionToken" and "X-Api-Key" are found through "token" and "api-key".
constexpr std::array secretKeys{"password"sv,    "passwd"sv,         "pwd"sv,          "secret"sv,
                                "token"sv,       "apikey"sv,         "api_key"sv,      "api-key"sv,
                                "accesskey"sv,   "access_key"sv,     "rtspalias"sv,    "authorization"sv,
                                "grant"sv,       "configurationurl"sv, "configuration_url"sv, "passphrase"sv,
                                "privatekey"sv,  "private_key"sv,    "private-key"sv,  "secretkey"sv,
                                "secret_key"sv,  "secret-key"sv,     "credential"sv,   "credentials"sv,
                                "auth"sv,        "sessionid"sv,      "session_id"sv,   "session-id"sv,
                                "cookie"sv};

constexpr std::string_view authorityEnd = " \t\r\n\"'<>\\/?#"sv;
constexpr std::string_view urlEnd = " \t\r\n\"'<>\\"sv;
constexpr std::string_view plainValueEnd = " \t\r\n\"'<>\\&;,"sv;
constexpr std::string_view headerValueEnd = "\r\n\\"sv;
constexpr std::string_view singleQuotedValueEnd = "'\r\n"sv;
// A percent-encoded quoted value ends at "%22" or where the text around it would end it.
constexpr std::string_view encodedQuotedValueEnd = " \t\r\n\"'<>\\&"sv;
// The bytes before a host name written without a scheme: it starts a word, not a path or an address.
constexpr auto hostLead = [] {
    std::array<bool, 256> lead{};
    for (const char c : " \t\r\n\"'(<[{,;=>"sv)
        lead[static_cast<unsigned char>(c)] = true;
    return lead;
}();
// The symbols of an HTTP credential (token68), besides letters, digits and the closing "=" padding.
constexpr std::string_view tokenSymbols = "-._~+/"sv;

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isAlnum(char c)
{
    return isLetter(c) || isDigit(c);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isBase64UrlChar(char c)
{
    return isAlnum(c) || c == '-' || c == '_';
}

bool isSchemeChar(char c)
{
    return isAlnum(c) || c == '+' || c == '-' || c == '.';
}

char folded(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool equalsFolded(std::string_view text, std::string_view lowerCase)
{
    if (text.size() != lowerCase.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (folded(text[i]) != lowerCase[i])
            return false;
    }
    return true;
}

// Whether the bytes that end at `end` are one of the entries, ASCII letters compared folded.
// Compared from the end, where most entries already differ from the text.
template<std::size_t N>
bool endsWithAny(std::string_view text, std::size_t end, const std::array<std::string_view, N> &entries)
{
    // Every entry ends in a letter.
    if (end == 0 || !isLetter(text[end - 1]))
        return false;
    for (const std::string_view entry : entries) {
        if (entry.size() > end)
            continue;
        std::size_t matched = 0;
        while (matched < entry.size() && folded(text[end - 1 - matched]) == entry[entry.size() - 1 - matched])
            ++matched;
        if (matched == entry.size())
            return true;
    }
    return false;
}

std::size_t findAny(std::string_view text, std::size_t from, std::string_view stops)
{
    const std::size_t found = text.find_first_of(stops, from);
    return found == std::string_view::npos ? text.size() : found;
}

std::size_t backslashesBefore(std::string_view text, std::size_t position, std::size_t floor)
{
    std::size_t count = 0;
    while (position > floor + count && text[position - count - 1] == '\\')
        ++count;
    return count;
}

bool isEncoded(std::string_view text, std::size_t at, std::string_view code)
{
    return at + 3 <= text.size() && text[at] == '%' && equalsFolded(text.substr(at + 1, 2), code);
}

// "%22", the double quote of JSON that was percent-encoded into a form or a query.
bool isEncodedQuote(std::string_view text, std::size_t at)
{
    return isEncoded(text, at, "22"sv);
}

// The end of a quoted value that began with `opening` backslashes before its quote (0 for a
// plain JSON string, 1 for one escaped into another string). A quote closes the value at that
// level only when the backslashes before it do not escape it, so an escaped quote inside the
// value does not end it early.
std::size_t quotedValueEnd(std::string_view text, std::size_t start, std::size_t opening)
{
    const std::size_t period = 2 * (opening + 1);
    // A raw line break inside the value does not end it: what follows is the same secret.
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '"')
            continue;
        const std::size_t run = backslashesBefore(text, i, start);
        // The closing quote's own escape stays in the text; backslashes before it are content.
        if (run < opening)
            return i - run;
        if ((run - opening) % period == 0)
            return i - opening;
    }
    return text.size();
}

// The end of a JSON object or array that starts at `start`, skipping strings; the end of the text
// when it is never closed.
std::size_t nestedValueEnd(std::string_view text, std::size_t start)
{
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            ++i;
        } else if (inString) {
            inString = c != '"';
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return i + 1;
        }
    }
    return text.size();
}

// A value after a percent-encoded separator ends where the text would end a plain value, or at an
// encoded delimiter of JSON or of a form.
std::size_t encodedValueEnd(std::string_view text, std::size_t start)
{
    constexpr std::array delimiters{"22"sv, "26"sv, "2c"sv, "20"sv, "3b"sv, "7d"sv, "5d"sv, "0a"sv, "0d"sv, "5c"sv};
    for (std::size_t i = start; i < text.size(); ++i) {
        if (plainValueEnd.find(text[i]) != std::string_view::npos)
            return i;
        if (text[i] == '%' && i + 3 <= text.size()) {
            for (const std::string_view code : delimiters) {
                if (equalsFolded(text.substr(i + 1, 2), code))
                    return i;
            }
        }
    }
    return text.size();
}

std::size_t encodedQuotedValueEndAt(std::string_view text, std::size_t start)
{
    for (std::size_t i = start; i < text.size(); ++i) {
        if (isEncodedQuote(text, i) || encodedQuotedValueEnd.find(text[i]) != std::string_view::npos)
            return i;
    }
    return text.size();
}

// Whether the word after "Bearer" or "Basic" is a credential rather than prose: long enough, and
// holding a digit, a symbol of the token alphabet or a capital after its first letter. A Basic
// credential is Base64, so its length is a multiple of four.
bool looksLikeCredential(std::string_view value, bool base64)
{
    if (value.size() < 8 || (base64 && value.size() % 4 != 0))
        return false;
    bool marked = false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (base64 && (c == '-' || c == '.' || c == '_' || c == '~'))
            return false;
        marked = marked || isDigit(c) || c == '=' || tokenSymbols.find(c) != std::string_view::npos || (i > 0 && c >= 'A' && c <= 'Z');
    }
    return marked;
}

// Whether a word that follows a secret's name in prose ("my token is …") is the secret rather than a
// word about it: long enough, and holding a digit, a symbol or a capital after its first letter.
bool looksLikeSecret(std::string_view value)
{
    if (value.size() < 8)
        return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (!isLetter(c) || (i > 0 && c >= 'A' && c <= 'Z'))
            return true;
    }
    return false;
}

// One left-to-right pass over the UTF-8 bytes. Each rule looks at the scan position; one that
// recognises a secret copies the text before it, writes the marker and moves the scan past it.
// Every rule reads forward only as far as what it then consumes, or stops at a byte that no later
// attempt starts from, so the pass stays linear in the length of the text.
class RedactionScan
{
public:
    explicit RedactionScan(std::string_view text)
        : m_text(text)
    {
        m_out.reserve(static_cast<qsizetype>(text.size()) + 64);
    }

    QByteArray run()
    {
        while (m_k < m_text.size()) {
            if (!step())
                ++m_k;
        }
        m_out.append(m_text.substr(m_copied));
        return m_out;
    }

private:
    bool step()
    {
        const char c = m_text[m_k];
        switch (c) {
        case ':':
            return urlWithScheme() || separator(1, false, true);
        case '=':
            return separator(1, false, false);
        case '%':
            if (isEncoded(m_text, m_k, "3a"sv))
                return separator(3, true, true);
            return isEncoded(m_text, m_k, "3d"sv) && separator(3, true, false);
        case '-':
            return privateKeyBlock();
        default:
            break;
        }
        if (!isAlnum(c))
            return false;
        // The rules below start only where a word starts, so the rest of the word is passed at once.
        if (!isAlnum(before(m_k))
            && ((c == 'e' && webToken()) || (folded(c) == 'b' && schemeCredential())
                || ((folded(c) == 'i' || folded(c) == 'w') && namedInProse()) || urlWithoutScheme()))
            return true;
        while (m_k + 1 < m_text.size() && isAlnum(m_text[m_k + 1]))
            ++m_k;
        return false;
    }

    char before(std::size_t position) const { return position > 0 ? m_text[position - 1] : ' '; }

    bool replace(std::size_t start, std::size_t end)
    {
        m_out.append(m_text.substr(m_copied, start - m_copied)).append(marker);
        m_copied = m_k = end;
        return true;
    }

    bool urlWithScheme()
    {
        if (m_text.substr(m_k + 1, 2) != "//"sv)
            return false;
        // Any scheme, the application's own callback scheme among them; it begins with a letter.
        std::size_t scheme = m_k;
        while (scheme > 0 && isSchemeChar(m_text[scheme - 1]))
            --scheme;
        while (scheme < m_k && !isLetter(m_text[scheme]))
            ++scheme;
        if (scheme == m_k)
            return false;
        const std::size_t authorityStart = m_k + 3;
        const std::size_t authorityStop = findAny(m_text, authorityStart, authorityEnd);
        const std::size_t end = findAny(m_text, authorityStop, urlEnd);
        m_out.append(m_text.substr(m_copied, authorityStart - m_copied));
        redaction::appendRedactedUrl(m_out, m_text.substr(authorityStart, authorityStop - authorityStart),
                                     m_text.substr(authorityStop, end - authorityStop));
        m_copied = m_k = end;
        return true;
    }

    // "tessel.example.com/reset?token=…", "localhost:8080/callback?code=…", "10.0.0.2/…": a host
    // name, an IPv4 address or localhost, an optional port, then a path or a query.
    bool urlWithoutScheme()
    {
        if (!hostLead[static_cast<unsigned char>(before(m_k))])
            return false;
        std::size_t position = m_k;
        std::size_t labels = 0;
        std::size_t lastLength = 0;
        bool lastIsLetters = false;
        bool allDigits = true;
        while (true) {
            const std::size_t start = position;
            bool letters = true;
            bool digits = true;
            while (position < m_text.size() && (isAlnum(m_text[position]) || m_text[position] == '-')) {
                letters = letters && isLetter(m_text[position]);
                digits = digits && isDigit(m_text[position]);
                ++position;
            }
            if (position == start)
                return false;
            ++labels;
            lastLength = position - start;
            lastIsLetters = letters;
            allDigits = allDigits && digits;
            if (position + 1 < m_text.size() && m_text[position] == '.' && isAlnum(m_text[position + 1]))
                ++position;
            else
                break;
        }
        const bool named = labels >= 2 && lastIsLetters && lastLength >= 2;
        const bool address = labels == 4 && allDigits;
        if (!named && !address && !equalsFolded(m_text.substr(m_k, position - m_k), "localhost"sv))
            return false;
        if (position < m_text.size() && m_text[position] == ':') {
            const std::size_t digitsStart = ++position;
            while (position < m_text.size() && isDigit(m_text[position]) && position - digitsStart < 5)
                ++position;
            if (position == digitsStart)
                return false;
        }
        if (position >= m_text.size() || (m_text[position] != '/' && m_text[position] != '?'))
            return false;
        const std::size_t end = findAny(m_text, position, urlEnd);
        m_out.append(m_text.substr(m_copied, m_k - m_copied));
        redaction::appendRedactedUrl(m_out, m_text.substr(m_k, position - m_k), m_text.substr(position, end - position));
        m_copied = m_k = end;
        return true;
    }

    // "Bearer …" and "Basic …" outside an Authorization header, as in a pasted curl command.
    bool schemeCredential()
    {
        if (isAlnum(before(m_k)))
            return false;
        bool base64 = false;
        std::size_t position = m_k;
        if (equalsFolded(m_text.substr(m_k, 6), "bearer"sv)) {
            position += 6;
        } else if (equalsFolded(m_text.substr(m_k, 5), "basic"sv)) {
            base64 = true;
            position += 5;
        } else {
            return false;
        }
        if (position >= m_text.size() || !isBlank(m_text[position]))
            return false;
        while (position < m_text.size() && isBlank(m_text[position]))
            ++position;
        const std::size_t start = position;
        while (position < m_text.size() && (isAlnum(m_text[position]) || tokenSymbols.find(m_text[position]) != std::string_view::npos))
            ++position;
        while (position < m_text.size() && m_text[position] == '=')
            ++position;
        if (!looksLikeCredential(m_text.substr(start, position - start), base64))
            return false;
        return replace(start, position);
    }

    // "my token is …", "the password was …": a secret's name, then "is" or "was", then the secret.
    bool namedInProse()
    {
        std::size_t position = m_k;
        if (equalsFolded(m_text.substr(m_k, 2), "is"sv))
            position += 2;
        else if (equalsFolded(m_text.substr(m_k, 3), "was"sv))
            position += 3;
        else
            return false;
        if (position >= m_text.size() || !isBlank(m_text[position]))
            return false;
        std::size_t keyEnd = m_k;
        while (keyEnd > 0 && isBlank(m_text[keyEnd - 1]))
            --keyEnd;
        if (keyEnd == m_k || !endsWithAny(m_text, keyEnd, secretKeys))
            return false;
        while (position < m_text.size() && isBlank(m_text[position]))
            ++position;
        const std::size_t start = position;
        std::size_t end = findAny(m_text, start, urlEnd);
        // The sentence's own punctuation after the value stays.
        while (end > start && ".,;:!?)"sv.find(m_text[end - 1]) != std::string_view::npos)
            --end;
        if (!looksLikeSecret(m_text.substr(start, end - start)))
            return false;
        return replace(start, end);
    }

    // A JSON web token: "eyJ" (the encoded "{\"") and at least two more dot-separated parts.
    bool webToken()
    {
        if (m_text.substr(m_k, 3) != "eyJ"sv || isBase64UrlChar(before(m_k)) || before(m_k) == '.')
            return false;
        auto partEnd = [this](std::size_t from) {
            while (from < m_text.size() && isBase64UrlChar(m_text[from]))
                ++from;
            return from;
        };
        std::size_t position = partEnd(m_k);
        std::size_t dots = 0;
        bool secondPart = false;
        while (position < m_text.size() && m_text[position] == '.') {
            const std::size_t next = partEnd(position + 1);
            // A dot that ends a sentence stays; an unsigned token still has its second dot.
            if (next == position + 1 && dots >= 2)
                break;
            secondPart = secondPart || (dots == 0 && next > position + 1);
            ++dots;
            position = next;
        }
        if (dots < 2 || !secondPart)
            return false;
        return replace(m_k, position);
    }

    // The body of a PEM private key, between its BEGIN and END lines (or to the end of the text).
    bool privateKeyBlock()
    {
        constexpr std::string_view begin = "-----BEGIN "sv;
        if (m_text.substr(m_k, begin.size()) != begin)
            return false;
        const std::size_t labelStart = m_k + begin.size();
        const std::size_t close = m_text.substr(labelStart, 64).find("-----"sv);
        if (close == std::string_view::npos || m_text.substr(labelStart, close).find("PRIVATE KEY"sv) == std::string_view::npos)
            return false;
        const std::size_t bodyStart = labelStart + close + 5;
        const std::size_t endLine = m_text.find("-----END"sv, bodyStart);
        const std::size_t bodyEnd = endLine == std::string_view::npos ? m_text.size() : endLine;
        if (bodyEnd <= bodyStart)
            return false;
        return replace(bodyStart, bodyEnd);
    }

    // A separator of `width` bytes at the scan position: ":", "=", or their percent-encoded forms.
    bool separator(std::size_t width, bool encoded, bool colon)
    {
        // The key before it, past blanks and an opening quote: plain, escaped, single or encoded.
        std::size_t keyEnd = m_k;
        while (keyEnd > 0 && isBlank(m_text[keyEnd - 1]))
            --keyEnd;
        bool quoted = true;
        if (keyEnd > 0 && m_text[keyEnd - 1] == '"') {
            --keyEnd;
            keyEnd -= backslashesBefore(m_text, keyEnd, 0);
        } else if (keyEnd > 0 && m_text[keyEnd - 1] == '\'') {
            // Single quotes, as in shell, YAML and Python text that users paste.
            --keyEnd;
        } else if (keyEnd >= 3 && isEncodedQuote(m_text, keyEnd - 3)) {
            keyEnd -= 3;
        } else {
            quoted = false;
        }
        const bool header = colon && !encoded && !quoted && endsWithAny(m_text, keyEnd, headerKeys);
        if (!header && !endsWithAny(m_text, keyEnd, secretKeys))
            return false;

        std::size_t start = m_k + width;
        while (start < m_text.size() && isBlank(m_text[start]))
            ++start;
        std::size_t end = start;
        if (header) {
            end = findAny(m_text, start, headerValueEnd);
        } else if (encoded) {
            if (isEncodedQuote(m_text, start)) {
                start += 3;
                end = encodedQuotedValueEndAt(m_text, start);
            } else {
                end = encodedValueEnd(m_text, start);
            }
        } else {
            std::size_t opening = 0;
            while (start + opening < m_text.size() && m_text[start + opening] == '\\')
                ++opening;
            const char first = start + opening < m_text.size() ? m_text[start + opening] : '\0';
            if (first == '"') {
                start += opening + 1;
                end = quotedValueEnd(m_text, start, opening);
            } else if (opening == 0 && first == '\'') {
                // Otherwise the quote would end the value before it began, and the secret stay.
                ++start;
                end = findAny(m_text, start, singleQuotedValueEnd);
            } else if (opening == 0 && (first == '{' || first == '[')) {
                // An object of credentials goes whole, whatever its members are called.
                end = nestedValueEnd(m_text, start);
            } else {
                end = findAny(m_text, start, plainValueEnd);
            }
        }
        if (end <= start)
            return false;
        return replace(start, end);
    }

    const std::string_view m_text;
    QByteArray m_out;
    std::size_t m_copied = 0;
    std::size_t m_k = 0;
};

} // namespace

QString DiagnosticRedaction::redact(const QString &input)
{
    const QByteArray utf8 = input.toUtf8();
    return QString::fromUtf8(RedactionScan(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))).run());
}

} // namespace tessel
