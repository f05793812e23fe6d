/*
 * Sorts an appearance into dark or light: isDark asks which of the known names it bears, and
 * prefersDarkValue judges the answer.
 */
#include "Cinderly/DesignSystem/Appearance.h"

namespace cinderly {

std::optional<QString> Appearance::bestMatch(const QStringList &names) const
{
    for (const QString &candidate : names) {
        if (candidate == name)
            return candidate;
    }
    return std::nullopt;
}

bool prefersDarkValue(const std::optional<QString> &bestMatch)
{
    return bestMatch && (*bestMatch == QLatin1String("darkAqua") || *bestMatch == QLatin1String("vibrantDark"));
}

QStringList colorAppearanceNames()
{
    return {QStringLiteral("darkAqua"), QStringLiteral("aqua"), QStringLiteral("vibrantDark"), QStringLiteral("vibrantLight")};
}

// vibrantLight matches itself and gives false; an unknown name matches nothing and gives false
// too.
bool isDark(const Appearance &appearance)
{
    return prefersDarkValue(appearance.bestMatch(colorAppearanceNames()));
}

} // namespace cinderly
