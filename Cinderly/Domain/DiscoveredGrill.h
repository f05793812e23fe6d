#pragma once

#include "Platform/Json/RawValues.h"

#include <boost/describe/class.hpp>

#include <QtCore/qstring.h>

namespace cinderly {

// A grill found on a linked vendor account, ready for the user to choose.
struct DiscoveredGrill
{
    // Where the grill stands; the first that holds, in this order.
    enum class Status { ready, alreadyAdded, onAnotherAccount, removedFromAccount, notSupported };

    // The service's discovery id.
    QString id;
    QString vendorAccountID;
    QString nickname;
    QString modelLine;
    Status status = Status::ready;
    QString statusLine;
    bool isNew = false;
    // The name proposed for the smoker, at most 50 characters.
    QString defaultName;

    // Ready, or on another account (adding it moves it here); never one already added, gone or unsupported.
    bool canAdd() const { return status == Status::ready || status == Status::onAnotherAccount; }

    bool operator==(const DiscoveredGrill &) const = default;
};

constexpr auto jsonRawValues(DiscoveredGrill::Status)
{
    using enum DiscoveredGrill::Status;
    return platform::json::rawValues<DiscoveredGrill::Status>({
        {ready, "ready"}, {alreadyAdded, "alreadyAdded"}, {onAnotherAccount, "onAnotherAccount"},
        {removedFromAccount, "removedFromAccount"}, {notSupported, "notSupported"}});
}

BOOST_DESCRIBE_STRUCT(DiscoveredGrill, (), (id, vendorAccountID, nickname, modelLine, status, statusLine, isNew, defaultName))
size_t qHash(const DiscoveredGrill &value, size_t seed = 0);

} // namespace cinderly
