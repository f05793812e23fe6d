/*
 * Composes each log line once in UTF-8 and distributes it. The level methods lead to log(), which
 * writes to the system log if that type is enabled and then calls record(); this feeds the recent
 * list, the diagnostic store, an optional sink and the console echo. The recent list, sink and
 * echo switch are shared by all loggers of the process, so loggers on different threads meet
 * there. Work such as converting text or calling the sink is done outside the locks.
 */
#include "TesselCore/TesselLogger.h"

#include "Platform/BuildInfo.h"
#include "Platform/WholeFileWrite.h"
#include "TesselCore/LogSafeText.h"
#include "TesselCore/DiagnosticLogStore.h"
#include "TesselCore/LogTimestamp.h"
#include "TesselCore/SafeLogDescription.h"
#include "TesselCore/ShortLock.h"

#include <QtCore/qstringconverter.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

// A line of the recent list, kept in UTF-8 as composed; the text form is made when it is read.
struct RecentLine
{
    std::chrono::system_clock::time_point at;
    LogLevel level = LogLevel::info;
    QString category;
    QByteArray line;
};

// Process-wide state; each part has its own lock and no two are held together.
struct RecentLines
{
    ShortLock mutex;
    // A ring of the newest lines: `next` is the slot the next line takes, the oldest once full.
    std::array<RecentLine, TesselLogger::recentEntryLimit> slots;
    // `count` grows to the ring's size and stays there, while `next` keeps circling.
    std::size_t next = 0;
    std::size_t count = 0;
};

struct SinkBox
{
    std::mutex mutex;
    TesselLogger::Sink sink;
    // Mirrors whether `sink` holds a function. It is written under the mutex but read without it.
    std::atomic<bool> isSet{false};
};

struct Echo
{
    std::mutex mutex; // keeps echoed lines whole
    std::atomic<bool> on{false};
};

