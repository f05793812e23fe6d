#pragma once

#include <QtCore/qstringlist.h>

namespace platform {
class UserDefaults;
}

namespace cinderly {

// Remembers cooks whose recording this device started, so that this device follows them closely:
// new ids are appended to the list under "Cinderly.recordingsStartedHere", of which the newest 50
// are kept. An empty list changes nothing.
void rememberStartedHere(platform::UserDefaults &defaults, const QStringList &cookIDs);
// The list goes with the account its cooks belong to.
void forgetStartedHere(platform::UserDefaults &defaults);

} // namespace cinderly
