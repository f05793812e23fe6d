#pragma once

// What the scenes add to the running application: the intents served on its bus object, the
// desktop's shortcuts handed over by later starts (or the one this start was asked for), and the
// save dialog behind the menus' export.

#include <QtCore/qstring.h>

namespace cinderly {

class CinderlyApplication;
class SingleInstance;

void installScenes(CinderlyApplication &application, SingleInstance &instance, const QString &launchShortcut);

} // namespace cinderly
