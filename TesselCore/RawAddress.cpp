/*
 * Splits an address into parts kept as raw text, still percent-encoded, and decodes only when
 * query items are read. split first checks every character and escape, then cuts off scheme,
 * fragment, query and authority in that order; what remains is the path. A violation gives no
 * value for the whole address, not a partial result.
 */
#include "TesselCore/RawAddress.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstringconverter.h>

namespace tessel {

namespace {

bool isAlpha(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isHex(char16_t c)
{
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The unreserved, reserved and "%" characters of RFC 3986; nothing else may appear in an address.
bool isAddressCharacter(char16_t c)
{
    if (isAlpha(c) || isDigit(c))
        return true;
    switch (c) {
    case u'-': case u'.': case u'_': case u'~': case u':': case u'/': case u'?': case u'#': case u'[':
    case u']': case u'@': case u'!': case u'$': case u'&': case u'\'': case u'(': case u')': case u'*':
    case u'+': case u',': case u';': case u'=': case u'%':
        return true;
    default:
        return false;
    }
}

// The escapes become bytes, which must then be valid UTF-8: "%C3%A9" gives one letter, "%FF" gives
// no value. A "+" stays a plus sign.
std::optional<QString> percentDecoded(QStringView text)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(text.toLatin1());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

} // namespace

std::optional<RawAddress> RawAddress::split(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!isAddressCharacter(c))
            return std::nullopt;
        // Two hex digits must follow each percent sign: "%2F" passes, "%2" at the end or "%zz"
        // does not.
        if (c == u'%' && (i + 2 >= text.size() || !isHex(text[i + 1].unicode()) || !isHex(text[i + 2].unicode())))
            return std::nullopt;
    }

    RawAddress address;
    const qsizetype colon = text.indexOf(u':');
    // Zero means an empty scheme, negative no colon at all, so relative addresses are refused;
    // this also keeps text[0] from being read on empty text.
    if (colon <= 0 || !isAlpha(text[0].unicode()))
        return std::nullopt;
    for (const QChar c : text.first(colon)) {
        const char16_t u = c.unicode();
        if (!isAlpha(u) && !isDigit(u) && u != u'+' && u != u'-' && u != u'.')
            return std::nullopt;
    }
    address.scheme = text.first(colon).toString();
    QStringView rest = text.sliced(colon + 1);

    // The fragment goes first because it may contain "?": "x:a#b?c" has the fragment "b?c" and no
    // query.
    const qsizetype hash = rest.indexOf(u'#');
    if (hash >= 0) {
        address.fragment = rest.sliced(hash + 1).toString();
        rest = rest.first(hash);
    }
    const qsizetype question = rest.indexOf(u'?');
    if (question >= 0) {
        address.query = rest.sliced(question + 1).toString();
        rest = rest.first(question);
    }
    if (rest.startsWith(u"//")) {
        address.hasAuthority = true;
        rest = rest.sliced(2);
        qsizetype slash = rest.indexOf(u'/');
        if (slash < 0)
            slash = rest.size();
        QStringView authority = rest.first(slash);
        rest = rest.sliced(slash);
        // The last "@" ends the user info, so "a@b@host" gives the host "host".
        const qsizetype at = authority.lastIndexOf(u'@');
        if (at >= 0) {
            address.userInfo = authority.first(at).toString();
            authority = authority.sliced(at + 1);
        }
        qsizetype hostEnd = 0;
        // A bracketed host has colons of its own, so the port is sought after the bracket:
        // "[::1]:80" gives host "[::1]", brackets kept, and port "80".
        if (authority.startsWith(u'[')) {
            hostEnd = authority.indexOf(u']');
            if (hostEnd < 0)
                return std::nullopt;
            ++hostEnd;
        } else {
            hostEnd = authority.indexOf(u':');
            if (hostEnd < 0)
                hostEnd = authority.size();
        }
        address.host = authority.first(hostEnd).toString();
        const QStringView afterHost = authority.sliced(hostEnd);
        if (!afterHost.isEmpty()) {
            if (!afterHost.startsWith(u':'))
                return std::nullopt;
            for (const QChar c : afterHost.sliced(1)) {
                if (!isDigit(c.unicode()))
                    return std::nullopt;
            }
            address.port = afterHost.sliced(1).toString();
        }
    }
    address.path = rest.toString();
    return address;
}

std::optional<QList<RawAddress::QueryItem>> RawAddress::queryItems() const
{
    if (!query)
        return std::nullopt;
    QList<QueryItem> items;
    // A bare "?" gives an empty list, distinct from no query at all; splitting empty text would
    // yield one nameless item.
    if (query->isEmpty())
        return items;
    // Split before decoding, so an encoded "&" or "=" stays inside its item. "a=1&b&c=" gives "1"
    // for a, no value for b and an empty value for c.
    for (const QStringView item : QStringView(*query).split(u'&')) {
        const qsizetype equals = item.indexOf(u'=');
        const auto name = percentDecoded(equals < 0 ? item : item.first(equals));
        if (!name)
            return std::nullopt;
        QueryItem parsed{*name, std::nullopt};
        if (equals >= 0) {
            const auto value = percentDecoded(item.sliced(equals + 1));
            if (!value)
                return std::nullopt;
            parsed.value = *value;
        }
        items.append(parsed);
    }
    return items;
}

} // namespace tessel