RecentLines &recentLines()
{
    // Built on first use, so a logger that runs during static initialization finds the list ready.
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
    // Warnings share the system log's error type, so the two levels cannot be told apart there by
    // type.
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

// Moves the caller's pointer past the copied bytes. It checks no bounds, so the caller must have
// reserved the room.
void appendBytes(char *&out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    out += text.size();
}

// "[File.cpp:42] function → message" in UTF-8, encoded straight into the line's one allocation.
QByteArray composeLine(const LogSource &source, const QString &message)
{
    const std::string_view file = lastPathComponent(source.file);
    QStringEncoder encoder(QStringEncoder::Utf8);
    // The 32 spare bytes cover the fixed parts: "[" and ":" take 2, the line number up to 16, "] "
    // 2 and the arrow with its spaces 5, which makes 25. Enlarge it when the layout grows, since
    // nothing below checks for the end.
    const qsizetype room = qsizetype(file.size() + source.function.size()) + 32 + encoder.requiredSpace(message.size());
    QByteArray line(room, Qt::Uninitialized);
    char *out = line.data();
    *out++ = '[';
    appendBytes(out, file);
    *out++ = ':';
    // An int needs at most 11 characters with its sign, so 16 always suffice and the error result
    // needs no check.
    out = std::to_chars(out, out + 16, source.line).ptr;
    appendBytes(out, "] ");
    appendBytes(out, source.function);
    appendBytes(out, " \xe2\x86\x92 ");
    out = encoder.appendToBuffer(out, message);
    // The buffer was sized for the worst case and not initialized, so the unused tail must be cut
    // off.
    line.truncate(out - line.constData());
    // Room is made for three bytes a character; lines kept in the recent list give back a large rest.
    if (line.capacity() - line.size() > 1024)
        line.squeeze();
    return line;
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

// The UTF-8 category and the system log are made from m_category, so the class must declare that
// one before them. A null store selects the shared one.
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

// Hands the outcome back, so a caller can log a failed save and branch on it in one step. Passing
// `where` on makes the line name the caller instead of this method.
bool TesselLogger::noteSave(const platform::FileWriteResult &saved, const QString &what, const std::source_location &where) const
{
    if (saved)
        return true;
    warning(what + QStringLiteral(" was not saved: ") + logSafeText(saved.errorString), where);
    return false;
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
    // A null pointer stands for no error, and the message is then logged alone.
    log(Level::error, error ? message + u' ' + safeLogDescription(error) : message, LogSource::from(where));
}

void TesselLogger::log(Level level, const QString &message, const LogSource &source) const
{
    // Composed even when the system log is off for this type, because record() needs the line too.
    const QByteArray line = composeLine(source, message);
    const auto type = systemType(level);
    if (m_systemLog.isEnabled(type))
        m_systemLog.write(type, line);
    record(level, line);
}

// Debug lines skip only the recent list, so they do not push out more useful ones; they still
// reach the store, the sink and the echo.
void TesselLogger::record(Level level, const QByteArray &line) const
{
    // The recent list shares the UTF-8 line; the store and the system log copy what they keep.
    if (level != Level::debug) {
        // The time is taken before the lock, so lines from two threads may stand in the list
        // slightly out of time order.
        RecentLine entry{std::chrono::system_clock::now(), level, m_category, line};
        RecentLines &recent = recentLines();
        {
            std::lock_guard lock(recent.mutex);
            // Swapping instead of assigning means no memory is freed while the lock is held.
            std::swap(recent.slots[recent.next], entry);
            recent.next = (recent.next + 1) % recent.slots.size();
            recent.count = std::min(recent.count + 1, recent.slots.size());
        }
        // `entry` now holds the line that dropped out, released outside the lock.
    }

    m_store->writeUtf8(level, m_categoryUtf8, line);

    // Nothing in the application sets a sink; the flag spares every line the sink's lock.
    SinkBox &box = sinkBox();
    // The acquire pairs with the release in setSink().
    if (box.isSet.load(std::memory_order_acquire)) {
        Sink sink;
        {
            std::lock_guard lock(box.mutex);
            // The sink is copied and called without the lock, so it may itself call sink() or
            // setSink(). A sink that was just replaced can therefore still receive a line.
            sink = box.sink;
        }
        // Checked again, since the sink may have been cleared after the flag was read.
        if (sink)
            sink(level, m_category, QString::fromUtf8(line));
    }

    // Relaxed order is enough, because the flag guards no other data.
    if (echo().on.load(std::memory_order_relaxed)) {
        QByteArray text;
        text.append('[').append(upperCaseName(level)).append("] [").append(m_categoryUtf8).append("] ");
        LogTimestamp::append(text, std::chrono::system_clock::now());
        text.append(' ').append(line).append('\n');
        // The text is complete before the lock is taken, so the lock covers just the one write.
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
    // An empty function clears the flag. Storing it under the lock keeps flag and sink in step
    // when two threads set a sink at once.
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

// Returns the newest lines, at most `limit`, in the order they entered the list, oldest first.
QList<DiagnosticLogEntry> TesselLogger::recentEntries(qsizetype limit)
{
    // Must come before the cast below, which would turn a negative limit into a huge one.
    if (limit <= 0)
        return {};
    std::vector<RecentLine> lines;
    {
        RecentLines &recent = recentLines();
        std::lock_guard lock(recent.mutex);
        const std::size_t count = std::min(static_cast<std::size_t>(limit), recent.count);
        lines.reserve(count);
        const std::size_t size = recent.slots.size();
        // Starts `count` slots before `next`. With 5 slots, next 2 and count 3 the start is (2 + 5
        // - 3) % 5 = 4, so slots 4, 0 and 1 are read. Adding the size first keeps the unsigned
        // difference from wrapping below zero.
        for (std::size_t i = (recent.next + size - count) % size; lines.size() < count; i = (i + 1) % size)
            lines.push_back(recent.slots[i]);
    }
    // The conversion to QString waits until the lock is released, so a long list does not hold up
    // threads that are logging.
    QList<DiagnosticLogEntry> result;
    result.reserve(static_cast<qsizetype>(lines.size()));
    for (const RecentLine &line : lines)
        result.append({line.at, line.level, line.category, QString::fromUtf8(line.line)});
    return result;
}

QString TesselLogger::recentText(qsizetype limit)
{
    return DiagnosticLog{recentEntries(limit)}.text(limit);
}

QString durationLogText(std::chrono::nanoseconds duration)
{
    // The cast drops the fraction: 2.9 seconds reads "2s" and 900 milliseconds "0s".
    return QString::number(std::chrono::duration_cast<std::chrono::seconds>(duration).count()) + u's';
}

double durationSeconds(std::chrono::nanoseconds duration)
{
    // Keeps the fraction, unlike the text form: 1500 milliseconds give 1.5.
    return std::chrono::duration<double>(duration).count();
}

} // namespace tessel
