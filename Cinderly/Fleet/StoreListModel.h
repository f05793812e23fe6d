#pragma once

#include "Cinderly/Fleet/KeyedList.h"

#include "TesselUI/Following.h"

#include <QtCore/qpointer.h>

#include <memory>

namespace cinderly {

class FleetStore;

// A list that follows one fleet store, set from QML as `store: AppModel.store`. Another store (the
// application model makes a new one at every sign-in change) is one reset; a store that goes away
// leaves the list empty.
class StoreListModel : public KeyedListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY storeChanged)

public:
    ~StoreListModel() override;

    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);

Q_SIGNALS:
    void storeChanged();

protected:
    StoreListModel(QList<QByteArray> roles, QObject *parent);

    // Connects what the list follows in the store; `context` is the receiver to connect with, so
    // that the connections end with the store.
    virtual void follow(FleetStore &store, QObject *context) = 0;
    // Every key, in the list's order, from the store as it is now; a list without a store is empty.
    virtual QStringList currentKeys() const = 0;
    // Drops what the list remembers of the store before it follows another.
    virtual void forget() {}
    // Reads everything again in one reset, when a setting of the list changed.
    void reload();

private:
    QPointer<FleetStore> m_store;
    tessel::Following m_following;
};

} // namespace cinderly
