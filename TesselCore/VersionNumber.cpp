#include "TesselCore/VersionNumber.h"

namespace tessel {

std::optional<VersionNumber::Parts> VersionNumber::parse(QStringView text)
{
    Parts parts{0, 0, 0};
    std::size_t count = 0;
    qsizetype start = 0;
    while (true) {
        qsizetype end = text.indexOf(u'.', start);
        if (end < 0)
            end = text.size();
        const QStringView piece = text.sliced(start, end - start);
        // Nine digits at most, so the value always fits.
        if (count == parts.size() || piece.isEmpty() || piece.size() > 9)
            return std::nullopt;
        std::uint32_t value = 0;
        for (const QChar c : piece) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            value = value * 10 + static_cast<std::uint32_t>(c.unicode() - u'0');
        }
        parts[count++] = value;
        if (end == text.size())
            return parts;
        start = end + 1;
    }
}

std::optional<bool> VersionNumber::isNewer(QStringView version, const std::optional<QString> &reference)
{
    const auto parsed = parse(version);
    if (!parsed)
        return std::nullopt;
    const QString trimmed = reference.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return true;
    const auto other = parse(trimmed);
    if (!other)
        return std::nullopt;
    return *parsed > *other;
}

std::optional<bool> VersionNumber::isOlder(QStringView version, const std::optional<QString> &reference)
{
    const auto parsed = parse(version);
    if (!parsed)
        return std::nullopt;
    const QString trimmed = reference.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return false;
    const auto other = parse(trimmed);
    if (!other)
        return std::nullopt;
    return *parsed < *other;
}

} // namespace tessel
