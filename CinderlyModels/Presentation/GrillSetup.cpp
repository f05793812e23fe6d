// How discovered grills and linked vendor accounts read in the set-up flow.

#include "CinderlyModels/Presentation/TextClipping.h"
#include "CinderlyModels/Smokers/DiscoveredGrill.h"
#include "CinderlyModels/Smokers/VendorAccount.h"

#include <algorithm>

namespace cinderly::models {

// Three different controller reasons share one sentence. A reason this code doesn't recognize gets
// the general wording after the switch.
QString GrillSupport::message(Reason reason)
{
    switch (reason) {
    case Reason::primePolaris:
        return QStringLiteral("This grill uses a different Wi-Fi service that Cinderly doesn't support.");
    case Reason::unknownModel:
        return QStringLiteral("Cinderly doesn't recognize this model yet. It may be supported in a later update.");
    case Reason::notDansons:
    case Reason::unsupportedBoard:
    case Reason::modelNotOnBoard:
        return QStringLiteral("Cinderly doesn't support this grill's controller.");
    case Reason::unrecognized:
        break;
    }
    return QStringLiteral("Cinderly doesn't support this grill.");
}

// The first match wins, so the order sets what the user sees: a grill that is both unsupported and
// claimed by another account reads as not supported. statusMessage tests the same conditions in
// the same order, so a change here belongs there too.
DiscoveredGrill::SetupStatus DiscoveredGrill::setupStatus() const
{
    // Enumerators share names with the flags here, so they stay qualified.
    if (smokerId)
        return SetupStatus::alreadyAdded(*smokerId);
    if (removedFromAccount)
        return SetupStatus::of(SetupStatus::Kind::removedFromAccount);
    if (!support.supported)
        return SetupStatus::notSupported(support.reason);
    if (claimedElsewhere)
        return SetupStatus::of(SetupStatus::Kind::onAnotherAccount);
    return SetupStatus::ready(isNew.value_or(false));
}

// A grill on another account still counts, because adding it moves it over. isReadyToAdd is the
// stricter test that leaves such grills out.
bool DiscoveredGrill::canAdd() const
{
    return support.supported && !smokerId && !removedFromAccount;
}

bool DiscoveredGrill::isReadyToAdd() const
{
    return canAdd() && !claimedElsewhere;
}

// Falls back from the model's name to its code, and then to the plain word "grill".
QString DiscoveredGrill::modelTitle() const
{
    return QStringLiteral("Pit Boss ") + modelName.value_or(modelCode.value_or(QStringLiteral("grill")));
}

QString DiscoveredGrill::statusMessage(const std::optional<QString> &existingSmokerName) const
{
    // Without a name for the existing smoker, the grill's own nickname stands in.
    if (smokerId)
        return QStringLiteral("Already in Cinderly as ") + existingSmokerName.value_or(nickname);
    if (removedFromAccount)
        return QStringLiteral("No longer on your Pit Boss account.");
    if (!support.supported) {
        // A known reason decides the wording, and the detail text is used only when no reason is
        // given.
        if (support.reason)
            return GrillSupport::message(*support.reason);
        return support.detail.value_or(QStringLiteral("Cinderly doesn't support this grill."));
    }
    if (claimedElsewhere)
        return QStringLiteral("On another Cinderly account. Adding it moves it to yours, and the other account is told.");
    if (isNew.value_or(false))
        return modelTitle() + QStringLiteral(" \u00b7 New on your Pit Boss account");
    return modelTitle();
}

// A nickname of only spaces counts as missing, and the model name, model code or "Smoker" takes
// its place.
QString DiscoveredGrill::suggestedName() const
{
    QString name = nickname.trimmed();
    if (name.isEmpty())
        name = modelName.value_or(modelCode.value_or(QStringLiteral("Smoker")));
    // QString::left counts UTF-16 units, and one visible character can take several. The helper
    // therefore supplies the cut length for the limit of 50.
    return name.left(characterPrefixLength(name, 50));
}

// Counts the grills that setupStatus would report as ready and new. An unknown new flag counts as
// not new: of one new grill, one new but claimed elsewhere and one without the flag, the result is
// 1.
std::int64_t DiscoveredGrillList::newGrillCount() const
{
    return std::count_if(items.begin(), items.end(), [](const DiscoveredGrill &g) {
        return !g.smokerId && !g.removedFromAccount && g.support.supported && !g.claimedElsewhere && g.isNew.value_or(false);
    });
}

// Either sign is enough: the account's own status or a rejected password method. An account
// without a password method is judged by its status alone.
bool VendorAccount::needsNewPassword() const
{
    const std::optional<VendorSignInMethod> password = passwordMethod();
    return status == Status::needsAttention || (password && password->status == VendorSignInMethod::Status::rejected);
}

// A failing account with a rejected password is left out, since it needs the user to act instead
// of waiting.
bool VendorAccount::isNotAnswering() const
{
    return status == Status::failing && !needsNewPassword();
}

VendorAccount::StatusBadge VendorAccount::statusBadge() const
{
    // Tested before the status, so a rejected password shows even while the account's status is
    // still ok.
    if (needsNewPassword())
        return {QStringLiteral("Needs your new password"), QStringLiteral("key"), true};
    switch (status) {
    case Status::ok:
        return {QStringLiteral("Working"), QStringLiteral("checkmark.circle.fill"), false};
    case Status::failing:
        return {QStringLiteral("Pit Boss isn't answering"), QStringLiteral("exclamationmark.triangle"), false};
    case Status::linking:
        return {QString::fromUtf16(u"Linking\u2026"), QStringLiteral("hourglass"), false};
    case Status::needsAttention:   // already answered above
    case Status::unrecognized:
        break;
    }
    return {QStringLiteral("Unknown"), QStringLiteral("questionmark.circle"), false};
}

// Follows the badge's order, with the password case first, so badge and detail don't contradict
// each other. Accounts that are ok, linking or in an unknown state have no detail.
std::optional<QString> VendorAccount::statusDetail() const
{
    if (needsNewPassword())
        return QStringLiteral("Pit Boss didn't accept the saved password. Your smokers keep recording. "
                              "Enter your new Pit Boss password to keep your grill list current.");
    if (status == Status::failing)
        return QStringLiteral("Cinderly can't sign in to Pit Boss right now and keeps trying. Your smokers keep recording.");
    return std::nullopt;
}

// Describes the password method by its own status and doesn't look at the account's status.
QString VendorAccount::passwordMethodText() const
{
    const std::optional<VendorSignInMethod> password = passwordMethod();
    if (!password)
        return QStringLiteral("Not added");
    switch (password->status) {
    case VendorSignInMethod::Status::healthy:
        return QStringLiteral("Working");
    case VendorSignInMethod::Status::failing:
        return QStringLiteral("Not working right now");
    case VendorSignInMethod::Status::rejected:
        return QStringLiteral("Needs your new password");
    case VendorSignInMethod::Status::unavailable:
        return QStringLiteral("Not available from Pit Boss");
    case VendorSignInMethod::Status::unrecognized:
        break;
    }
    return QStringLiteral("Unknown");
}

} // namespace cinderly::models
