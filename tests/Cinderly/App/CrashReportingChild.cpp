// A process that starts crash reporting as the application does and then crashes or sends:
// `CrashReportingChild <address or -> <segv|abort|throw|send|message> [--crash-reporting-test] [--signed-out]`;
// --signed-out signs the account it names out again before it crashes.
// "send" sends the reports earlier runs left and exits 0 once they went (3 when they did not).

#include "Cinderly/App/CrashReporting.h"

#include "CinderlyAPI/Core/DiagnosticEvent.h"

#include <QtCore/qcoreapplication.h>

#include <cstdlib>
#include <stdexcept>

namespace {

[[noreturn]] void failCooking()
{
    throw std::runtime_error("the fire went out");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3)
        return 2;
    const QString address = arguments[1];
    const QString mode = arguments[2];
    cinderly::CrashReporting::start(QProcessEnvironment::systemEnvironment(), arguments,
                                    address == u"-" ? std::nullopt : std::optional(address), true);
    cinderly::CrashReporting::record(cinderly::api::DiagnosticEvent(QStringLiteral("socket_connect_failed"),
                                                                    {{QStringLiteral("code"), QStringLiteral("7")}}));
    cinderly::CrashReporting::record(cinderly::api::DiagnosticEvent(QStringLiteral("socket_connection")));
    cinderly::CrashReporting::setUser(QStringLiteral("account-1"));
    if (arguments.contains(u"--signed-out"))
        cinderly::CrashReporting::setUser(std::nullopt);

    if (mode == u"segv") {
        volatile int *nowhere = nullptr;
        *nowhere = 1;
    } else if (mode == u"abort") {
        std::abort();
    } else if (mode == u"throw") {
        failCooking();
    } else if (mode == u"send") {
        cinderly::CrashReporting::sendPendingReports();
        return cinderly::CrashReporting::flush(std::chrono::seconds(20)) ? 0 : 3;
    }
    return 0;
}
