#pragma once

#include "Platform/Json/ExternCoders.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qmap.h>
#include <QtCore/qstring.h>

#include "Platform/Tasks/Task.h"

#include <boost/describe/class.hpp>

class QUrl;

namespace tessel {

class TesselClient;

// The public keys with which the Tessel service signs space-join statements, by key id: the
// table built into this build for the service's environment, or one fetched from the service.
struct TesselSigningKeys
{
    // The answer of "remote/keys": each key as base64url text of the raw Ed25519 key.
    struct Published
    {
        struct Key
        {
            QString kid;
            QString publicKey;
        };
        QList<Key> keys;
    };

    // Raw 32-byte Ed25519 keys; a key that did not decode is kept empty and matches nothing.
    QMap<QString, QByteArray> keys;

    bool operator==(const TesselSigningKeys &) const = default;

    // The production or staging table when the whole URL equals that environment's base URL,
    // otherwise an empty table, with which every statement is rejected.
    static TesselSigningKeys builtIn(const QUrl &baseURL);
    // Only the published keys that decode; the first entry of a repeated key id wins.
    static TesselSigningKeys fromPublished(const Published &published);
};
BOOST_DESCRIBE_STRUCT(TesselSigningKeys::Published::Key, (), (kid, publicKey))
BOOST_DESCRIBE_STRUCT(TesselSigningKeys::Published, (), (keys))

// The table the service publishes under "remote/keys", asked without a credential. Fails as
// TesselClient::perform() does: only a 2xx answer that reads counts.
platform::Task<TesselSigningKeys> fetchSigningKeys(TesselClient client);

} // namespace tessel

// Compiled once, in TesselSigningKeys.cpp.
PLATFORM_JSON_EXTERN_CODERS(tessel::TesselSigningKeys::Published::Key);
PLATFORM_JSON_EXTERN_CODERS(tessel::TesselSigningKeys::Published);
