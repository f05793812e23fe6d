#pragma once

// The eight shortcuts the desktop offers for the intents (the desktop entry's actions): each runs
// its intent with every parameter at its default. `cinderly --shortcut <name>` runs one.

#include "Cinderly/Scenes/Intents.h"

#include <QtCore/qstring.h>

#include <optional>
#include <span>

namespace cinderly {

struct AppShortcut
{
    // The action's name in the desktop entry and on the command line.
    const char *name;
    const char *title;
    const char *symbol;
    // What the desktop may say it for, in order; the application's name ends each.
    const char *phrases;
};

std::span<const AppShortcut> appShortcuts();
// The intent a shortcut runs, made with its defaults; none for an unknown name.
std::optional<Intent> shortcutIntent(const QString &name);

} // namespace cinderly
