#pragma once

// One widget window's life: it reads the snapshot, makes its timeline, shows the entry for now and
// sleeps until the next entry's moment or the reload moment, whichever comes first, on one
// single-shot timer. While the program watches the shared folder a new snapshot comes by the watch,
// and the reload waits for the next entry's moment, or for its own once no entry is left. Its
// buttons' intents run here: a setpoint step and a quick note go to the running application over
// the session bus without waiting for it, and a quick note nobody there takes is queued in the
// shared container; their answers show on the widget.

#include "CinderlyWidgets/Program/WidgetSettings.h"
#include "CinderlyWidgets/SmokerTimeline.h"
#include "CinderlyWidgets/Views/SmokerWidgetModel.h"

#include <QtCore/qobject.h>
#include <QtCore/qtimer.h>
#include <QtDBus/qdbusconnection.h>

#include <functional>
#include <optional>

namespace cinderly::widgets {

class WidgetController final : public QObject
{
    Q_OBJECT

public:
    struct Environment
    {
        // The wall clock; the system's when empty.
        std::function<Date()> now;
        // The bus the application is asked on; the session bus when none.
        std::optional<QDBusConnection> bus;
        // Whether a new snapshot reaches the window without its timeline's reload; never when empty.
        std::function<bool()> snapshotWatched;
    };

    WidgetController(WidgetConfiguration configuration, Environment environment, QObject *parent = nullptr);
    ~WidgetController() override;

    const WidgetConfiguration &configuration() const { return m_configuration; }
    SmokerWidgetModel &model() { return m_model; }

    // Reads the snapshot and starts a new timeline.
    void reload();
    // The timer's moment: the next entry, or a reload once its moment has come.
    void wake();
    // When the timer fires next.
    std::optional<Date> nextWake() const { return m_nextWake; }
    const SmokerTimeline &timeline() const { return m_timeline; }

    void setSmoker(const std::optional<QString> &smokerID);
    void setFamily(WidgetFamily family);
    void setPosition(std::int64_t x, std::int64_t y);

Q_SIGNALS:
    // Something was queued for the application: every widget reads the container again.
    void reloadAllRequested();
    void configurationChanged();
    // An entry was handed to the model: its window is about to draw it.
    void entryShown();

private:
    Date now() const;
    // A new timeline over the snapshot it has, from now.
    void renew();
    bool snapshotWatched() const;
    void show(qsizetype index);
    void schedule();
    void stepSetpoint(const QString &smokerID, int steps);
    void addQuickNote(const QString &smokerID, MarkPreset preset);
    void openLink(const QString &link);

    WidgetConfiguration m_configuration;
    Environment m_environment;
    SmokerWidgetModel m_model;
    // The snapshot as last read.
    SharedSnapshot m_snapshot;
    SmokerTimeline m_timeline;
    qsizetype m_shown = 0;
    std::optional<Date> m_nextWake;
    QTimer m_timer;
};

} // namespace cinderly::widgets
