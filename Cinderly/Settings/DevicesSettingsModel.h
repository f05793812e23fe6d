#pragma once

#include "Cinderly/Domain/Smoker.h"
#include "Cinderly/Domain/VendorAccount.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariantlist.h>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace platform {
template<class T>
class Task;
}

namespace cinderly {

class AppModel;
class FleetStore;

// The Devices pane's rows over the fleet store: each smoker with the badge and status line of what
// it does for the smoke that uses it, each linked Pit Boss account with its badge, and the refresh
// from Pit Boss with its count of new grills.
class DevicesSettingsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY storeChanged)
    // The application model that opens the grill chooser; none in the gallery.
    Q_PROPERTY(cinderly::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    // Each { id, name, modelName, badgeLabel, badgeSymbol, badgeTone, statusLine, accessibleName };
    // no badge: an empty label.
    Q_PROPERTY(QVariantList smokers READ smokers NOTIFY rowsChanged)
    // Each { id, title, badgeLabel, badgeSymbol, badgeTone, grillCount }.
    Q_PROPERTY(QVariantList accounts READ accounts NOTIFY rowsChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    // Some linked account can be asked for new grills.
    Q_PROPERTY(bool canRefresh READ canRefresh NOTIFY rowsChanged)

public:
    struct RowStatus
    {
        QString badgeLabel;
        QString badgeSymbol;
        int badgeTone = 0;
        std::optional<QString> statusLine;
        bool operator==(const RowStatus &) const = default;
    };
    struct Badge
    {
        QString label;
        QString symbol;
        int tone = 0;
        bool operator==(const Badge &) const = default;
    };

    explicit DevicesSettingsModel(QObject *parent = nullptr);
    ~DevicesSettingsModel() override;

    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    AppModel *app() const { return m_app.data(); }
    void setApp(AppModel *app);

    QVariantList smokers() const;
    QVariantList accounts() const;
    bool refreshing() const { return m_refreshing; }
    bool canRefresh() const;

    // What one smoker does for the smoke that uses it, from the store.
    static RowStatus rowStatus(const FleetStore &store, const Smoker &smoker);
    static Badge accountBadge(const VendorAccount &account);
    // The toast of a refresh that found `newGrills` new grills.
    static QString refreshText(int newGrills);

    // Syncs every account that can be synced, one after the other, then reports the new grills
    // and opens the chooser on the first account that returned some.
    Q_INVOKABLE void refreshFromPitBoss();

Q_SIGNALS:
    void storeChanged();
    void appChanged();
    void rowsChanged();
    void refreshingChanged();

private:
    platform::Task<void> refresh(QPointer<FleetStore> store);
    void setRefreshing(bool refreshing);

    QPointer<FleetStore> m_store;
    QPointer<AppModel> m_app;
    QList<QMetaObject::Connection> m_connections;
    bool m_refreshing = false;
};

} // namespace cinderly
