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
    m_following.reset();
    m_store = store;
    forget();
    if (store) {
        m_following = std::make_unique<QObject>();
        follow(*store, m_following.get());
        QObject::connect(store, &QObject::destroyed, m_following.get(), [this] {
            // Called from the connection this object carries: it goes once the call is over.
            m_following.release()->deleteLater();
            forget();
            resetKeys({});
            Q_EMIT storeChanged();
        });
    }
    reload();
    Q_EMIT storeChanged();
}

void StoreListModel::reload()
{
    resetKeys(m_store ? currentKeys() : QStringList());
}

} // namespace cinderly

#include "moc_StoreListModel.cpp"
