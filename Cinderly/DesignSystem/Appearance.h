#pragma once

// The look a window is drawn in, named as the desktop reports it. Colours ask it for its best match
// among the names they know and pick their light or dark value from the answer.

#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

#include <optional>

namespace cinderly {

struct Appearance
{
    QString name;

    static Appearance aqua() { return {QStringLiteral("aqua")}; }
    static Appearance darkAqua() { return {QStringLiteral("darkAqua")}; }
    static Appearance vibrantLight() { return {QStringLiteral("vibrantLight")}; }
    static Appearance vibrantDark() { return {QStringLiteral("vibrantDark")}; }

    // The first of the names that this appearance is; none when it is none of them.
    std::optional<QString> bestMatch(const QStringList &names) const;

    bool operator==(const Appearance &) const = default;
};

// Whether a colour takes its dark value for an appearance whose best match among darkAqua, aqua,
// vibrantDark and vibrantLight is the one given. No match at all takes the light value.
bool prefersDarkValue(const std::optional<QString> &bestMatch);

// The names a colour asks about, in the order it asks.
QStringList colorAppearanceNames();

bool isDark(const Appearance &appearance);

} // namespace cinderly
