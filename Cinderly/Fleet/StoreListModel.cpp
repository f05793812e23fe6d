/*
 * Moves a list from one store to another in a fixed order: forget the old, connect to the new,
 * read all keys in one reset, then announce.
 */
#include "Cinderly/Fleet/StoreListModel.h"

#include "Cinderly/FleetStore/FleetStore.h"

namespace cinderly {

StoreListModel::StoreListModel(QList<QByteArray> roles, QObject *parent)
    : KeyedListModel(std::move(roles), parent)
{
}

StoreListModel::~StoreListModel() = default;

void StoreListModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    forget();
    QObject *context = m_following.follow(store, [this] {
        forget();
        resetKeys({});
        Q_EMIT storeChanged();
    });
    if (store)
        follow(*store, context);
    reload();
    Q_EMIT storeChanged();
}

void StoreListModel::reload()
{
    // Without a store currentKeys() is not called here, so it can use store() unchecked.
    resetKeys(m_store ? currentKeys() : QStringList());
}

} // namespace cinderly

#include "moc_StoreListModel.cpp"
