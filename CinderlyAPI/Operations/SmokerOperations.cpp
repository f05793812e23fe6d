/*
 * Manages smokers and who may use them: listing, adding, renaming and deleting, the grill
 * password, members and invitations. Each method builds its request through smokerRequest,
 * attaches a one-key body or a query where the operation has one, and awaits send. Lists are
 * unwrapped from ItemList into plain vectors, and removals return nothing. Adding a smoker is the
 * one call that also looks at the answer's status, to tell a new smoker from one already there.
 */
#include "CinderlyAPI/Core/APIPath.h"
#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Operations/OperationTypeNames.h"
#include "CinderlyAPI/Operations/SmokerCreation.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

// The one-key bodies of the smoker operations.
struct SmokerNameBody
{
    QString name;
};
struct SmokerGrillPasswordBody
{
    QString grillPassword;
};
struct InvitationCodeBody
{
    QString code;
};
// The JSON encoding works from these descriptions, so a member's name is the key that goes out:
// code in InvitationCodeBody becomes "code". A member added to a struct must be added here too, or
// it is not described.
BOOST_DESCRIBE_STRUCT(SmokerNameBody, (), (name))
BOOST_DESCRIBE_STRUCT(SmokerGrillPasswordBody, (), (grillPassword))
BOOST_DESCRIBE_STRUCT(InvitationCodeBody, (), (code))

APIRequest smokerRequest(const QString &operationID, HTTPMethod method, const QStringList &segments)
{
    // The segments are the whole path, with no prefix added, because acceptInvitation goes to
    // invitations, accept and not to a path under smokers.
    return APIRequest{operationID, method, encodeAPIPath(segments)};
}

} // namespace

platform::Task<std::vector<models::Smoker>> CinderlyClient::listSmokers() const
{
    const APIRequest request = smokerRequest(u"listSmokers"_s, HTTPMethod::get, {u"smokers"_s});
    co_return (co_await send<models::ItemList<models::Smoker>>(request)).value.items;
}

platform::Task<SmokerCreation> CinderlyClient::createSmoker(models::CreateSmokerRequest body) const
{
    const APIRequest request = smokerRequest(u"createSmoker"_s, HTTPMethod::post, {u"smokers"_s}).withJSONBody(body);
    APIResponse<models::Smoker> answer = co_await send<models::Smoker>(request);
    // The status has to be read here, since the returned model alone does not tell the two cases
    // apart: 201 sets created to true, and 200 leaves it false. Moving the value out does not
    // touch the status.
    co_return SmokerCreation{std::move(answer.value), answer.status == 201};
}

platform::Task<models::Smoker> CinderlyClient::getSmoker(QString smokerID) const
{
    const APIRequest request = smokerRequest(u"getSmoker"_s, HTTPMethod::get, {u"smokers"_s, smokerID});
    co_return (co_await send<models::Smoker>(request)).value;
}

platform::Task<models::Smoker> CinderlyClient::updateSmoker(QString smokerID, QString name) const
{
    // Only the name can be changed through this call, so it takes a plain string and wraps it in
    // the body struct.
    const APIRequest request =
        smokerRequest(u"updateSmoker"_s, HTTPMethod::patch, {u"smokers"_s, smokerID}).withJSONBody(SmokerNameBody{name});
    co_return (co_await send<models::Smoker>(request)).value;
}

platform::Task<void> CinderlyClient::deleteSmoker(QString smokerID, bool keepCooks) const
{
    APIRequest request = smokerRequest(u"deleteSmoker"_s, HTTPMethod::delete_, {u"smokers"_s, smokerID});
    // The choice is always spelled out: keepCooks sends cooks=keep, and otherwise cooks=delete
    // goes out, so the fate of the cooks is never left to a default.
    request.query = {{u"cooks"_s, keepCooks ? u"keep"_s : u"delete"_s}};
    co_await send(request);
}

platform::Task<std::optional<QString>> CinderlyClient::getGrillPassword(QString smokerID) const
{
    const APIRequest request =
        smokerRequest(u"getGrillPassword"_s, HTTPMethod::get, {u"smokers"_s, smokerID, u"grill-password"_s});
    // Takes the one field out of its response wrapper. The result is optional, so a caller must be
    // ready for no password.
    co_return (co_await send<models::GrillPasswordResponse>(request)).value.grillPassword;
}

platform::Task<models::Smoker> CinderlyClient::setGrillPassword(QString smokerID, QString grillPassword) const
{
    const APIRequest request = smokerRequest(u"setGrillPassword"_s, HTTPMethod::put, {u"smokers"_s, smokerID, u"grill-password"_s})
                                   .withJSONBody(SmokerGrillPasswordBody{grillPassword});
    co_return (co_await send<models::Smoker>(request)).value;
}

platform::Task<std::vector<models::Member>> CinderlyClient::listMembers(QString smokerID) const
{
    const APIRequest request = smokerRequest(u"listMembers"_s, HTTPMethod::get, {u"smokers"_s, smokerID, u"members"_s});
    co_return (co_await send<models::ItemList<models::Member>>(request)).value.items;
}

platform::Task<void> CinderlyClient::removeMember(QString smokerID, QString accountID) const
{
    // The member is addressed by account id within this smoker: smokers, s1, members, a1.
    const APIRequest request =
        smokerRequest(u"removeMember"_s, HTTPMethod::delete_, {u"smokers"_s, smokerID, u"members"_s, accountID});
    co_await send(request);
}

platform::Task<models::Invitation> CinderlyClient::createInvitation(QString smokerID) const
{
    // No body is sent; the smoker in the path is all the request says.
    const APIRequest request =
        smokerRequest(u"createInvitation"_s, HTTPMethod::post, {u"smokers"_s, smokerID, u"invitations"_s});
    co_return (co_await send<models::Invitation>(request)).value;
}

platform::Task<models::Smoker> CinderlyClient::acceptInvitation(QString code) const
{
    // The code travels in the body, not in the path, and no smoker id is needed: the answer is the
    // smoker.
    const APIRequest request = smokerRequest(u"acceptInvitation"_s, HTTPMethod::post, {u"invitations"_s, u"accept"_s})
                                   .withJSONBody(InvitationCodeBody{code});
    co_return (co_await send<models::Smoker>(request)).value;
}

} // namespace cinderly::api
