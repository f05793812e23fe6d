#include "TesselCore/TesselLogger.h"

#include "Platform/BuildInfo.h"
#include "TesselCore/DiagnosticLogStore.h"
#include "TesselCore/LogTimestamp.h"
#include "TesselCore/SafeLogDescription.h"
#include "TesselCore/ShortLock.h"

#include <atomic>
#include <charconv>
#include <cstdio>
#include <deque>
#include <mutex>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

// Process-wide state; each part has its own lock and no two are held together.
struct RecentLines
{
    ShortLock mutex;
    std::deque<DiagnosticLogEntry> entries;
};

struct SinkBox
{
    std::mutex mutex;
    TesselLogger::Sink sink;
    std::atomic<bool> isSet{false};
};

struct Echo
{
    std::mutex mutex; // keeps echoed lines whole
    std::atomic<bool> on{false};
};

RecentLines &recentLines()
{
    static RecentLines lines;
    return lines;
}

SinkBox &sinkBox()
{
    static SinkBox box;
    return box;
}

Echo &echo()
{
    static Echo state;
    return state;
}

platform::SystemLog::Type systemType(LogLevel level)
{
    switch (level) {
    case LogLevel::debug:
        return platform::SystemLog::Type::debug;
    case LogLevel::info:
        return platform::SystemLog::Type::info;
    case LogLevel::notice:
        return platform::SystemLog::Type::default_;
    case LogLevel::warning:
    case LogLevel::error:
        return platform::SystemLog::Type::error;
    }
    return platform::SystemLog::Type::default_;
}

std::string_view lastPathComponent(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// "void tessel::Foo::bar(int) const" reads as "tessel::Foo::bar".
std::string_view functionName(std::string_view signature)
{
    const auto open = signature.find('(');
    std::string_view name = open == std::string_view::npos ? signature : signature.substr(0, open);
    const auto space = name.find_last_of(' ');
    return space == std::string_view::npos ? name : name.substr(space + 1);
}

} // namespace

LogSource LogSource::from(const std::source_location &location)
{
    return {location.file_name(), functionName(location.function_name()), static_cast<int>(location.line())};
}

QString TesselLogger::defaultSubsystem()
{
    const QString bundle = platform::BuildInfo::bundleIdentifier();
    return bundle.isEmpty() ? u"com.halvo.Tessel"_s : bundle;
}

TesselLogger::TesselLogger(const QString &area, const QString &subsystem, std::shared_ptr<DiagnosticLogStore> store)
    : m_category(u"tessel."_s + area)
    , m_categoryUtf8(m_category.toUtf8())
    , m_store(store ? std::move(store) : DiagnosticLogStore::shared())
    , m_systemLog(subsystem, m_category)
{
}

void TesselLogger::debug(const QString &message, const std::source_location &where) const
{
    log(Level::debug, message, LogSource::from(where));
}

void TesselLogger::info(const QString &message, const std::source_location &where) const
{
    log(Level::info, message, LogSource::from(where));
}

void TesselLogger::notice(const QString &message, const std::source_location &where) const
{
    log(Level::notice, message, LogSource::from(where));
}

void TesselLogger::warning(const QString &message, const std::source_location &where) const
{
    log(Level::warning, message, LogSource::from(where));
}

void TesselLogger::error(const QString &message, const std::source_location &where) const
{
    log(Level::error, message, LogSource::from(where));
}

void TesselLogger::error(const QString &message, const std::exception &error, const std::source_location &where) const
{
    log(Level::error, message + u' ' + safeLogDescription(error), LogSource::from(where));
}

void TesselLogger::error(const QString &message, const std::exception_ptr &error, const std::source_location &where) const
{
    log(Level::error, error ? message + u' ' + safeLogDescription(error) : message, LogSource::from(where));
}

void TesselLogger::log(Level level, const QString &message, const LogSource &source) const
{
    // Composed once in UTF-8 for the system log and the store; the text form is made from it.
    const std::string_view file = lastPathComponent(source.file);
    const QByteArray utf8Message = message.toUtf8();
    QByteArray utf8Line;
    utf8Line.reserve(qsizetype(file.size() + source.function.size()) + utf8Message.size() + 24);
    utf8Line.append('[').append(file.data(), qsizetype(file.size())).append(':');
    char number[16];
    const auto digits = std::to_chars(number, number + sizeof number, source.line);
    utf8Line.append(number, digits.ptr - number);
    utf8Line.append("] ").append(source.function.data(), qsizetype(source.function.size())).append(" \xe2\x86\x92 ");
    utf8Line.append(utf8Message);
    const auto type = systemType(level);
    if (m_systemLog.isEnabled(type))
        m_systemLog.write(type, utf8Line);
    record(level, QString::fromUtf8(utf8Line), utf8Line);
}

void TesselLogger::record(Level level, const QString &line, const QByteArray &utf8Line) const
{
    if (level != Level::debug) {
        DiagnosticLogEntry entry{std::chrono::system_clock::now(), level, m_category, line};
        RecentLines &recent = recentLines();
        std::lock_guard lock(recent.mutex);
        recent.entries.push_back(std::move(entry));
        while (recent.entries.size() > static_cast<std::size_t>(recentEntryLimit))
            recent.entries.pop_front();
    }

    m_store->writeUtf8(level, m_categoryUtf8, utf8Line);

    // Nothing in the application sets a sink; the flag spares every line the sink's lock.
    SinkBox &box = sinkBox();
    if (box.isSet.load(std::memory_order_acquire)) {
        Sink sink;
        {
            std::lock_guard lock(box.mutex);
            sink = box.sink;
        }
        if (sink)
            sink(level, m_category, line);
    }

    if (echo().on.load(std::memory_order_relaxed)) {
        QByteArray text;
        text.append('[').append(upperCaseName(level)).append("] [").append(m_categoryUtf8).append("] ");
        LogTimestamp::append(text, std::chrono::system_clock::now());
        text.append(' ').append(utf8Line).append('\n');
        std::lock_guard lock(echo().mutex);
        std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    }
}

TesselLogger::Sink TesselLogger::sink()
{
    SinkBox &box = sinkBox();
    std::lock_guard lock(box.mutex);
    return box.sink;
}

void TesselLogger::setSink(Sink sink)
{
    SinkBox &box = sinkBox();
    std::lock_guard lock(box.mutex);
    box.sink = std::move(sink);
    box.isSet.store(static_cast<bool>(box.sink), std::memory_order_release);
}

bool TesselLogger::echoesToConsole()
{
    return echo().on.load(std::memory_order_relaxed);
}

void TesselLogger::setEchoesToConsole(bool echoes)
{
    echo().on.store(echoes, std::memory_order_relaxed);
}

QList<DiagnosticLogEntry> TesselLogger::recentEntries(qsizetype limit)
{
    QList<DiagnosticLogEntry> result;
    if (limit <= 0)
        return result;
    RecentLines &recent = recentLines();
    std::lock_guard lock(recent.mutex);
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(limit), recent.entries.size());
    result.reserve(static_cast<qsizetype>(count));
    for (auto it = recent.entries.end() - static_cast<std::ptrdiff_t>(count); it != recent.entries.end(); ++it)
        result.append(*it);
    return result;
}

QString TesselLogger::recentText(qsizetype limit)
{
    return DiagnosticLog{recentEntries(limit)}.text(limit);
}

QString durationLogText(std::chrono::nanoseconds duration)
{
    return QString::number(std::chrono::duration_cast<std::chrono::seconds>(duration).count()) + u's';
}

double durationSeconds(std::chrono::nanoseconds duration)
{
    return std::chrono::duration<double>(duration).count();
}

} // namespace tessel
