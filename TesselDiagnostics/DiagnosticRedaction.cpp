#include "TesselDiagnostics/DiagnosticRedaction.h"

#include <QtCore/qbytearray.h>

#include <array>
#include <optional>
#include <string_view>

namespace tessel {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view marker = "<redacted>"sv;

constexpr std::array urlSchemes{"rtsp"sv, "rtsps"sv, "http"sv, "https"sv, "ws"sv, "wss"sv};
constexpr std::array headerKeys{"content-base"sv, "content-location"sv, "authorization"sv, "a=control"sv};
constexpr std::array secretKeys{"password"sv, "passwd"sv, "pwd"sv, "secret"sv, "token"sv, "apikey"sv, "api_key"sv,
                                "accesskey"sv, "access_key"sv, "rtspalias"sv, "authorization"sv, "grant"sv,
                                "configurationurl"sv, "configuration_url"sv};

constexpr std::string_view authorityEnd = " \t\r\n\"'<>\\/?#"sv;
constexpr std::string_view urlEnd = " \t\r\n\"'<>\\"sv;
constexpr std::string_view plainValueEnd = " \t\r\n\"'<>\\&;,"sv;
constexpr std::string_view headerValueEnd = "\r\n\\"sv;
constexpr std::string_view singleQuotedValueEnd = "'\r\n"sv;

char folded(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Whether the bytes that end at `end` are one of the entries, ASCII letters compared folded.
template<std::size_t N>
bool endsWithAny(std::string_view text, std::size_t end, const std::array<std::string_view, N> &entries)
{
    for (const std::string_view entry : entries) {
        if (entry.size() > end)
            continue;
        bool same = true;
        for (std::size_t i = 0; i < entry.size() && same; ++i)
            same = folded(text[end - entry.size() + i]) == entry[i];
        if (same)
            return true;
    }
    return false;
}

std::size_t findAny(std::string_view text, std::size_t from, std::string_view stops)
{
    const std::size_t found = text.find_first_of(stops, from);
    return found == std::string_view::npos ? text.size() : found;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::size_t backslashesBefore(std::string_view text, std::size_t position, std::size_t floor)
{
    std::size_t count = 0;
    while (position > floor + count && text[position - count - 1] == '\\')
        ++count;
    return count;
}

// The end of a quoted value that began with `opening` backslashes before its quote (0 for a
// plain JSON string, 1 for one escaped into another string). A quote closes the value at that
// level only when the backslashes before it do not escape it, so an escaped quote inside the
// value does not end it early.
std::size_t quotedValueEnd(std::string_view text, std::size_t start, std::size_t opening)
{
    const std::size_t period = 2 * (opening + 1);
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n')
            return i;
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

void appendRedactedPath(QByteArray &out, std::string_view path)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > start)
            out.append(marker);
        if (slash == std::string_view::npos)
            return;
        out.append('/');
        start = slash + 1;
    }
}

void appendRedactedQuery(QByteArray &out, std::string_view query)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t amp = query.find('&', start);
        const std::string_view item = query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
        const std::size_t equals = item.find('=');
        if (equals != std::string_view::npos && equals + 1 < item.size())
            out.append(item.substr(0, equals + 1)).append(marker);
        else
            out.append(item);
        if (amp == std::string_view::npos)
            return;
        out.append('&');
        start = amp + 1;
    }
}

void appendRedactedUrl(QByteArray &out, std::string_view authority, std::string_view rest)
{
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos)
        out.append(marker).append(authority.substr(at));
    else
        out.append(authority);

    std::string_view path = rest;
    std::optional<std::string_view> query;
    std::optional<std::string_view> fragment;
    if (const std::size_t hash = path.find('#'); hash != std::string_view::npos) {
        fragment = path.substr(hash + 1);
        path = path.substr(0, hash);
    }
    if (const std::size_t question = path.find('?'); question != std::string_view::npos) {
        query = path.substr(question + 1);
        path = path.substr(0, question);
    }
    appendRedactedPath(out, path);
    if (query) {
        out.append('?');
        appendRedactedQuery(out, *query);
    }
    if (fragment) {
        out.append('#');
        if (!fragment->empty())
            out.append(marker);
    }
}

} // namespace

QString DiagnosticRedaction::redact(const QString &input)
{
    const QByteArray utf8 = input.toUtf8();
    const std::string_view text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    QByteArray out;
    out.reserve(utf8.size() + 64);
    std::size_t copied = 0;
    std::size_t k = 0;

    while (k < text.size()) {
        const char c = text[k];
        if (c == ':' && text.substr(k + 1, 2) == "//"sv && endsWithAny(text, k, urlSchemes)) {
            const std::size_t authorityStart = k + 3;
            const std::size_t authorityStop = findAny(text, authorityStart, authorityEnd);
            const std::size_t end = findAny(text, authorityStop, urlEnd);
            out.append(text.substr(copied, authorityStart - copied));
            appendRedactedUrl(out, text.substr(authorityStart, authorityStop - authorityStart),
                              text.substr(authorityStop, end - authorityStop));
            copied = k = end;
            continue;
        }
        if (c != ':' && c != '=') {
            ++k;
            continue;
        }

        // The key before the separator, past blanks and an opening quote, escaped or not.
        std::size_t keyEnd = k;
        while (keyEnd > 0 && isBlank(text[keyEnd - 1]))
            --keyEnd;
        bool quoted = false;
        if (keyEnd > 0 && text[keyEnd - 1] == '"') {
            quoted = true;
            --keyEnd;
            keyEnd -= backslashesBefore(text, keyEnd, 0);
        } else if (keyEnd > 0 && text[keyEnd - 1] == '\'') {
            // Single quotes, as in shell, YAML and Python text that users paste.
            quoted = true;
            --keyEnd;
        }
        const bool header = c == ':' && !quoted && endsWithAny(text, keyEnd, headerKeys);
        if (!header && !endsWithAny(text, keyEnd, secretKeys)) {
            ++k;
            continue;
        }

        std::size_t start = k + 1;
        while (start < text.size() && isBlank(text[start]))
            ++start;
        std::size_t end = start;
        if (header) {
            end = findAny(text, start, headerValueEnd);
        } else {
            std::size_t opening = 0;
            while (start + opening < text.size() && text[start + opening] == '\\')
                ++opening;
            if (start + opening < text.size() && text[start + opening] == '"') {
                start += opening + 1;
                end = quotedValueEnd(text, start, opening);
            } else if (opening == 0 && start < text.size() && text[start] == '\'') {
                // Otherwise the quote would end the value before it began, and the secret stay.
                ++start;
                end = findAny(text, start, singleQuotedValueEnd);
            } else {
                end = findAny(text, start, plainValueEnd);
            }
        }
        if (end <= start) {
            ++k;
            continue;
        }
        out.append(text.substr(copied, start - copied)).append(marker);
        copied = k = end;
    }
    out.append(text.substr(copied));
    return QString::fromUtf8(out);
}

} // namespace tessel
