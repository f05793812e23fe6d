#include "Cinderly/Settings/Gallery/SettingsGalleryFixture.h"

#include "Cinderly/App/AppSettings.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveDevice/Gallery/LiveDeviceFixture.h"

#include "Platform/UserDefaults.h"

namespace cinderly {

SettingsGalleryFixture::SettingsGalleryFixture(QObject *parent)
    : QObject(parent)
    , m_devices(std::make_unique<LiveDeviceFixture>())
    , m_settings(new AppSettings(std::make_shared<platform::UserDefaults>(), this))
{
    m_settings->setQuickMarkTexts({QStringLiteral("sauced"), QStringLiteral("wrapped")});
}

SettingsGalleryFixture::~SettingsGalleryFixture() = default;

FleetStore *SettingsGalleryFixture::store() const
{
    return m_devices->store();
}

QString SettingsGalleryFixture::smokerID() const
{
    const QList<Smoker> &smokers = m_devices->store()->smokers();
    return smokers.isEmpty() ? QString() : smokers.first().id;
}

} // namespace cinderly

#include "moc_SettingsGalleryFixture.cpp"
