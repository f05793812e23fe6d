#pragma once

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/MarkPreset.h"
#include "Cinderly/Domain/SharedSnapshot.h"

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstring.h>

#include <functional>

namespace platform {
class Clock;
}

namespace cinderly {

class FleetStore;
struct ChartFrame;
struct Cook;
struct Smoker;

// Keeps "snapshot.json" current for the widget program and the intents, which cannot reach the
// fleet store. A burst of store changes is gathered for 2 seconds and written once; the widgets are
// asked to reload at once when a smoker's identity, state, alarm or cook changed, otherwise at most
// once a minute. Main thread only.
class SnapshotPublisher final : public QObject
{
public:
    // What the snapshot takes from the user's settings.
    struct Settings
    {
        TemperatureUnit unit = TemperatureUnit::fahrenheit;
        QList<MarkPreset> quickMarks;
    };

    struct Environment
    {
        // The 2-second wait; the continuous clock when null.
        platform::Clock *clock = nullptr;
        // The wall clock of the snapshot and of the reload spacing; the system's when empty.
        std::function<Date()> now;
        // Replaces the file; SharedSnapshot::write when empty. A failure leaves the old file.
        std::function<bool(const SharedSnapshot &)> write;
        // Asks the widgets to reload; nothing when empty (the widget program also watches the file).
        std::function<void()> reloadWidgets;
    };

    explicit SnapshotPublisher(QObject *parent = nullptr);
    explicit SnapshotPublisher(Environment environment, QObject *parent = nullptr);
    ~SnapshotPublisher() override;

    // Returns at once. The first request of a burst starts the wait; the wait publishes the store,
    // settings and sign-in given by the latest request, so a store replaced meanwhile (sign-in,
    // sign-out) is the one written, and a store gone by then writes nothing but lets the next
    // request start a new wait.
    void schedule(FleetStore *store, Settings settings, bool signedIn);
    // Builds, keeps, writes and signals now.
    void publish(const FleetStore &store, const Settings &settings, bool signedIn);

    SharedSnapshot makeSnapshot(const FleetStore &store, const Settings &settings, bool signedIn) const;
    SmokerSnapshot smokerSnapshot(const Smoker &smoker, const FleetStore &store, const Settings &settings, Date now) const;
    // The cook's last two hours of readings, at most 60 points a line.
    static QList<SparkPoint> sparkline(const Cook &cook);
    static QList<SparkPoint> sparkline(const Cook &cook, const QList<std::int64_t> &probeList);
    // What the widgets must reload for at once: each smoker's id, state, alarm title and cook id.
    static QString signature(const SharedSnapshot &snapshot);

    bool isPending() const { return m_pending.isValid() && !m_pending.isFinished(); }
    const SharedSnapshot &current() const { return m_current; }
    const QString &lastSignature() const { return m_lastSignature; }
    Date lastWidgetReload() const { return m_lastWidgetReload; }

private:
    // The first value of each probe slot of a recording, read up to `scanned`: a probe that never
    // reports would otherwise cost a walk of the whole cook at every publish.
    struct ProbeStarts
    {
        Date firstReading;
        qsizetype scanned = 0;
        QList<std::optional<double>> values;
    };

    platform::Task<void> waitThenPublish();
    const ProbeStarts &probeStarts(const Cook &cook) const;
    static QList<SparkPoint> sparkPoints(const Cook &cook, const ChartFrame &frame);
    Date now() const { return m_now(); }

    platform::Clock *m_clock;
    std::function<Date()> m_now;
    std::function<bool(const SharedSnapshot &)> m_write;
    std::function<void()> m_reloadWidgets;

    // What the latest request asked to publish.
    QPointer<FleetStore> m_store;
    Settings m_settings;
    bool m_signedIn = false;

    platform::TaskHandle<void> m_pending;
    QString m_lastSignature;
    Date m_lastWidgetReload = distantPast;
    SharedSnapshot m_current;
    // By cook id; only the cooks of the last snapshot are kept.
    mutable QHash<QString, ProbeStarts> m_probeStarts;

    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
