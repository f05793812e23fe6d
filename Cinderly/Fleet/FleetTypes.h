#pragma once

// The store and its own records as QML knows them. The application model makes the one store;
// QML never makes a store or a record.

#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/StoreValues.h"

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
