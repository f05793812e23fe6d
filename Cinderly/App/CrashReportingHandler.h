#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

// The part of crash reporting that runs in a dying process: fatal signals and uncaught exceptions
// write a report into the report folder with what was prepared beforehand, then the process ends
// as it would have. Everything the handler reads lives in fixed static storage, so that it makes
// only async-signal-safe calls: no allocation, no lock, no Qt. A termination signal (SIGTERM, SIGHUP,
// SIGINT, SIGQUIT) that comes meanwhile is held and ends the process once the report is written.
//
// A stack overflow is reported from the threads that have a signal stack of their own
// (Platform/SignalStack.h): the main thread, every thread of a pool from the first job it runs
// through the task runtime (the worker, result and credential pools), the system log's and the
// diagnostic log's writers, the Secret Service thread, the picture decoders' launcher, the decoder
// pool's and the memory files' tidy threads, and Qt's global pool once it paints a chart's part.
// Threads that Qt starts for itself (the QML loader, D-Bus, the network) have none: an overflow
// there ends the process without a report.
//
// The report is text, one fact a line, "end" last: a file without it was cut short.
//     cinderly-crash-report 1
//     event <32 hex digits>
//     time <seconds since 1970>
//     release <release>
//     signal <number> <code> <fault address, hex>      or     exception <type>\t<what>
//     frame <return address, hex>                        (innermost first)
//     module <load address> <size> <build id> <path>   (hex, hex, hex or "-", rest of the line)
//     tags <JSON object>
//     user <JSON object>
//     breadcrumb <JSON object>                           (oldest first)
//     end
namespace cinderly::CrashReportingHandler {

// Opens the report folder and the folder two levels up (from which a crash makes both levels again
// when a cache cleaner removed them meanwhile), primes the stack walk and the module table, and puts
// the handlers in place (keeping the ones that were there, to hand the signal to; a termination
// signal the process ignores stays ignored). False when the folder cannot be had, and in a build
// with the address or thread sanitizer, whose own handlers stay in place.
bool install(const QString &folder, const QByteArray &release);
bool isInstalled();
// The event id the report of a crash of this process will carry.
QByteArray eventID();

// The scope's JSON texts the report copies; longer ones are cut to nothing.
void setTags(const QByteArray &json);
void setUser(const QByteArray &json);
// A breadcrumb's JSON text, from any thread; the ring keeps the latest ones.
void addBreadcrumb(const QByteArray &json);
QList<QByteArray> breadcrumbs();
inline constexpr int breadcrumbLimit = 100;

// Reads the loaded modules again (libraries opened since), outside the handler.
void refreshModules();

} // namespace cinderly::CrashReportingHandler
