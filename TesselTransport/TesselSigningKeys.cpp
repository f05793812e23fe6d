/*
 * Builds tables of signing keys by key id from two sources: the constants of the build, chosen by
 * base URL, and the list the service publishes, fetched through the client. Both use the same
 * base64url decoding but treat a key that does not decode differently: the built-in table keeps
 * its id with empty bytes, the published one leaves it out.
 */
#include "TesselTransport/TesselSigningKeys.h"

#include "TesselTransport/TesselClient.h"
#include "TesselTransport/TesselSigningKeyConfiguration.h"

#include "TesselCore/TesselConfiguration.h"
#include "TesselCore/TesselToken.h"

#include <QtCore/qurl.h>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

TesselSigningKeys singleKeyTable(const QString &keyID, const QString &publicKey)
{
    TesselSigningKeys table;
    table.keys.insert(keyID, TesselToken::decodeBase64URL(publicKey).value_or(QByteArray()));
    return table;
}

} // namespace

TesselSigningKeys TesselSigningKeys::builtIn(const QUrl &baseURL)
{
    // Both tables are decoded once, on the first call, whichever URL is asked for; callers receive
    // copies.
    static const TesselSigningKeys production = singleKeyTable(TesselSigningKeyConfiguration::productionKeyID(),
                                                               TesselSigningKeyConfiguration::productionPublicKey());
    static const TesselSigningKeys staging = singleKeyTable(TesselSigningKeyConfiguration::stagingKeyID(),
                                                            TesselSigningKeyConfiguration::stagingPublicKey());
    if (baseURL == TesselConfiguration::productionBaseURL())
        return production;
    if (baseURL == TesselConfiguration::stagingBaseURL())
        return staging;
    return {};
}

TesselSigningKeys TesselSigningKeys::fromPublished(const Published &published)
{
    TesselSigningKeys table;
    for (const Published::Key &key : published.keys) {
        // Needed because QMap::insert() would replace the earlier key. An id whose first entry did
        // not decode is not in the table yet, so a later entry can still fill it.
        if (table.keys.contains(key.kid))
            continue;
        if (std::optional<QByteArray> bytes = TesselToken::decodeBase64URL(key.publicKey))
            table.keys.insert(key.kid, std::move(*bytes));
    }
    return table;
}

// The client is taken by value, so the coroutine keeps its own copy while the request is under
// way.
platform::Task<TesselSigningKeys> fetchSigningKeys(TesselClient client)
{
    const TesselRequest request = client.makeRequest(u"remote/keys"_s, {}, "GET", std::nullopt);
    const auto published = co_await client.perform<TesselSigningKeys::Published>(request);
    co_return TesselSigningKeys::fromPublished(published);
}

} // namespace tessel

PLATFORM_JSON_INSTANTIATE_CODERS(tessel::TesselSigningKeys::Published::Key);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::TesselSigningKeys::Published);
