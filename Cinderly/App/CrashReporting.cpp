#include "Cinderly/App/CrashReporting.h"

#include "Cinderly/LiveService/LiveServiceLog.h"

#include "CinderlyAPI/Core/DiagnosticEvent.h"

#include "TesselCore/TesselLogger.h"

namespace cinderly::CrashReporting {

namespace {

bool &running()
{
    static bool value = false;
    return value;
}

} // namespace

bool isRunning()
{
    return running();
}

void start(const QProcessEnvironment &environment, const QStringList &arguments,
           const std::optional<QString> &reportingAddress)
{
    Q_UNUSED(arguments);
    if (running())
        return;
    if (environment.value(QStringLiteral("XCODE_RUNNING_FOR_PREVIEWS")) == u"1")
        return;
    if (environment.contains(QStringLiteral("XCTestConfigurationFilePath")))
        return;
    if (!reportingAddress || !reportingAddress->startsWith(u"https://")) {
        liveservicelog::app().notice(QStringLiteral("Crash reporting is off: the build carries no reporting address."));
        return;
    }
    // A reporting address without a client to send to: this system has none, so reporting
    // stays off rather than pretending to run.
    liveservicelog::app().notice(QStringLiteral("Crash reporting is off: no reporting client is available."));
}

void setUser(const std::optional<QString> &accountID)
{
    Q_UNUSED(accountID);
}

void record(const api::DiagnosticEvent &event)
{
    Q_UNUSED(event);
}

} // namespace cinderly::CrashReporting
