#pragma once

// The tray icon's side of the application: its picture and tooltip follow the menu bar title (no
// tooltip while the popup is open), and activating it opens the popup, made anew each time beside the icon, or by the pointer when the
// desktop tells no icon geometry (a StatusNotifierItem host, Wayland), within the screen's free area.

#include "Cinderly/Scenes/MenuBarLabel.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtQuick/qquickwindow.h>

#include <functional>

class QIcon;
class QQmlEngine;
class QSystemTrayIcon;

namespace cinderly {

class AppModel;
class CinderlyApplication;

class MenuBarExtra final : public QObject
{
    Q_OBJECT

public:
    struct Tray
    {
        // Shows a new picture and tooltip.
        std::function<void(const QIcon &, const QString &)> show;
        // Where the icon is on the screen; empty when the desktop does not say.
        std::function<QRect()> geometry;
    };

    MenuBarExtra(AppModel &app, QQmlEngine &engine, Tray tray, QObject *parent = nullptr);
    ~MenuBarExtra() override;

    // Gives the application's tray icon its title and its popup.
    static void install(QSystemTrayIcon &icon, CinderlyApplication &application);

    const MenuBarLabel &label() const { return m_label; }
    // How often the tray was given a new picture and tooltip.
    int trayUpdates() const { return m_trayUpdates; }
    QQuickWindow *popup() const { return m_popup.data(); }
    // Closes an open popup, else opens a new one.
    QQuickWindow *togglePopup();

private:
    void showTitle();
    void place(QQuickWindow &window) const;

    QQmlEngine &m_engine;
    Tray m_tray;
    MenuBarLabel m_label;
    QPointer<QQuickWindow> m_popup;
    // The icon, or the pointer, the open popup was placed by.
    QRect m_anchor;
    int m_trayUpdates = 0;
};

} // namespace cinderly
