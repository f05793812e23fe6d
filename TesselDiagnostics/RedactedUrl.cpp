/*
 * Rebuilds a web address piece by piece, putting the marker in place of its private parts.
 * appendRedactedUrl() handles the authority, splits the rest into path, query and fragment, and
 * appends them in that order through the two helpers. The marker contains none of the separators
 * used here, so a redacted address comes out unchanged when it is redacted again.
 */
#include "TesselDiagnostics/RedactedUrl.h"

#include <optional>

namespace tessel::redaction {

namespace {

void appendRedactedPath(QByteArray &out, std::string_view path)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        // Empty segments get no marker, so slashes stay as they were: "/a//b/" becomes
        // "/<redacted>//<redacted>/".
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
        // The first equals sign ends the name, so "a=b=c" becomes "a=<redacted>"; an empty value
        // as in "a=" gets no marker.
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

} // namespace

void appendRedactedUrl(QByteArray &out, std::string_view authority, std::string_view rest)
{
    // The last @ counts, so a user part that contains one goes whole: "u:p@q@host" becomes
    // "<redacted>@host".
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos)
        out.append(marker).append(authority.substr(at));
    else
        out.append(authority);

    std::string_view path = rest;
    std::optional<std::string_view> query;
    std::optional<std::string_view> fragment;
    // The fragment is split off first because a question mark after the # belongs to it, not to a
    // query.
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

} // namespace tessel::redaction
