#pragma once

#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokers/VendorAccount.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>
#include <utility>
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

    // Why a grill of this reason cannot be added, for the set-up flow.
    static QString message(Reason reason);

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
    // Where the grill stands in the set-up flow; the first that applies, in the order of the
    // kinds below.
    struct SetupStatus
    {
        enum class Kind { ready, alreadyAdded, onAnotherAccount, removedFromAccount, notSupported };

        Kind kind = Kind::ready;
        bool isNew = false;                          // ready
        QString smokerID;                            // alreadyAdded
        std::optional<GrillSupport::Reason> reason;  // notSupported

        static SetupStatus ready(bool isNew) { return {Kind::ready, isNew, {}, {}}; }
        static SetupStatus alreadyAdded(QString smokerID) { return {Kind::alreadyAdded, false, std::move(smokerID), {}}; }
        static SetupStatus of(Kind kind) { return {kind, false, {}, {}}; }
        static SetupStatus notSupported(std::optional<GrillSupport::Reason> reason) { return {Kind::notSupported, false, {}, reason}; }

        bool operator==(const SetupStatus &) const = default;
        friend size_t qHash(const SetupStatus &status, size_t seed = 0)
        {
            return qHashMulti(seed, int(status.kind), status.isNew, status.smokerID, status.reason.has_value(),
                              int(status.reason.value_or(GrillSupport::Reason::unrecognized)));
        }
    };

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

    // The set-up wording lives with the presentation logic.
    SetupStatus setupStatus() const;
    // Supported, not yet a smoker and still on the account; adding one claimed elsewhere moves it.
    bool canAdd() const;
    bool isReadyToAdd() const;
    // "Pit Boss " and the model name, else the model code, else "grill".
    QString modelTitle() const;
    // existingSmokerName: the user's name for the smoker this grill already is, when known.
    QString statusMessage(const std::optional<QString> &existingSmokerName = std::nullopt) const;
    // The nickname trimmed, else the model, else "Smoker"; at most 50 characters.
    QString suggestedName() const;

    bool operator==(const DiscoveredGrill &) const = default;
};

struct DiscoveredGrillList
{
    QString vendorAccountId;
    std::optional<Timestamp> syncedAt;
    std::vector<DiscoveredGrill> items;

    // The grills new on the vendor account that could be added straight away.
    std::int64_t newGrillCount() const;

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

// Compiled once, in DiscoveredGrill.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::GrillSupport);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::DiscoveredGrill);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::DiscoveredGrillList);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::VendorAccountWithGrills);
