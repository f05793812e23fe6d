/*
 * Builds the application's smoker, vendor account and discovered grill records from the service's
 * models. The three conversions are independent: each fills a fresh record from its arguments and
 * returns it, with no state kept between calls. Where the service has more states than the
 * application, several fold into one, and a missing optional value becomes a plain default or
 * stays unset. Wording for the user comes from the models' own text methods, so only states,
 * numbers and names are worked out here.
 */
#include "Cinderly/LiveService/FleetConversions.h"

#include "Cinderly/LiveService/RecordConversions.h"

#include "CinderlyModels/Smokers/DiscoveredGrill.h"
#include "CinderlyModels/Smokers/Smoker.h"
#include "CinderlyModels/Smokers/VendorAccount.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// The reported state wins. The hasGrillPassword flag decides only when that state is unknown or
// unrecognized: with the flag the password counts as saved, without it as unknown, and never as
// notSet, which takes an explicit none.
GrillPasswordState grillPasswordState(const models::Smoker &smoker)
{
    using State = models::Smoker::GrillPasswordState;
    switch (smoker.grillPasswordState) {
    case State::ok: return GrillPasswordState::saved;
    case State::rejected: return GrillPasswordState::notAccepted;
    case State::none: return GrillPasswordState::notSet;
    case State::unknown:
    case State::unrecognized: break;
    }
    return smoker.hasGrillPassword ? GrillPasswordState::saved : GrillPasswordState::unknown;
}

