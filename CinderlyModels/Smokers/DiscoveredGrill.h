#pragma once

#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokers/VendorAccount.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <optional>
#include <vector>

namespace cinderly::models {

// Whether a grill can be served. Nothing is derived from the flag: a supported grill may still
// carry a reason.
struct GrillSupport
{
    enum class Reason { primePolaris, notDansons, unsupportedBoard, unknownModel, modelNotOnBoard, unrecognized };

    bool supported = false;
    std::optional<Reason> reason;
    // An explanation for the user, carried verbatim.
    std::optional<QString> detail;

    bool operator==(const GrillSupport &) const = default;
};

constexpr auto jsonRawValues(GrillSupport::Reason)
{
    using enum GrillSupport::Reason;
    return platform::json::lenientRawValues<GrillSupport::Reason>(unrecognized, {
        {primePolaris, "prime-polaris"}, {notDansons, "not-dansons"}, {unsupportedBoard, "unsupported-board"},
        {unknownModel, "unknown-model"}, {modelNotOnBoard, "model-not-on-board"}, {unrecognized, "unrecognized"}});
}

// A grill the service found on a linked vendor account. Every flag is kept as received: a grill
// that is a smoker already may also be claimed elsewhere or gone from the account.
struct DiscoveredGrill
{
    QString discoveryId;
    QString nickname;
    std::optional<QString> modelCode;
    std::optional<QString> modelName;
    std::optional<QString> board;
    QString controllerHint;
    GrillSupport support;
    std::optional<QString> smokerId;
    bool claimedElsewhere = false;
    bool removedFromAccount = false;
    std::optional<bool> isNew;
    Timestamp firstSeenAt;

    const QString &id() const { return discoveryId; }

    bool operator==(const DiscoveredGrill &) const = default;
};

struct DiscoveredGrillList
{
    QString vendorAccountId;
    std::optional<Timestamp> syncedAt;
    std::vector<DiscoveredGrill> items;

    bool operator==(const DiscoveredGrillList &) const = default;
};

// A freshly linked account with its first list of grills.
struct VendorAccountWithGrills
{
    VendorAccount account;
    DiscoveredGrillList grills;

    bool operator==(const VendorAccountWithGrills &) const = default;
};

BOOST_DESCRIBE_STRUCT(GrillSupport, (), (supported, reason, detail))
BOOST_DESCRIBE_STRUCT(DiscoveredGrill, (), (discoveryId, nickname, modelCode, modelName, board, controllerHint, support,
                                            smokerId, claimedElsewhere, removedFromAccount, isNew, firstSeenAt))
BOOST_DESCRIBE_STRUCT(DiscoveredGrillList, (), (vendorAccountId, syncedAt, items))
BOOST_DESCRIBE_STRUCT(VendorAccountWithGrills, (), (account, grills))

} // namespace cinderly::models
