/*
 * Serves a pretend vendor-account API from memory: callers link a Pit Boss account, manage its
 * sign-in methods, list its grills, sync it and unlink it. registerRoutes installs the handlers,
 * which all work on the same m_accounts vector and, where a new id is needed, the shared m_next
 * counter. Routes with an id in the path go through a wrapper that looks the account up with find
 * before the handler runs. Credentials pass through the free functions at the top, which judge
 * them and turn them into a masked hint and a sign-in method record.
 */
#include "DevServices/Cinderly/VendorArea.h"

#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Smokers/VendorCredential.h"

using namespace Qt::StringLiterals;
using cinderly::models::Timestamp;
using cinderly::models::VendorAccount;
using cinderly::models::VendorSignInMethod;

namespace devservices {

namespace {

// The password a credential carries; an authorisation code counts as accepted.
bool vendorCredentialAccepted(const cinderly::models::VendorCredential &credential)
{
    // A password credential needs both the accepted password and a non-empty e-mail; the form of
    // the address is not examined.
    if (const auto *password = std::get_if<cinderly::models::PasswordCredential>(&credential.value))
        return password->password == VendorArea::acceptedPassword && !password->email.isEmpty();
    // Throws std::bad_variant_access if the variant holds neither alternative, so a new credential
    // kind needs its own branch above this line.
    return !std::get<cinderly::models::Auth0CodeCredential>(credential.value).code.isEmpty();
}

// An authorisation code carries no address, so a fixed label stands in for it. The label has no
// "@", which vendorEmailHint turns into a bare "…".
QString vendorEmailOf(const cinderly::models::VendorCredential &credential)
{
    if (const auto *password = std::get_if<cinderly::models::PasswordCredential>(&credential.value))
        return password->email;
    return u"auth0 user"_s;
}

// "a…@example.com": enough to recognise the account, not to read the address.
QString vendorEmailHint(const QString &email)
{
    const qsizetype at = email.indexOf(u'@');
    return at <= 0 ? u"…"_s : email.left(1) + u"…"_s + email.mid(at);
}

// The method is marked healthy without looking at the secret, so callers must run
// vendorCredentialAccepted first, as both do.
VendorSignInMethod vendorMethodFor(const cinderly::models::VendorCredential &credential, const QString &id)
{
    VendorSignInMethod method;
    method.id = id;
    method.method = std::holds_alternative<cinderly::models::PasswordCredential>(credential.value)
                        ? VendorSignInMethod::Method::pitbossPassword
                        : VendorSignInMethod::Method::pitbossAuth0;
    method.status = VendorSignInMethod::Status::healthy;
    method.lastSuccessAt = Timestamp::now();
    return method;
}

} // namespace

// Matches on the caller's account as well as the id from the path, so another caller's vendor
// account looks the same as one that does not exist. Needs a route with a "{}" segment, because it
// reads the first capture. The pointer leads into m_accounts and holds only until that vector next
// grows or shrinks.
VendorArea::StoredAccount *VendorArea::find(const CinderlyCall &call)
{
    const auto found = std::find_if(m_accounts.begin(), m_accounts.end(), [&](const StoredAccount &stored) {
        return stored.accountID == call.accountID && stored.account.id == call.request.captures.at(0);
    });
    return found == m_accounts.end() ? nullptr : &*found;
}

cinderly::models::DiscoveredGrillList VendorArea::grillList(const StoredAccount &stored) const
{
    return {stored.account.id, stored.account.lastSyncAt, stored.grills};
}

// The handlers keep this, so the area must outlive their use by the service.
void VendorArea::registerRoutes(CinderlyDevService &service)
{
    using Access = CinderlyDevService::Access;
    const auto refusedCredential = [](const CinderlyCall &call) {
        return call.refuse(422, u"vendor_credentials_rejected"_s, u"Pit Boss did not accept that e-mail and password."_s);
    };
    // Wraps a handler so that it runs only with an account that was found, and answers 404
    // otherwise. The returned lambda owns its copy of the handler and does not refer to onAccount,
    // which is gone once registerRoutes returns.
    const auto onAccount = [this](std::function<DevResponse(const CinderlyCall &, StoredAccount &)> handler) {
        return [this, handler = std::move(handler)](const CinderlyCall &call) {
            StoredAccount *stored = find(call);
            if (!stored)
                return call.refuse(404, u"not_found"_s, u"No such vendor account."_s);
            return handler(call, *stored);
        };
    };

    service.route("GET", u"api/v1/vendor-accounts"_s, Access::signedIn, [this](const CinderlyCall &call) {
        cinderly::models::ItemList<VendorAccount> list;
        for (const StoredAccount &stored : m_accounts) {
            if (stored.accountID == call.accountID)
                list.items.push_back(stored.account);
        }
        return call.record(list);
    });
    service.route("POST", u"api/v1/vendor-accounts"_s, Access::signedIn, [this, refusedCredential](const CinderlyCall &call) {
        const auto body = call.request.bodyAs<cinderly::models::LinkVendorAccountRequest>();
        // Every refusal comes before the first id is drawn, so a rejected link changes neither
        // m_accounts nor m_next.
        if (!body)
            return call.refuse(400, u"bad_request"_s, u"The body is not a vendor link."_s);
        if (body->adapter != u"pit-boss"_s)
            return call.refuse(422, u"adapter_unavailable"_s, u"Only Pit Boss accounts can be linked."_s);
        if (!vendorCredentialAccepted(body->credential))
            return refusedCredential(call);
        const QString hint = vendorEmailHint(vendorEmailOf(body->credential));
        for (const StoredAccount &stored : m_accounts) {
            // Only the caller's own links count here. The refusal carries the id of the existing
            // record, so the client can go straight to it.
            if (stored.accountID == call.accountID && stored.account.emailHint == hint)
                return call.refuse(409, u"vendor_account_exists"_s, u"That Pit Boss account is linked already."_s, false,
                                   cinderly::models::JSONValue::Object{{u"vendorAccountId"_s, stored.account.id}});
        }
        StoredAccount stored;
        stored.accountID = call.accountID;
        // A reference into stored, so what is set through it below is part of the copy that
        // push_back takes.
        VendorAccount &account = stored.account;
        // One counter feeds all id kinds, so numbers are not consecutive within a kind: the first
        // link on a fresh area gets va-1, m-2 and disc-3, and a link straight after it va-4.
        account.id = u"va-"_s + QString::number(m_next++);
        account.adapter = body->adapter;
        account.emailHint = hint;
        account.status = VendorAccount::Status::ok;
        account.methods = {vendorMethodFor(body->credential, u"m-"_s + QString::number(m_next++))};
        account.canAddAuth0 = true;
        account.createdAt = Timestamp::now();
        // Copied rather than read from the clock again, so a new account shows exactly equal
        // creation and sync times.
        account.lastSyncAt = account.createdAt;
        cinderly::models::DiscoveredGrill grill;
        grill.discoveryId = u"disc-"_s + QString::number(m_next++);
        grill.nickname = u"Backyard"_s;
        grill.modelCode = u"PB1150"_s;
        grill.modelName = u"Navigator 1150"_s;
        grill.controllerHint = u"dev"_s;
        grill.support.supported = true;
        grill.isNew = true;
        grill.firstSeenAt = account.createdAt;
        stored.grills = {grill};
        // Has to agree with the number of entries in stored.grills; nothing derives it.
        account.grillCount = 1;
        m_accounts.push_back(stored);
        return call.record(cinderly::models::VendorAccountWithGrills{stored.account, grillList(stored)}, 201);
    });
    service.route("GET", u"api/v1/vendor-accounts/{}"_s, Access::signedIn,
                  onAccount([](const CinderlyCall &call, StoredAccount &stored) { return call.record(stored.account); }));
    service.route("DELETE", u"api/v1/vendor-accounts/{}"_s, Access::signedIn, onAccount([this](const CinderlyCall &call, StoredAccount &stored) {
        // A missing parameter reads as an empty string and so meets the same refusal as an unknown
        // value, before anything is erased.
        const QString smokers = call.request.query.queryItemValue(u"smokers"_s);
        if (smokers != u"keep"_s && smokers != u"remove"_s)
            return call.refuse(400, u"bad_request"_s, u"Say whether the smokers stay: smokers=keep or smokers=remove."_s);
        // The vector is contiguous, so the distance from data() is the index of the entry. After
        // the erase, stored no longer refers to this account and must not be used.
        m_accounts.erase(m_accounts.begin() + (&stored - m_accounts.data()));
        return call.noContent();
    }));
    service.route("POST", u"api/v1/vendor-accounts/{}/sign-in-methods"_s, Access::signedIn,
                  onAccount([this, refusedCredential](const CinderlyCall &call, StoredAccount &stored) {
                      const auto credential = call.request.bodyAs<cinderly::models::VendorCredential>();
                      if (!credential)
                          return call.refuse(400, u"bad_request"_s, u"The body is not a credential."_s);
                      if (!vendorCredentialAccepted(*credential))
                          return refusedCredential(call);
                      // Appends beside the existing methods, even one of the same kind, and leaves
                      // the account's own status alone.
                      stored.account.methods.push_back(vendorMethodFor(*credential, u"m-"_s + QString::number(m_next++)));
                      return call.record(stored.account);
                  }));
    service.route("PUT", u"api/v1/vendor-accounts/{}/sign-in-methods/password"_s, Access::signedIn,
                  onAccount([refusedCredential](const CinderlyCall &call, StoredAccount &stored) {
                      // The body is a bare password credential here, not the either-or credential
                      // that the POST route takes.
                      const auto credential = call.request.bodyAs<cinderly::models::PasswordCredential>();
                      if (!credential)
                          return call.refuse(400, u"bad_request"_s, u"The body is not a password credential."_s);
                      if (credential->password != acceptedPassword)
                          return refusedCredential(call);
                      // Refreshes password methods in place, so they keep their ids and Auth0
                      // methods stay untouched.
                      for (VendorSignInMethod &method : stored.account.methods) {
                          if (method.method == VendorSignInMethod::Method::pitbossPassword) {
                              method.status = VendorSignInMethod::Status::healthy;
                              method.lastSuccessAt = Timestamp::now();
                          }
                      }
                      stored.account.status = VendorAccount::Status::ok;
                      return call.record(stored.account);
                  }));
    service.route("GET", u"api/v1/vendor-accounts/{}/grills"_s, Access::signedIn,
                  onAccount([this](const CinderlyCall &call, StoredAccount &stored) { return call.record(grillList(stored)); }));
    service.route("POST", u"api/v1/vendor-accounts/{}/sync"_s, Access::signedIn, onAccount([this](const CinderlyCall &call, StoredAccount &stored) {
        // Set before grillList runs, so the answer already carries the new time.
        stored.account.lastSyncAt = Timestamp::now();
        // A linked grill starts out as new and stays so until the first sync; reading the grill
        // list does not clear the flag.
        for (cinderly::models::DiscoveredGrill &grill : stored.grills)
            grill.isNew = false;
        return call.record(grillList(stored));
    }));

}

} // namespace devservices
