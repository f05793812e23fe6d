#pragma once

#include <QtCore/qobject.h>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace cinderly {

class AppSettings;
class FleetStore;
class IdleFleetFixture;
class LiveDeviceFixture;

// The settings panes' fixtures for the gallery: the live device views' fixture store (smokers on a
// recording smoke), a store with two linked Pit Boss accounts, a store whose smoker's alert rules
// load, and settings over in-memory defaults.
class SettingsGalleryFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store CONSTANT)
    Q_PROPERTY(cinderly::AppSettings *settings READ settings CONSTANT)
    Q_PROPERTY(QString smokerID READ smokerID CONSTANT)
    Q_PROPERTY(QString smokerName READ smokerName CONSTANT)
    // One account working, one whose password Pit Boss no longer takes.
    Q_PROPERTY(cinderly::FleetStore *linkedStore READ linkedStore CONSTANT)
    // The smoker "smoker-backyard", whose alert rules load from a fixture service.
    Q_PROPERTY(cinderly::FleetStore *alertsStore READ alertsStore CONSTANT)

public:
    explicit SettingsGalleryFixture(QObject *parent = nullptr);
    ~SettingsGalleryFixture() override;

    FleetStore *store() const;
    AppSettings *settings() const { return m_settings; }
    // The first smoker of the store.
    QString smokerID() const;
    QString smokerName() const;
    FleetStore *linkedStore() const;
    FleetStore *alertsStore() const;

private:
    std::unique_ptr<LiveDeviceFixture> m_devices;
    std::unique_ptr<IdleFleetFixture> m_linked;
    std::unique_ptr<IdleFleetFixture> m_alerts;
    AppSettings *m_settings;
};

} // namespace cinderly
