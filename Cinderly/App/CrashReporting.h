#pragma once

#include <QtCore/qprocess.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

#include <optional>

namespace cinderly::api {
struct DiagnosticEvent;
}

namespace cinderly::CrashReporting {

// A reporting client runs only in a build that carries an https reporting address, outside
// previews and test runs. No build of this application carries one, and there is no client on
// this system: start() logs that reporting is off and nothing more happens.
bool isRunning();
void start(const QProcessEnvironment &environment, const QStringList &arguments,
           const std::optional<QString> &reportingAddress = std::nullopt);
// The signed-in account the reports would name; nothing while not running.
void setUser(const std::optional<QString> &accountID);
// A breadcrumb for the client; nothing while not running.
void record(const api::DiagnosticEvent &event);

} // namespace cinderly::CrashReporting
