/*
 * Checks the two addresses of the browser sign-in by splitting the raw text and comparing its
 * parts. Both checks pass the query through soundQuery() before they look up an item, which lets
 * find() stop at its first match. A rule that fails ends in refuse(), so callers see one and the
 * same error. The two checkAuthorizationURL overloads differ just in which origins they accept and
 * share the remaining rules in checkAuthorizationAddress().
 */
#include "TesselCore/AppleWebSignIn.h"

#include "TesselCore/RawAddress.h"
#include "TesselCore/TesselBuildConfiguration.h"
#include "TesselCore/TesselError.h"

#include <QtCore/qset.h>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

using Items = QList<RawAddress::QueryItem>;

[[noreturn]] void refuse()
{
    throw TesselError::invalidResponse();
}

// A query with at least one item and no name twice.
Items soundQuery(const RawAddress &address)
{
    const auto items = address.queryItems();
    if (!items || items->isEmpty())
        refuse();
    QSet<QString> names;
    for (const auto &item : *items) {
        // A repeated name is refused whatever it is, so "state=a&state=b" cannot pass by its first
        // value.
        if (names.contains(item.name))
            refuse();
        names.insert(item.name);
    }
    return *items;
}

const RawAddress::QueryItem *find(const Items &items, QStringView name)
{
    for (const auto &item : items) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

bool hasValue(const Items &items, QStringView name, const QString &expected)
{
    const auto *item = find(items, name);
    // An item without a value never matches, not even when the expected text is empty.
    return item && item->value && *item->value == expected;
}

bool isTicket(QStringView text)
{
    if (text.size() != 43)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The ranges are spelled out in ASCII because QChar's letter and digit tests also accept
        // other scripts. Padding with "=" is refused as well.
        if (!((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u'_'))
            return false;
    }
    return true;
}

RawAddress splitOrRefuse(const QString &text)
{
    auto address = RawAddress::split(text);
    if (!address)
        refuse();
    return *address;
}

bool hasUserPortOrFragment(const RawAddress &address)
{
    return address.userInfo || address.port || address.fragment;
}

bool isAppleOrigin(const RawAddress &address)
{
    return address.scheme == u"https"_s && address.host == TesselBuildConfiguration::appleAuthorizationHost()
           && !address.port;
}

bool isLoopbackHost(const QString &host)
{
    return host == u"127.0.0.1"_s || host == u"localhost"_s || host == u"::1"_s;
}

// The page's origin as written, exactly the service's: "http", its host and its port.
bool isServiceOrigin(const RawAddress &address, const QUrl &serviceBaseURL)
{
    return address.scheme == u"http"_s && address.host == serviceBaseURL.host() && address.port
           && *address.port == QString::number(serviceBaseURL.port());
}

void checkAuthorizationAddress(const RawAddress &address, bool originAccepted, const QString &state, const QString &nonce)
{
    if (!originAccepted || !address.hasAuthority || address.path != u"/auth/authorize"_s || address.userInfo
        || address.fragment)
        refuse();
    const Items items = soundQuery(address);
    if (!hasValue(items, u"state", state) || !hasValue(items, u"nonce", nonce))
        refuse();
}

} // namespace

void AppleWebSignIn::checkAuthorizationURL(const QString &text, const QString &state, const QString &nonce)
{
    const RawAddress address = splitOrRefuse(text);
    checkAuthorizationAddress(address, isAppleOrigin(address), state, nonce);
}

void AppleWebSignIn::checkAuthorizationURL(const QString &text, const QString &state, const QString &nonce,
                                           const QUrl &serviceBaseURL)
{
    // QUrl::port() gives -1 when the URL names no port, so a loopback service without one gets
    // Apple's origin alone.
    const bool localDevelopment = serviceBaseURL.scheme() == u"http"_s && isLoopbackHost(serviceBaseURL.host())
                                  && serviceBaseURL.port() > 0;
    const RawAddress address = splitOrRefuse(text);
    checkAuthorizationAddress(address, isAppleOrigin(address) || (localDevelopment && isServiceOrigin(address, serviceBaseURL)),
                              state, nonce);
}

std::optional<QString> AppleWebSignIn::callbackTicket(const QString &text, const QString &scheme, const QString &state)
{
    const RawAddress address = splitOrRefuse(text);
    // The scheme is compared without regard to case, the host exactly. The path must be empty, so
    // even "callback/" is refused.
    if (address.scheme.toLower() != scheme.toLower() || !address.hasAuthority || address.host != u"callback"_s
        || !address.path.isEmpty() || hasUserPortOrFragment(address))
        refuse();
    const Items items = soundQuery(address);
    // The state comes before the error, so a cancellation that belongs to another sign-in is
    // refused instead of ending this one.
    if (!hasValue(items, u"state", state))
        refuse();
    // An error with a value decides the outcome even when a ticket came along; an error without a
    // value is passed over.
    if (const auto *error = find(items, u"error"); error && error->value) {
        if (*error->value == u"cancelled"_s)
            return std::nullopt;
        refuse();
    }
    const auto *ticket = find(items, u"ticket");
    if (!ticket || !ticket->value || !isTicket(*ticket->value))
        refuse();
    return *ticket->value;
}

} // namespace tessel
