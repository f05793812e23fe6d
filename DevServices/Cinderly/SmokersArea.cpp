/*
 * Serves the HTTP routes for smokers, their sharing, alert rules and commands from vectors held in
 * memory. Routes on one smoker go through a wrapper that looks it up with find and hands the
 * handler a reference into m_smokers, so a handler runs only for the owner or a member. Answers
 * that show a smoker go through presented, which fits the stored record to the account that asks.
 * Ids of smokers, invitations and commands come from the one counter m_next. registerRoutes must
 * run before a command is created, since it sets m_service, through which new commands reach
 * LiveSocketArea.
 */
#include "DevServices/Cinderly/SmokersArea.h"

#include "DevServices/Cinderly/LiveSocketArea.h"

#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Live/LiveSnapshot.h"
#include "CinderlyModels/Smokers/SmokerDiagnostics.h"

#include <QtCore/qrandom.h>

using namespace Qt::StringLiterals;
using cinderly::models::Smoker;
using cinderly::models::Timestamp;

namespace devservices {

namespace {

// Request bodies read with bodyAs, one struct for each shape. They stay in the unnamed namespace
// because only the routes below use them.
struct SmokerRenameBody
{
    QString name;
};
struct SmokerPasswordBody
{
    QString grillPassword;
};
struct SmokerInvitationCode
{
    QString code;
};
// Boost.Describe sees just the fields listed here, so a field added to one of these structs must
// be added to its list too. The macro has to stand in the same namespace as the struct.
BOOST_DESCRIBE_STRUCT(SmokerRenameBody, (), (name))
BOOST_DESCRIBE_STRUCT(SmokerPasswordBody, (), (grillPassword))
BOOST_DESCRIBE_STRUCT(SmokerInvitationCode, (), (code))

// The longest page of commands the service hands out, and its size when none is asked.
constexpr qsizetype maxCommandPage = 100;
constexpr qsizetype defaultCommandPage = 50;

// Builds the text that tells whether two creation requests mean the same grill. A vendor account
// "a1" with discovery id "d7" gives "vendor:a1/d7", a Bluetooth challenge "c3" gives
// "bluetooth:c3". The prefix keeps the two kinds apart even when their ids are equal. The source
// must hold one of these two alternatives, as std::get throws on another.
QString sourceKeyOf(const cinderly::models::CreateSmokerRequest::Source &source)
{
    using Source = cinderly::models::CreateSmokerRequest::Source;
    if (const auto *vendor = std::get_if<Source::VendorAccount>(&source.value))
        return u"vendor:"_s + vendor->vendorAccountId + u'/' + vendor->discoveryId;
    return u"bluetooth:"_s + std::get<Source::Bluetooth>(source.value).challengeId;
}

// Gives a new smoker one enabled rule for each known alert kind. The update route only changes
// rules that exist, so a kind left out here could not be switched on through it later. The rule id
// joins smoker and kind, which keeps it distinct between smokers: kind "x" on smk-1 becomes
// "smk-1:x".
std::vector<cinderly::models::AlertRule> defaultAlertRules(const QString &smokerID)
{
    std::vector<cinderly::models::AlertRule> rules;
    for (const cinderly::models::AlertKind &kind : cinderly::models::AlertKind::known) {
        cinderly::models::AlertRule rule;
        rule.id = smokerID + u':' + kind.rawValue;
        rule.smokerId = smokerID;
        rule.kind = kind;
        rule.enabled = true;
        rules.push_back(std::move(rule));
    }
    return rules;
}

} // namespace

// The one test of access to a smoker. The owner is compared separately because the members list
// holds only the other accounts.
bool SmokersArea::canSee(const StoredSmoker &stored, const QString &accountID)
{
    return stored.smoker.ownerAccountId == accountID
           || std::any_of(stored.members.begin(), stored.members.end(),
                          [&](const cinderly::models::Member &member) { return member.accountId == accountID; });
}

// Returns null both for an unknown id and for a smoker the account may not see, so callers can't
// tell the two apart. The pointer leads into m_smokers and is good only until a smoker is added or
// removed.
SmokersArea::StoredSmoker *SmokersArea::find(const QString &accountID, const QString &smokerID)
{
    const auto found = std::find_if(m_smokers.begin(), m_smokers.end(), [&](const StoredSmoker &stored) {
        return stored.smoker.id == smokerID && canSee(stored, accountID);
    });
    return found == m_smokers.end() ? nullptr : &*found;
}

// Stores an active smoker with default alert rules and no grill password, members or commands. The
// source key is left for the caller to set, as createSmoker does. The returned reference leads
// into m_smokers, so the next added smoker may invalidate it.
Smoker &SmokersArea::addSmoker(const QString &accountID, const QString &name, const QString &adapter)
{
    StoredSmoker stored;
    Smoker &smoker = stored.smoker;
    // The counter is shared with invitations and commands, so the numbers of smokers can have
    // gaps: smk-1, then cmd-2, then smk-3.
    smoker.id = u"smk-"_s + QString::number(m_next++);
    smoker.name = name;
    smoker.adapter = adapter;
    smoker.modelCode = u"PB1150"_s;
    smoker.controllerHint = u"dev"_s;
    smoker.status = Smoker::Status::active;
    smoker.role = Smoker::Role::owner;
    smoker.ownerAccountId = accountID;
    smoker.grillPasswordState = Smoker::GrillPasswordState::none;
    smoker.profile.adapter = adapter;
    smoker.profile.modelCode = smoker.modelCode;
    smoker.offeredCommands = {cinderly::models::CommandKind::setSetpoint, cinderly::models::CommandKind::setProbeTarget,
                              cinderly::models::CommandKind::powerOff, cinderly::models::CommandKind::setUnit};
    smoker.createdAt = Timestamp::now();
    // Starts at the creation time, so the live route has a server time to give before the first
    // command.
    stored.changedAt = smoker.createdAt;
    stored.alertRules = defaultAlertRules(smoker.id);
    m_smokers.push_back(std::move(stored));
    // The local reference named smoker points into the moved-from record by now, so the stored
    // copy is taken from the vector instead.
    return m_smokers.back().smoker;
}

// Gives null both when the smoker has no rule of that kind and when the rule is switched off. The
// pointer leads into the passed smoker and must not outlive its rule list.
const cinderly::models::AlertRule *SmokersArea::enabledRule(const StoredSmoker &stored, const cinderly::models::AlertKind &kind)
{
    const auto found = std::find_if(stored.alertRules.begin(), stored.alertRules.end(),
                                    [&](const cinderly::models::AlertRule &rule) { return rule.kind == kind; });
    return found != stored.alertRules.end() && found->enabled ? &*found : nullptr;
}

// Works on a copy, so the role and the password flag never reach the stored record. An account
// that is not the owner is shown as a member without a check of the list, so callers establish
// access first. Only the fact that a password is stored goes into the answer; its text has a route
// of its own.
Smoker SmokersArea::presented(const StoredSmoker &stored, const QString &accountID) const
{
    Smoker smoker = stored.smoker;
    smoker.role = smoker.ownerAccountId == accountID ? Smoker::Role::owner : Smoker::Role::member;
    smoker.hasGrillPassword = stored.grillPassword.has_value();
    return smoker;
}

void SmokersArea::registerRoutes(CinderlyDevService &service)
{
    // Kept for createCommand, which runs long after this call and publishes through it. The
    // service therefore has to outlive this area's use of it.
    m_service = &service;
    using Access = CinderlyDevService::Access;
    // A route on one smoker the caller can see; 404 for any other, so ids of other accounts stay hidden.
    const auto onSmoker = [this](std::function<DevResponse(const CinderlyCall &, StoredSmoker &)> handler) {
        // The handler is moved into the returned closure because the routes run after
        // registerRoutes has returned, when its locals are gone. For the same reason the handlers
        // below take ownerOnly by value.
        return [this, handler = std::move(handler)](const CinderlyCall &call) {
            // Captures follow the order of the {} in the pattern: at(0) is the smoker id, and
            // at(1) in the longer patterns is the member, alert kind or command.
            StoredSmoker *stored = find(call.accountID, call.request.captures.at(0));
            if (!stored)
                return call.refuse(404, u"not_found"_s, u"No such smoker."_s);
            return handler(call, *stored);
        };
    };
    // Changing a shared smoker is its owner's business.
    const auto ownerOnly = [](const CinderlyCall &call, const StoredSmoker &stored) -> std::optional<DevResponse> {
        // An empty result means go on. It runs after the lookup, so a member gets 403 here while a
        // stranger has already had 404.
        if (stored.smoker.ownerAccountId != call.accountID)
            return call.refuse(403, u"forbidden"_s, u"Only the owner can do that."_s);
        return std::nullopt;
    };

    service.route("GET", u"api/v1/smokers"_s, Access::signedIn, [this](const CinderlyCall &call) {
        cinderly::models::ItemList<Smoker> list;
        // Owned and shared smokers come in one list, in the order they were added, each with the
        // caller's own role.
        for (const StoredSmoker &stored : m_smokers) {
            if (canSee(stored, call.accountID))
                list.items.push_back(presented(stored, call.accountID));
        }
        return call.record(list);
    });
    service.route("POST", u"api/v1/smokers"_s, Access::signedIn, [this](const CinderlyCall &call) { return createSmoker(call); });
    service.route("GET", u"api/v1/smokers/{}"_s, Access::signedIn, onSmoker([this](const CinderlyCall &call, StoredSmoker &stored) {
        return call.record(presented(stored, call.accountID));
    }));
    service.route("PATCH", u"api/v1/smokers/{}"_s, Access::signedIn,
                  onSmoker([this, ownerOnly](const CinderlyCall &call, StoredSmoker &stored) {
                      const auto body = call.request.bodyAs<SmokerRenameBody>();
                      // The name is judged trimmed, so one made of blanks is refused, but it is
                      // stored below as it was sent. Both name checks come before the owner check:
                      // a member who sends an empty name gets 422, not 403.
                      if (!body || body->name.trimmed().isEmpty())
                          return call.refuse(422, u"validation_failed"_s, u"A smoker needs a name."_s);
                      if (const auto refused = FieldChecks(call).text(u"name"_s, body->name, textLimits::smokerName).refusal())
                          return *refused;
                      if (auto refused = ownerOnly(call, stored))
                          return *refused;
                      stored.smoker.name = body->name;
                      return call.record(presented(stored, call.accountID));
                  }));
    service.route("DELETE", u"api/v1/smokers/{}"_s, Access::signedIn,
                  onSmoker([this, ownerOnly](const CinderlyCall &call, StoredSmoker &stored) {
                      const QString cooks = call.request.query.queryItemValue(u"cooks"_s);
                      // A missing parameter reads as an empty string and is refused as well, so
                      // the caller has to choose explicitly before anything is deleted.
                      if (cooks != u"keep"_s && cooks != u"delete"_s)
                          return call.refuse(400, u"bad_request"_s, u"Say whether the cooks stay: cooks=keep or cooks=delete."_s);
                      if (auto refused = ownerOnly(call, stored))
                          return *refused;
                      // The index comes from the address of the element, which holds because the
                      // wrapper passes a reference into this very vector. After the erase that
                      // reference names the next smoker or the end, so nothing below may read
                      // stored. Open invitations to the smoker remain, and the accept route deals
                      // with them.
                      m_smokers.erase(m_smokers.begin() + (&stored - m_smokers.data()));
                      return call.noContent();
                  }));
    service.route("GET", u"api/v1/smokers/{}/grill-password"_s, Access::signedIn,
                  onSmoker([ownerOnly](const CinderlyCall &call, StoredSmoker &stored) {
                      // Members are refused here, although they can read the smoker itself and see
                      // that it has a password.
                      if (auto refused = ownerOnly(call, stored))
                          return *refused;
                      // The password is optional: with none stored the answer is still a record,
                      // with an empty value in it, rather than a 404.
                      return call.record(cinderly::models::GrillPasswordResponse{stored.grillPassword});
                  }));
    service.route("PUT", u"api/v1/smokers/{}/grill-password"_s, Access::signedIn,
                  onSmoker([this, ownerOnly](const CinderlyCall &call, StoredSmoker &stored) {
                      const auto body = call.request.bodyAs<SmokerPasswordBody>();
                      if (!body)
                          return call.refuse(400, u"bad_request"_s, u"The body is not a grill password."_s);
                      if (auto refused = ownerOnly(call, stored))
                          return *refused;
                      stored.grillPassword = body->grillPassword;
                      // The state goes to unknown each time, also when the same password is sent
                      // again, as nothing here has tried it on the grill.
                      stored.smoker.grillPasswordState = Smoker::GrillPasswordState::unknown;
                      return call.record(presented(stored, call.accountID));
                  }));
    service.route("GET", u"api/v1/smokers/{}/members"_s, Access::signedIn, onSmoker([](const CinderlyCall &call, StoredSmoker &stored) {
        cinderly::models::ItemList<cinderly::models::Member> list;
        // The owner is put in front as a made-up entry that joined when the smoker was created,
        // since the members list does not hold the owner.
        list.items.push_back({stored.smoker.ownerAccountId, Smoker::Role::owner, stored.smoker.createdAt,
                              stored.smoker.ownerAccountId == call.accountID});
        for (cinderly::models::Member member : stored.members) {
            // Set on the loop's copy for each answer, because the same stored member is "you" to
            // one caller and not to another.
            member.isYou = member.accountId == call.accountID;
            list.items.push_back(std::move(member));
        }
        return call.record(list);
    }));
    service.route("DELETE", u"api/v1/smokers/{}/members/{}"_s, Access::signedIn,
                  onSmoker([](const CinderlyCall &call, StoredSmoker &stored) {
                      // Copied from the second capture. Naming the owner here passes the
                      // permission check for the owner but ends in 404, because the owner is not
                      // in the members list.
                      const QString accountID = call.request.captures.at(1);
                      // A member may leave; only the owner removes others.
                      if (accountID != call.accountID && stored.smoker.ownerAccountId != call.accountID)
                          return call.refuse(403, u"forbidden"_s, u"Only the owner can do that."_s);
                      const auto gone = std::find_if(stored.members.begin(), stored.members.end(),
                                                     [&](const cinderly::models::Member &member) { return member.accountId == accountID; });
                      if (gone == stored.members.end())
                          return call.refuse(404, u"not_found"_s, u"No such member."_s);
                      stored.members.erase(gone);
                      return call.noContent();
                  }));
    service.route("POST", u"api/v1/smokers/{}/invitations"_s, Access::signedIn,
                  onSmoker([this, ownerOnly](const CinderlyCall &call, StoredSmoker &stored) {
                      if (auto refused = ownerOnly(call, stored))
                          return *refused;
                      cinderly::models::Invitation invitation;
                      invitation.id = u"inv-"_s + QString::number(m_next++);
                      invitation.smokerId = stored.smoker.id;
                      // The upper bound is exclusive, so codes run from 100000000 to 999999998 and
                      // have nine digits with no leading zero.
                      invitation.code = QString::number(QRandomGenerator::global()->bounded(100000000, 999999999));
                      // The accept route compares this time with the clock, so a code sent after
                      // 24 hours finds nothing.
                      invitation.expiresAt = Timestamp::now().advanced(std::chrono::hours(24));
                      m_invitations.push_back(invitation);
                      return call.record(invitation, 201);
                  }));
    service.route("POST", u"api/v1/invitations/accept"_s, Access::signedIn, [this](const CinderlyCall &call) {
        const auto body = call.request.bodyAs<SmokerInvitationCode>();
        // This route takes no smoker id, since the caller can't see the smoker yet, and so does
        // its own search. A body that can't be read matches no invitation. Unreadable, unknown and
        // expired codes thus share one 404.
        const auto invitation = std::find_if(m_invitations.begin(), m_invitations.end(), [&](const auto &each) {
            return body && each.code == body->code && each.expiresAt > Timestamp::now();
        });
        if (invitation == m_invitations.end())
            return call.refuse(404, u"invitation_not_found"_s, u"No such invitation."_s);
        // Must come before the erase below, because the search reads the smoker id through the
        // invitation's iterator.
        const auto stored = std::find_if(m_smokers.begin(), m_smokers.end(),
                                         [&](const StoredSmoker &each) { return each.smoker.id == invitation->smokerId; });
        // A code works once. It is spent even when the smoker has since been deleted, or when the
        // caller is the owner or a member already.
        m_invitations.erase(invitation);
        if (stored == m_smokers.end())
            return call.refuse(404, u"not_found"_s, u"No such smoker."_s);
        // Keeps each account in the members list at most once and the owner out of it, which the
        // members routes count on. The stored isYou stays false, as the list route works it out
        // per caller.
        if (!canSee(*stored, call.accountID))
            stored->members.push_back({call.accountID, Smoker::Role::member, Timestamp::now(), false});
        return call.record(presented(*stored, call.accountID));
    });

    // Puts the snapshot together from two places: open commands from this area's record, alerts
    // and foods from the stream that LiveSocketArea holds for the smoker.
    service.route("GET", u"api/v1/smokers/{}/live"_s, Access::signedIn, onSmoker([&service](const CinderlyCall &call, StoredSmoker &stored) {
        cinderly::models::LiveSnapshot snapshot;
        snapshot.smokerId = stored.smoker.id;
        // The time of the last change rather than now, so an unchanged state keeps its entity tag.
        snapshot.serverTime = stored.changedAt;
        for (const cinderly::models::Command &command : stored.commands) {
            // Settled commands are left out here but can still be read through the commands
            // routes.
            if (!command.isSettled())
                snapshot.openCommands.push_back(command);
        }
        // The number of stored commands, settled ones included: three commands of which one is
        // open give seq 3 and one open command.
        snapshot.seq = qint64(stored.commands.size());
        const cinderly::models::LiveSnapshot &streamed = service.area<LiveSocketArea>().stream(stored.smoker.id).snapshot();
        snapshot.activeAlerts = streamed.activeAlerts;
        snapshot.foodItems = streamed.foodItems;
        return call.record(snapshot);
    }));
    service.route("GET", u"api/v1/smokers/{}/diagnostics"_s, Access::signedIn,
                  onSmoker([](const CinderlyCall &call, StoredSmoker &stored) {
                      cinderly::models::SmokerDiagnostics diagnostics;
                      diagnostics.smokerId = stored.smoker.id;
                      diagnostics.generatedAt = Timestamp::now();
                      diagnostics.adapter = stored.smoker.adapter;
                      diagnostics.parserVersion = u"dev-1"_s;
                      diagnostics.cookId = stored.smoker.activeCookId;
                      // Worked out from whether a password is stored, so it is either "unknown" or
                      // "none" and agrees with what the password route sets.
                      diagnostics.grillPasswordState = stored.grillPassword ? u"unknown"_s : u"none"_s;
                      return call.record(diagnostics);
                  }));
    service.route("GET", u"api/v1/smokers/{}/alert-rules"_s, Access::signedIn,
                  onSmoker([](const CinderlyCall &call, StoredSmoker &stored) {
                      return call.record(cinderly::models::ItemList<cinderly::models::AlertRule>{stored.alertRules});
                  }));
    service.route("PUT", u"api/v1/smokers/{}/alert-rules/{}"_s, Access::signedIn,
                  onSmoker([](const CinderlyCall &call, StoredSmoker &stored) {
                      const auto update = call.request.bodyAs<cinderly::models::AlertRuleUpdate>();
                      if (!update)
                          return call.refuse(400, u"bad_request"_s, u"The body is not an alert rule update."_s);
                      // Looks the kind up by its raw text in this smoker's own rules. An unknown
                      // kind ends in 404 and no rule is created.
                      const auto rule = std::find_if(stored.alertRules.begin(), stored.alertRules.end(), [&](const auto &each) {
                          return each.kind.rawValue == call.request.captures.at(1);
                      });
                      if (rule == stored.alertRules.end())
                          return call.refuse(404, u"not_found"_s, u"No such alert kind."_s);
                      // Both fields are optional and an absent one keeps its value: an update with
                      // only enabled leaves the params as they were. The time below is stamped in
                      // either case.
                      if (update->enabled)
                          rule->enabled = *update->enabled;
                      if (update->params)
                          rule->params = *update->params;
                      rule->updatedAt = Timestamp::now();
                      return call.record(*rule);
                  }));
    service.route("GET", u"api/v1/smokers/{}/commands"_s, Access::signedIn,
                  onSmoker([](const CinderlyCall &call, StoredSmoker &stored) {
                      const QUrlQuery &query = call.request.query;
                      bool ok = true;
                      // Both conversions write to the same flag, so a good cursor can hide a limit
                      // that failed to parse. Such a limit reads as 0 and is still refused by the
                      // limit < 1 test below.
                      const qsizetype limit = query.hasQueryItem(u"limit"_s) ? query.queryItemValue(u"limit"_s).toLongLong(&ok)
                                                                              : defaultCommandPage;
                      const qsizetype offset = query.hasQueryItem(u"cursor"_s) ? query.queryItemValue(u"cursor"_s).toLongLong(&ok) : 0;
                      if (!ok || limit < 1 || limit > maxCommandPage || offset < 0)
                          return call.refuse(400, u"bad_request"_s, u"Bad limit or cursor."_s);
                      // Newest first.
                      cinderly::models::Page<cinderly::models::Command> page;
                      const qsizetype count = qsizetype(stored.commands.size());
                      // Walks back from the end, since commands are stored oldest first. With 120
                      // commands, limit 50 and cursor 50, index runs from 50 to 99 and reads
                      // positions 69 down to 20. An offset past the end gives an empty page.
                      for (qsizetype index = offset; index < std::min(count, offset + limit); ++index)
                          page.items.push_back(stored.commands.at(std::size_t(count - 1 - index)));
                      // The cursor is a plain offset from the newest command. In the example above
                      // it becomes "100"; the page after that holds the last 20 and has no cursor,
                      // as 150 is not below 120. A command posted between two pages shifts the
                      // rest by one, so the next page repeats one entry.
                      if (offset + limit < count)
                          page.nextCursor = QString::number(offset + limit);
                      return call.record(page);
                  }));
    service.route("POST", u"api/v1/smokers/{}/commands"_s, Access::signedIn,
                  onSmoker([this](const CinderlyCall &call, StoredSmoker &stored) { return createCommand(call, stored); }));
    service.route("GET", u"api/v1/smokers/{}/commands/{}"_s, Access::signedIn,
                  onSmoker([](const CinderlyCall &call, StoredSmoker &stored) {
                      // Searches this smoker's commands only, so the id of a command on another
                      // smoker gives 404 even if the caller can see both.
                      for (const cinderly::models::Command &command : stored.commands) {
                          if (command.id == call.request.captures.at(1))
                              return call.record(command);
                      }
                      return call.refuse(404, u"not_found"_s, u"No such command."_s);
                  }));
}

// Makes a smoker for the caller, or answers with the one already made from the same source. A
// repeated request therefore does no harm, for instance after a lost answer.
DevResponse SmokersArea::createSmoker(const CinderlyCall &call)
{
    const auto body = call.request.bodyAs<cinderly::models::CreateSmokerRequest>();
    if (!body || body->name.trimmed().isEmpty())
        return call.refuse(422, u"validation_failed"_s, u"A smoker needs a name and a source."_s);
    if (const auto refused = FieldChecks(call).text(u"name"_s, body->name, textLimits::smokerName).refusal())
        return *refused;
    const QString key = sourceKeyOf(body->source);
    // The owner is part of the match, so two accounts can each add the same grill and get a smoker
    // of their own. On a match the stored smoker is returned unchanged: the name in the new
    // request is ignored and the status is not 201.
    for (const StoredSmoker &stored : m_smokers) {
        if (stored.sourceKey == key && stored.smoker.ownerAccountId == call.accountID)
            return call.record(presented(stored, call.accountID));
    }
    addSmoker(call.accountID, body->name);
    // addSmoker appends, so the last element is the new smoker. Without its key a second request
    // from the same source would add it again.
    m_smokers.back().sourceKey = key;
    return call.record(presented(m_smokers.back(), call.accountID), 201);
}

// Checks and stores a command as pending, then tells the followers of the smoker. Members may send
// commands as well as the owner, and requestedBy records who did.
DevResponse SmokersArea::createCommand(const CinderlyCall &call, StoredSmoker &stored)
{
    const auto body = call.request.bodyAs<cinderly::models::CreateCommandRequest>();
    if (!body || body->request.isUnrecognized())
        return call.refuse(400, u"bad_request"_s, u"The body is not a command."_s);
    // Only this kind of command needs the extra flag. Anything but an explicit true is refused,
    // and that happens before an id is used up or anything is stored.
    if (std::holds_alternative<cinderly::models::CommandRequest::PowerOff>(body->request.value) && body->confirm != true)
        return call.refuse(422, u"confirmation_required"_s, u"Powering off needs confirm: true."_s);
    cinderly::models::Command command;
    command.id = u"cmd-"_s + QString::number(m_next++);
    command.smokerId = stored.smoker.id;
    command.cookId = stored.smoker.activeCookId;
    command.request = body->request;
    command.state = cinderly::models::CommandState::pending;
    command.requestedBy = call.accountID;
    command.createdAt = Timestamp::now();
    // Counted from createdAt rather than from a second reading of the clock, so the two times are
    // exactly 60 seconds apart.
    command.confirmBy = command.createdAt.advanced(std::chrono::seconds(60));
    stored.commands.push_back(command);
    // Moves the live snapshot's server time on, so a reader of the live route sees that the state
    // has changed.
    stored.changedAt = command.createdAt;
    // Followers of the smoker see it open until the grill settles it.
    m_service->area<LiveSocketArea>().publishCommand(stored.smoker.id, {0, command});
    return call.record(command, 201);
}

} // namespace devservices
