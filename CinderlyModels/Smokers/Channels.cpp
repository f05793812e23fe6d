#include "CinderlyModels/Smokers/Channels.h"

#include <charconv>

namespace cinderly::models::Channels {

namespace {
constexpr QStringView foodPrefix = u"food-";
}

QString food(std::int64_t probe)
{
    return foodPrefix.toString() + QString::number(probe);
}

std::optional<std::int64_t> foodIndex(QStringView channel)
{
    if (!channel.startsWith(foodPrefix))
        return std::nullopt;
    QStringView rest = channel.mid(foodPrefix.size());
    // from_chars takes a minus sign but no plus sign; a plus must still be followed by a digit.
    if (rest.startsWith(u'+')) {
        rest = rest.mid(1);
        if (rest.startsWith(u'-'))
            return std::nullopt;
    }
    if (rest.isEmpty())
        return std::nullopt;
    // Characters outside Latin-1 become '?', which the parse refuses.
    const QByteArray digits = rest.toLatin1();
    std::int64_t value = 0;
    const char *end = digits.constData() + digits.size();
    const auto [stop, error] = std::from_chars(digits.constData(), end, value, 10);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace cinderly::models::Channels
