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
    return item && item->value && *item->value == expected;
}

bool isTicket(QStringView text)
{
    if (text.size() != 43)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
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

} // namespace

void AppleWebSignIn::checkAuthorizationURL(const QString &text, const QString &state, const QString &nonce)
{
    const RawAddress address = splitOrRefuse(text);
    if (address.scheme != u"https"_s || !address.hasAuthority
        || address.host != TesselBuildConfiguration::appleAuthorizationHost() || address.path != u"/auth/authorize"_s
        || hasUserPortOrFragment(address))
        refuse();
    const Items items = soundQuery(address);
    if (!hasValue(items, u"state", state) || !hasValue(items, u"nonce", nonce))
        refuse();
}

std::optional<QString> AppleWebSignIn::callbackTicket(const QString &text, const QString &scheme, const QString &state)
{
    const RawAddress address = splitOrRefuse(text);
    if (address.scheme.toLower() != scheme.toLower() || !address.hasAuthority || address.host != u"callback"_s
        || !address.path.isEmpty() || hasUserPortOrFragment(address))
        refuse();
    const Items items = soundQuery(address);
    if (!hasValue(items, u"state", state))
        refuse();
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
