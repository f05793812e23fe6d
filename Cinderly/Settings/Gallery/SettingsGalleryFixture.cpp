#include "Cinderly/Settings/Gallery/SettingsGalleryFixture.h"

#include "Cinderly/App/AppSettings.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/IdleFleetFixture.h"
#include "Cinderly/LiveDevice/Gallery/LiveDeviceFixture.h"

#include "Platform/UserDefaults.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

// In the words the live service gives its accounts.
class LinkedAccountsFixture final : public IdleFleetFixture
{
public:
    explicit LinkedAccountsFixture(Date now)
        : IdleFleetFixture(now, nullptr)
    {
        VendorAccount working;
        working.id = u"vendor-working"_s;
        working.emailHint = u"a•••@example.com"_s;
        working.health = VendorAccount::Health::working;
        working.statusWord = u"Working"_s;
        working.statusSymbol = u"checkmark.circle.fill"_s;
        working.passwordStatusWord = u"Working"_s;
        working.lastSyncAt = now - 2h;
        working.grillCount = 2;
        VendorAccount stale;
        stale.id = u"vendor-stale"_s;
        stale.emailHint = u"g•••@example.com"_s;
        stale.health = VendorAccount::Health::needsNewPassword;
        stale.statusWord = u"Needs your new password"_s;
        stale.statusSymbol = u"key"_s;
        stale.statusDetail = u"Pit Boss didn't accept the saved password. Your smokers keep recording. "
                             u"Enter your new Pit Boss password to keep your grill list current."_s;
        stale.passwordStatusWord = u"Needs your new password"_s;
        stale.grillCount = 1;
        store()->setVendorAccounts({working, stale});
    }
};

} // namespace

SettingsGalleryFixture::SettingsGalleryFixture(QObject *parent)
    : QObject(parent)
    , m_devices(std::make_unique<LiveDeviceFixture>())
    , m_linked(std::make_unique<LinkedAccountsFixture>(currentDate()))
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

QString SettingsGalleryFixture::smokerName() const
{
    const QList<Smoker> &smokers = m_devices->store()->smokers();
    return smokers.isEmpty() ? QString() : smokers.first().name;
}

FleetStore *SettingsGalleryFixture::linkedStore() const
{
    return m_linked->store();
}

} // namespace cinderly

#include "moc_SettingsGalleryFixture.cpp"
