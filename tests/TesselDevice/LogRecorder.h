#pragma once

#include "TesselCore/LogLevel.h"
#include "TesselCore/TesselLogger.h"

#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

#include <mutex>
#include <utility>

namespace devicetest {

// Records the log lines of one category while it lives, as "<level> <message>" with the source
// position cut off.
class LogRecorder
{
public:
    explicit LogRecorder(QString category) : m_category(std::move(category))
    {
        tessel::TesselLogger::setSink([this](tessel::LogLevel level, const QString &category, const QString &line) {
            if (category != m_category)
                return;
            const qsizetype arrow = line.indexOf(QStringLiteral(" \u2192 "));
            std::lock_guard lock(m_mutex);
            m_lines.append(tessel::rawValue(level) + u' ' + (arrow < 0 ? line : line.mid(arrow + 3)));
        });
    }
    ~LogRecorder() { tessel::TesselLogger::setSink({}); }

    LogRecorder(const LogRecorder &) = delete;
    LogRecorder &operator=(const LogRecorder &) = delete;

    QStringList lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    QString m_category;
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

} // namespace devicetest
