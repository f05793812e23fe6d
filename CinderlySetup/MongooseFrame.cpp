/*
 * Builds the JSON request frames sent to the grill, with an encoding failure turned into empty
 * bytes instead of an exception.
 */
#include "CinderlySetup/MongooseFrame.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"

using namespace Qt::StringLiterals;

namespace cinderly::setup {

QByteArray MongooseFrame::Request::encoded() const
{
    try {
        return models::CinderlyJSON::encode(*this);
    } catch (const platform::json::EncodeError &) {
        return {};
    }
}

QByteArray frame(ReadOnlyRPC method, qint64 id)
{
    return MongooseFrame::Request{id, platform::json::rawValue(method), {}}.encoded();
}

QByteArray NonceWrite::frame(qint64 id, const std::optional<QString> &encodedPassword) const
{
    MongooseFrame::Request request{id, method, {{key, nonce}}};
    // Assigned after the nonce and through operator[], so an entry already under "psw" is
    // overwritten; an insert would keep the nonce there.
    if (encodedPassword)
        request.params[u"psw"_s] = *encodedPassword;
    return request.encoded();
}

} // namespace cinderly::setup
