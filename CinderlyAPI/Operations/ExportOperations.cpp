/*
 * Creates, lists and reads account exports and fetches their ZIP file. The download comes in two
 * forms sharing exportDownloadRequest: downloadExport sends it and returns the bytes, while
 * downloadExportRequest only prepares an HTTPRequest with the credential for another caller to
 * send.
 */
#include "CinderlyAPI/Core/APIPath.h"
#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Operations/ExportRequests.h"
#include "CinderlyAPI/Operations/OperationTypeNames.h"

#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Foundation/Exports.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

APIRequest exportDownloadRequest(const QString &exportID)
{
    APIRequest request{u"downloadExport"_s, HTTPMethod::get, encodeAPIPath({u"exports"_s, exportID, u"download"_s})};
    request.headers[u"Accept"_s] = u"application/zip"_s;
    return request;
}

platform::Task<models::Export> CinderlyClient::createExport(models::CreateExportRequest body, IdempotencyKey key) const
{
    APIRequest request = APIRequest{u"createExport"_s, HTTPMethod::post, encodeAPIPath({u"exports"_s})}.withJSONBody(body);
    // Supplied by the caller, so that repeating the call with the same key can be recognised as
    // the same export.
    request.idempotencyKey = std::move(key);
    co_return (co_await send<models::Export>(request)).value;
}

platform::Task<std::vector<models::Export>> CinderlyClient::listExports() const
{
    const APIRequest request{u"listExports"_s, HTTPMethod::get, encodeAPIPath({u"exports"_s})};
    co_return (co_await send<models::ItemList<models::Export>>(request)).value.items;
}

platform::Task<models::Export> CinderlyClient::getExport(QString exportID) const
{
    const APIRequest request{u"getExport"_s, HTTPMethod::get, encodeAPIPath({u"exports"_s, exportID})};
    co_return (co_await send<models::Export>(request)).value;
}

platform::Task<QByteArray> CinderlyClient::downloadExport(QString exportID) const
{
    const APIRequest request = exportDownloadRequest(exportID);
    // The whole archive ends up in one QByteArray; downloadExportFile writes to disk instead and
    // suits large exports better.
    co_return (co_await send(request)).value;
}

platform::Task<HTTPRequest> CinderlyClient::downloadExportRequest(QString exportID) const
{
    const APIRequest request = exportDownloadRequest(exportID);
    // A kept credential as it is: a refusal shows in the download itself.
    const std::optional<AuthCredential> credential = co_await auth()->credential(false);
    // Stops here when no credential is held, before a request without one can be handed out.
    if (!credential)
        throw CinderlyError::notSignedIn();
    // The result carries the credential, so whoever sends it must not pass its headers on to
    // another host.
    co_return urlRequest(request, credential);
}

} // namespace cinderly::api
