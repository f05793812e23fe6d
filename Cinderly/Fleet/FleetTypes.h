#pragma once

// The store and its own records as QML knows them. The application model makes the one store;
// QML never makes a store or a record.

#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/StoreValues.h"
#include "Cinderly/SmokeService/PitBossLinking.h"

#include <QtCore/qobjectdefs.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

struct FleetStoreType
{
    Q_GADGET
    QML_FOREIGN(cinderly::FleetStore)
    QML_NAMED_ELEMENT(FleetStore)
    QML_UNCREATABLE("The application model makes the one fleet store.")
};

// What the user types into the Pit Boss linking flow and where it stands; a PitBossLinkingModel
// makes the one its screens use.
struct PitBossLinkingType
{
    Q_GADGET
    QML_FOREIGN(cinderly::PitBossLinking)
    QML_NAMED_ELEMENT(PitBossLinking)
    QML_UNCREATABLE("A PitBossLinkingModel makes the linking flow.")
};

struct ToastValueType
{
    Q_GADGET
    QML_FOREIGN(cinderly::ToastValue)
    QML_VALUE_TYPE(toast)
};

struct AlertValueType
{
    Q_GADGET
    QML_FOREIGN(cinderly::AlertValue)
    QML_VALUE_TYPE(alert)
};

struct ConnectionValueType
{
    Q_GADGET
    QML_FOREIGN(cinderly::ConnectionValue)
    QML_VALUE_TYPE(connection)
};

struct AccountStateValueType
{
    Q_GADGET
    QML_FOREIGN(cinderly::AccountStateValue)
    QML_VALUE_TYPE(accountState)
};

struct SyncedSettingValueType
{
    Q_GADGET
    QML_FOREIGN(cinderly::SyncedSettingValue)
    QML_VALUE_TYPE(syncedSetting)
};

} // namespace cinderly
