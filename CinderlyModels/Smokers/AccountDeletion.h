#pragma once

#include "CinderlyModels/Foundation/RecordHash.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

namespace cinderly::models {

struct DeleteAccountRequest
{
    QString confirm = QStringLiteral("DELETE");

    bool operator==(const DeleteAccountRequest &) const = default;
};

struct DeleteAccountResponse
{
    // Who finishes deleting the Tessel account behind this one.
    enum class TesselDeletion { client, done, unrecognized };

    // False when the service deleted nothing, even in a successful answer.
    bool deleted = false;
    TesselDeletion tesselDeletion = TesselDeletion::unrecognized;

    bool operator==(const DeleteAccountResponse &) const = default;
};

constexpr auto jsonRawValues(DeleteAccountResponse::TesselDeletion)
{
    using enum DeleteAccountResponse::TesselDeletion;
    return platform::json::lenientRawValues<DeleteAccountResponse::TesselDeletion>(unrecognized, {
        {client, "client"}, {done, "done"}, {unrecognized, "unrecognized"}});
}

BOOST_DESCRIBE_STRUCT(DeleteAccountRequest, (), (confirm))
BOOST_DESCRIBE_STRUCT(DeleteAccountResponse, (), (deleted, tesselDeletion))

} // namespace cinderly::models

// Compiled once, in AccountDeletion.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::DeleteAccountRequest);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::DeleteAccountResponse);
