#include "CinderlyModels/Live/RealtimeMessage.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"

namespace cinderly::models {

namespace {

// The frame as the codec reads it: the union flat beside its "type". RealtimeMessage itself is
// not described, so nothing can encode one by mistake.
struct RealtimeFrame
{
    RealtimeMessage::Value value;
};

constexpr auto jsonOptions(const RealtimeFrame *)
{
    return platform::json::Options{}.taggedUnion("value", "type");
}

BOOST_DESCRIBE_STRUCT(RealtimeFrame, (), (value))

} // namespace

void jsonDecode(const platform::json::Element &element, RealtimeMessage &message)
{
    RealtimeFrame frame;
    platform::json::decodeValue(element, frame);
    message.value = std::move(frame.value);
}

RealtimeMessage RealtimeMessage::decode(QStringView text)
{
    return CinderlyJSON::decode<RealtimeMessage>(text.toUtf8());
}

std::optional<std::int64_t> RealtimeMessage::seq() const
{
    return std::visit(
        [](const auto &payload) -> std::optional<std::int64_t> {
            if constexpr (requires { payload.seq; })
                return payload.seq;
            else
                return std::nullopt;
        },
        value);
}

size_t qHash(const RealtimeMessage &message, size_t seed)
{
    return detail::hashValue(message.value, seed);
}

} // namespace cinderly::models
