#include "Platform/SystemLog.h"

#include <atomic>
#include <syslog.h>

namespace platform {

SystemLog::SystemLog(const QString &subsystem, const QString &category)
    : m_prefix('[' + subsystem.toUtf8() + ' ' + category.toUtf8() + "] ")
{
}

int SystemLog::priority(Type type)
{
    switch (type) {
    case Type::debug:
        return LOG_DEBUG;
    case Type::info:
        return LOG_INFO;
    case Type::default_:
        return LOG_NOTICE;
    case Type::error:
        return LOG_ERR;
    }
    return LOG_NOTICE;
}

namespace {

std::atomic<int> &cachedMask()
{
    // A mask of 0 leaves the current mask unchanged and returns it.
    static std::atomic<int> mask{::setlogmask(0)};
    return mask;
}

} // namespace

bool SystemLog::isEnabled(Type type) const
{
    return (cachedMask().load(std::memory_order_relaxed) & LOG_MASK(priority(type))) != 0;
}

int SystemLog::setMask(int mask)
{
    const int previous = ::setlogmask(mask);
    cachedMask().store(mask == 0 ? previous : mask, std::memory_order_relaxed);
    return previous;
}

QByteArray SystemLog::formatted(QByteArrayView utf8Message) const
{
    QByteArray text = m_prefix;
    text.append(utf8Message);
    return text;
}

void SystemLog::write(Type type, QByteArrayView utf8Message) const
{
    // The message travels as an argument, never as the format, so a "%" in it is printed as is.
    ::syslog(LOG_USER | priority(type), "%.*s%.*s", static_cast<int>(m_prefix.size()), m_prefix.constData(),
             static_cast<int>(utf8Message.size()), utf8Message.data());
}

} // namespace platform
