#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariantlist.h>
#include <QtQml/qqmlregistration.h>

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"
#include "TesselUI/Following.h"

#include <chrono>

namespace platform {
class Clock;
}

namespace cinderly {

class FleetStore;

// The notices over the smoke screens, from the store: offline (once smokes have loaded in this run),
// reconnecting (only once it has lasted
// 5 seconds without a break), new grills on the Pit Boss account, a Pit Boss sign-in that needs
// attention, Pit Boss paused and the last load's problem. `banners` lists those that apply, in
// that order, each { kind, title, message, symbol, tone (a StatusTone), actionTitle }.
class LibraryBanners : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QVariantList banners READ banners NOTIFY bannersChanged)

public:
    static constexpr std::chrono::seconds reconnectingDelay{5};

    explicit LibraryBanners(QObject *parent = nullptr);
    ~LibraryBanners() override;

    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    const QVariantList &banners() const { return m_banners; }
    // The clock of the reconnecting delay; the continuous clock by default.
    void setClock(platform::Clock &clock) { m_clock = &clock; }

Q_SIGNALS:
    void storeChanged();
    void bannersChanged();

private:
    void update();
    void connectionChanged();
    platform::Task<void> showReconnectingLater();

    QPointer<FleetStore> m_store;
    tessel::Following m_following;
    platform::Clock *m_clock;
    bool m_reconnecting = false;
    bool m_reconnectingShown = false;
    platform::TaskHandle<void> m_reconnectingDelay;
    QVariantList m_banners;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
