#pragma once

// The widget program: one window per configured widget (or the one --smoker asks for), all
// reading the shared container again when the snapshot changes, their settings window, and where
// the desktop lets windows keep their place, their remembered positions.

#include "CinderlyWidgets/Program/SnapshotWatcher.h"
#include "CinderlyWidgets/Program/WidgetController.h"
#include "CinderlyWidgets/Program/WidgetSettings.h"
#include "CinderlyWidgets/Views/WidgetSettingsModel.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>

#include <memory>
#include <optional>
#include <vector>

class QQmlEngine;
class QQuickWindow;

namespace cinderly {
class AppearanceMonitor;
}

namespace cinderly::widgets {

class WidgetProgram final : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        // One window for this smoker instead of the configured ones; nothing of it is kept.
        std::optional<QString> smoker;
        std::optional<WidgetFamily> size;
        WidgetSettings settings;
        WidgetController::Environment environment;
        // Follows the desktop's light or dark choice, as the portal on the environment's bus says it;
        // a test sets the Theme itself.
        bool followDesktop = true;
    };

    explicit WidgetProgram(Options options, QObject *parent = nullptr);
    ~WidgetProgram() override;

    // Opens the windows and starts watching; false when no window could be made.
    bool start();

    QQmlEngine &engine() { return *m_engine; }
    qsizetype widgetCount() const { return qsizetype(m_widgets.size()); }
    WidgetController &controller(qsizetype index) { return *m_widgets[std::size_t(index)].controller; }
    QQuickWindow *window(qsizetype index) { return m_widgets[std::size_t(index)].window; }
    SnapshotWatcher &watcher() { return m_watcher; }
    // The settings window, while it is open.
    QQuickWindow *settingsWindow() { return m_settingsWindow; }

    void openSettings(WidgetController &controller);
    void addWidget();
    void removeWidget(WidgetController &controller);

Q_SIGNALS:
    // Every window read the snapshot again after it changed.
    void reloadedAfterChange();

private:
    struct Widget
    {
        std::unique_ptr<WidgetController> controller;
        QPointer<QQuickWindow> window;
    };

    bool openWindow(const WidgetConfiguration &configuration);
    void reloadAll();
    void saveSoon();
    void save();
    bool keepsPositions() const;

    Options m_options;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<AppearanceMonitor> m_appearance;
    SnapshotWatcher m_watcher;
    std::vector<Widget> m_widgets;
    WidgetSettingsModel m_settingsModel;
    QPointer<WidgetController> m_configuring;
    QPointer<QQuickWindow> m_settingsWindow;
    QTimer m_saveTimer;
};

} // namespace cinderly::widgets
