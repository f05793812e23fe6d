#pragma once

#include <QtCore/qstring.h>

namespace cinderly {

// Starting the application at login: the desktop's autostart entry in the user's own XDG
// autostart folder, copied from the template that installing the application leaves in its data
// folder, and removed again. Nothing is written anywhere else.
struct LoginItem
{
    LoginItem() = delete;

    // "<XDG config>/autostart/com.halvo.Cinderly.desktop".
    static QString entryPath();
    // The installed template; empty when the application was not installed.
    static QString templatePath();
    static bool isEnabled();
    // False when the template is missing or the file could not be written or removed.
    static bool setEnabled(bool enabled);
};

} // namespace cinderly
