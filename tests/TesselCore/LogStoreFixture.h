/*
 * Provides the base class for the log store tests: a store in a temporary folder, with defaults
 * and a clock that the test holds too. The store reads the time through a callback, under the same
 * mutex as setNow, so its other threads may ask while a test moves the clock. A second makeStore
 * in one test shares folder, defaults and clock with the first, which is how a reopened store is
 * imitated.
 */
#pragma once

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/UserDefaults.h"
#include "TesselCore/DiagnosticLogStore.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qfile.h>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <sys/stat.h>

// A log store in a private folder with in-memory defaults and a clock the test sets.
class LogStoreTest : public testsupport::TemporaryFolderTest
{
protected:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint at(std::chrono::year_month_day day, std::chrono::system_clock::duration time = {})
    {
        return std::chrono::sys_days(day) + time;
    }

    void setNow(TimePoint time)
    {
        std::lock_guard lock(clockState->mutex);
        clockState->now = time;
    }

    // Runs one of the store's operations as a task of its own and spins the event loop until it
    // ends; gives its value or throws its error.
    template<class T>
    static T awaited(platform::Task<T> operation)
    {
        const auto handle = platform::launchDetached(std::move(operation));
        // Spinning the event loop matters: a task that resumes on this thread could not go on
        // during a blocking wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return handle.isFinished(); }, 5000));
        return handle.result();
    }

    QString logFolder() const { return folder.filePath(QStringLiteral("Logs")); }

    std::unique_ptr<tessel::DiagnosticLogStore> makeStore(double interval = 3600)
    {
        // The callback holds the clock state itself rather than the fixture, so the state lives as
        // long as the callback does.
        auto state = clockState;
        return std::make_unique<tessel::DiagnosticLogStore>(
            logFolder(), defaults,
            [state] {
                std::lock_guard lock(state->mutex);
                return state->now;
            },
            interval);
    }

    QByteArray readLog(const QString &name) const
    {
        QFile file(logFolder() + u'/' + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    static unsigned modeOf(const QString &path)
    {
        struct stat info {};
        // lstat reports on the entry itself and does not follow a link; the mask then removes the
        // file type bits.
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
        return info.st_mode & 07777;
    }

    struct ClockState
    {
        std::mutex mutex;
        TimePoint now = std::chrono::sys_days(std::chrono::year(2026) / 12 / 15) + std::chrono::hours(10);
    };
    std::shared_ptr<ClockState> clockState = std::make_shared<ClockState>();
    std::shared_ptr<platform::UserDefaults> defaults = std::make_shared<platform::UserDefaults>();
};
