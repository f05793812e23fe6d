#pragma once

#include "Platform/Tasks/Task.h"

#include <functional>

namespace cinderly {

// Asks whether the application may show alerts; true when it may. A failing request counts as
// not granted, and every answer is logged.
using AlertPermission = std::function<platform::Task<bool>()>;

// The desktop's answer: its notification server asks the user nothing, so alerts show whenever a
// server runs on the session bus.
AlertPermission desktopAlertPermission();

} // namespace cinderly