// Spaces and tabs only: a newline in a nickname is kept.
QString trimmedOfBlanks(const QString &text)
{
    // The kept text is the half-open range from first to last. For " \tPit " of size 6, first
    // stops at 2 and last at 5, so mid(2, 3) gives "Pit". When all is blank, first reaches last,
    // the second loop does not run and the result is empty.
    qsizetype first = 0;
    qsizetype last = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (first < last && blank(text.at(first)))
        ++first;
    while (last > first && blank(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

} // namespace

Smoker makeSmoker(const models::Smoker &smoker)
{
    const models::CapabilityProfile &capabilities = smoker.profile;
    SmokerProfile profile;
    // Every adapter other than the simulator is shown as Pit Boss, so a new adapter needs its own
    // case here.
    profile.brand = smoker.adapter == u"simulator" ? u"Cinderly"_s : u"Pit Boss"_s;
    profile.modelCode = capabilities.modelCode;
    profile.modelName = capabilities.displayName;
    profile.board = smoker.board;
    profile.setpointMin = 180;
    profile.setpointMax = 500;
    profile.setpointStep = 5;
    if (!capabilities.setpoints.empty()) {
        // Only the first range counts. For 80 to 260 °C in steps of 5, the minimum becomes 176,
        // the maximum 500 and the step 5 * 9 / 5 = 9; converted like a temperature, the step would
        // come out as 41.
        const models::SetpointRange &range = capabilities.setpoints.front();
        const bool celsius = range.unit == models::TemperatureUnit::celsius;
        profile.setpointMin = fahrenheit(range.min, range.unit);
        profile.setpointMax = fahrenheit(range.max, range.unit);
        // A step is a difference: no offset.
        profile.setpointStep = celsius ? range.step * 9 / 5 : range.step;
        if (range.values) {
            QList<double> values;
            for (double value : *range.values)
                values.append(fahrenheit(value, range.unit));
            profile.setpointList = values;
        }
    }
    // Counts food channels alone, as the increment comes after the skip: one channel of another
    // kind followed by two food channels gives the food probes indexes 0 and 1, not 1 and 2.
    std::int64_t index = 0;
    for (const models::ChannelProfile &channel : capabilities.channels) {
        if (channel.kind != models::ChannelProfile::Kind::food)
            continue;
        profile.probes.append(ProbeChannel{index++, channel.label, fahrenheit(channel.min, channel.unit),
                                           fahrenheit(channel.max, channel.unit),
                                           channel.targetEnforcement == models::ProbeTargetEnforcement::controller});
    }
    profile.hasLight = capabilities.features.light;
    profile.canPowerOff = capabilities.powerOff;
    // Unlike light and power off, this comes from the commands offered for this smoker, not from
    // its capability profile.
    profile.canChangeUnit = std::find(smoker.offeredCommands.begin(), smoker.offeredCommands.end(),
                                      models::CommandKind::setUnit) != smoker.offeredCommands.end();

    Smoker converted;
    converted.id = smoker.id;
    converted.name = smoker.name;
    converted.profile = std::move(profile);
    converted.grillPassword = grillPasswordState(smoker);
    // Any value but bluetoothNonce is recorded as verified through the vendor account.
    converted.verifiedBy = smoker.verifiedBy == models::Smoker::VerifiedBy::bluetoothNonce ? u"bluetooth-nonce"_s
                                                                                           : u"vendor-account"_s;
    converted.isOwner = smoker.role == models::Smoker::Role::owner;
    converted.firmware = smoker.firmware;
    if (!smoker.controllerHint.isEmpty())
        converted.controllerHint = smoker.controllerHint;
    return converted;
}

VendorAccount makeVendorAccount(const models::VendorAccount &account)
{
    using Status = models::VendorAccount::Status;
    VendorAccount converted;
    converted.id = account.id;
    converted.emailHint = account.emailHint;
    // Outranks the status: an account that needs a new password shows that even when its status is
    // ok or failing.
    if (account.needsNewPassword()) {
        converted.health = VendorAccount::Health::needsNewPassword;
    } else {
        switch (account.status) {
        case Status::linking: converted.health = VendorAccount::Health::linking; break;
        case Status::ok: converted.health = VendorAccount::Health::working; break;
        case Status::failing: converted.health = VendorAccount::Health::failing; break;
        // Reached only when no new password is needed, so the attention has a cause that Health
        // has no value for.
        case Status::needsAttention:
        case Status::unrecognized: converted.health = VendorAccount::Health::unknown; break;
        }
    }
    const models::VendorAccount::StatusBadge badge = account.statusBadge();
    converted.statusWord = badge.label;
    converted.statusSymbol = badge.symbol;
    converted.statusDetail = account.statusDetail();
    converted.passwordStatusWord = account.passwordMethodText();
    if (account.lastSyncAt)
        converted.lastSyncAt = account.lastSyncAt->date();
    converted.grillCount = account.grillCount;
    return converted;
}

DiscoveredGrill makeDiscoveredGrill(const models::DiscoveredGrill &grill, const QString &vendorAccountID,
                                    const std::optional<QString> &existingSmokerName)
{
    using Kind = models::DiscoveredGrill::SetupStatus::Kind;
    DiscoveredGrill converted;
    converted.id = grill.discoveryId;
    converted.vendorAccountID = vendorAccountID;
    converted.modelLine = grill.modelTitle();
    converted.nickname = trimmedOfBlanks(grill.nickname);
    // Tested after trimming, so a nickname of nothing but spaces also gives way to the model line.
    if (converted.nickname.isEmpty())
        converted.nickname = converted.modelLine;
    switch (grill.setupStatus().kind) {
    case Kind::ready: converted.status = DiscoveredGrill::Status::ready; break;
    case Kind::alreadyAdded: converted.status = DiscoveredGrill::Status::alreadyAdded; break;
    case Kind::onAnotherAccount: converted.status = DiscoveredGrill::Status::onAnotherAccount; break;
    case Kind::removedFromAccount: converted.status = DiscoveredGrill::Status::removedFromAccount; break;
    case Kind::notSupported: converted.status = DiscoveredGrill::Status::notSupported; break;
    }
    converted.statusLine = grill.statusMessage(existingSmokerName);
    // A grill for which the service does not say counts as not new.
    converted.isNew = grill.isNew.value_or(false);
    converted.defaultName = grill.suggestedName();
    return converted;
}

} // namespace cinderly
