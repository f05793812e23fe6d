#pragma once

#include <QtCore/qprocess.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>

#include <chrono>
#include <optional>

namespace cinderly::api {
struct DiagnosticEvent;
}

namespace cinderly::CrashReporting {

// The launch argument that starts the client in test mode: it sends one message and waits for it.
inline constexpr char16_t testSwitch[] = u"--crash-reporting-test";

// A reporting client runs only in a build that carries a reporting address (a DSN, https; a build
// with loopback origins also takes plain http on loopback), outside previews and test runs. It
// reports fatal signals and uncaught exceptions of this process at its next start, and sends
// message events; the default build carries no address, so nothing starts.
bool isRunning();
// With the build's reporting address.
void start(const QProcessEnvironment &environment, const QStringList &arguments);
void start(const QProcessEnvironment &environment, const QStringList &arguments,
           const std::optional<QString> &reportingAddress);
// `loopbackAllowed` also takes a plain-http address on loopback (the tests' receiver).
void start(const QProcessEnvironment &environment, const QStringList &arguments,
           const std::optional<QString> &reportingAddress, bool loopbackAllowed);
// Waits until what was captured has been sent or refused, at most `limit`; false when something
// was still on its way.
bool flush(std::chrono::milliseconds limit);
// Sends the reports earlier crashes left, in the background; call once the window shows.
void sendPendingReports();
// The "distribution" tag for the build's distribution channel: a text as it is (an empty one
// too), "unknown" for anything else or none.
QString distributionTag(const QVariant &channel);
// The signed-in account the reports name; nothing while not running.
void setUser(const std::optional<QString> &accountID);
// The reports earlier crashes left name the account and hold its breadcrumbs. At sign-out the user
// leaves every one of them (a report that cannot be rewritten goes); when the account is deleted,
// they all go. Whether or not the client runs.
void forgetUserInReports();
void removeReports();
// A breadcrumb for the client, from any thread; nothing while not running.
void record(const api::DiagnosticEvent &event);

} // namespace cinderly::CrashReporting
