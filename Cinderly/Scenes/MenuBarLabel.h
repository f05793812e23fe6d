#pragma once

// The tray icon's title, kept up to date: computed again whenever the store's cooks, smokes or
// alerts, the unit or the followed smoker change, and announced only when it differs from the last
// one, so the tray is redrawn only when what it shows changes.

#include "Cinderly/Scenes/MenuBarTitle.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtGui/qimage.h>

namespace cinderly {

class AppSettings;
class FleetStore;

class MenuBarLabel final : public QObject
{
    Q_OBJECT

public:
    explicit MenuBarLabel(AppSettings &settings, QObject *parent = nullptr);

    // The store whose cooks, smokes and alerts the title follows; the application model replaces it
    // at every sign-in change.
    void setStore(FleetStore *store);

    const MenuBarTitle &title() const { return m_title; }
    // The tray's tooltip: the shown text with its spoken form below it.
    static QString toolTip(const MenuBarTitle &title);
    // The tray's picture: a tray icon is too small for "225° · 250°", so it carries the lead number
    // (the probe's, else the grill's) over the flame, or the alert's symbol.
    static QImage icon(const MenuBarTitle &title, int size);

    // Computes the title now; titleChanged follows only when it differs.
    void update();

Q_SIGNALS:
    void titleChanged();

private:
    AppSettings &m_settings;
    QPointer<FleetStore> m_store;
    QList<QMetaObject::Connection> m_storeConnections;
    MenuBarTitle m_title{QString(), QStringLiteral("flame.fill"), QStringLiteral("Cinderly")};
};

} // namespace cinderly
