#pragma once

#include "TesselCore/DiagnosticLog.h"
#include "TesselCore/LogLevel.h"

#include "Platform/SystemLog.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <source_location>
#include <string_view>

namespace platform {
struct FileWriteResult;
}

namespace tessel {

class DiagnosticLogStore;

// Where a log call came from; normally the caller's own position.
struct LogSource
{
    std::string_view file;
    std::string_view function;
    int line = 0;

    static LogSource from(const std::source_location &location);
};

// The one logging facility of the framework and the application. A call composes
// "[File.cpp:42] function → message", writes it to the system log and records it in the recent
// lines (info and above), the diagnostic log store, the optional sink and, when on, standard
// output. Messages must already be free of private data: errors go through safeLogDescription.
// A value that any thread may use.
class TesselLogger
{
public:
    using Level = LogLevel;
    using Sink = std::function<void(Level level, const QString &category, const QString &line)>;

    static constexpr qsizetype recentEntryLimit = 500;

    // The bundle identifier, or "com.halvo.Tessel" without one.
    static QString defaultSubsystem();

    // area is the name without the "tessel." prefix; without a store the shared one is used.
    explicit TesselLogger(const QString &area, const QString &subsystem = defaultSubsystem(),
                          std::shared_ptr<DiagnosticLogStore> store = nullptr);

    QString category() const { return m_category; }

    void debug(const QString &message, const std::source_location &where = std::source_location::current()) const;
    void info(const QString &message, const std::source_location &where = std::source_location::current()) const;
    void notice(const QString &message, const std::source_location &where = std::source_location::current()) const;
    void warning(const QString &message, const std::source_location &where = std::source_location::current()) const;
    void error(const QString &message, const std::source_location &where = std::source_location::current()) const;
    // The error's safe log description follows the message after one blank.
    void error(const QString &message, const std::exception &error,
               const std::source_location &where = std::source_location::current()) const;
    void error(const QString &message, const std::exception_ptr &error,
               const std::source_location &where = std::source_location::current()) const;

    // A warning that `what` was not saved, with the store's reason, when the save failed; whether
    // it went through. For a save whose failure the user cannot act on: the store keeps the value
    // and saves it with its next write.
    bool noteSave(const platform::FileWriteResult &saved, const QString &what,
                  const std::source_location &where = std::source_location::current()) const;

    // A line from an explicit source position.
    void log(Level level, const QString &message, const LogSource &source) const;

    static Sink sink();
    static void setSink(Sink sink);
    static bool echoesToConsole();
    static void setEchoesToConsole(bool echoes);

    static QList<DiagnosticLogEntry> recentEntries(qsizetype limit);
    static QString recentText(qsizetype limit);

private:
    void record(Level level, const QByteArray &line) const;

    QString m_category;
    QByteArray m_categoryUtf8;
    std::shared_ptr<DiagnosticLogStore> m_store;
    platform::SystemLog m_systemLog;
};

// Whole seconds and "s", the fraction dropped: "2s" for 2.9 seconds.
QString durationLogText(std::chrono::nanoseconds duration);
double durationSeconds(std::chrono::nanoseconds duration);

} // namespace tessel
