#pragma once

#include <QtCore/qobject.h>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace cinderly {

class AppSettings;
class FleetStore;
class LiveDeviceFixture;

// The settings panes' fixtures for the gallery: the live device views' fixture store (smokers on a
// recording smoke) and settings over in-memory defaults.
class SettingsGalleryFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store CONSTANT)
    Q_PROPERTY(cinderly::AppSettings *settings READ settings CONSTANT)
    Q_PROPERTY(QString smokerID READ smokerID CONSTANT)

public:
    explicit SettingsGalleryFixture(QObject *parent = nullptr);
    ~SettingsGalleryFixture() override;

    FleetStore *store() const;
    AppSettings *settings() const { return m_settings; }
    // The first smoker of the store.
    QString smokerID() const;

private:
    std::unique_ptr<LiveDeviceFixture> m_devices;
    AppSettings *m_settings;
};

} // namespace cinderly
