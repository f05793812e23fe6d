#pragma once

#include "Cinderly/Fleet/StoreListModel.h"

#include <QtCore/qset.h>

namespace cinderly {

struct Smoke;

// The smokes on the smoker as the dashboard shows them: a smoke with a time-sensitive alarm on one
// of its recording smokers first, then the one that started earlier. Each smoke's sort key is read
// once per change of the smokes or the alerts, never inside the comparison; a live reading changes
// neither, so it leaves the order alone.
//
// Roles: those of `SmokeListModel`, the smoke value's properties and `smoke`.
class ActiveSmokeOrder : public StoreListModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    struct Key
    {
        bool alarm = false;
        qint64 start = 0;
    };

    explicit ActiveSmokeOrder(QObject *parent = nullptr);

    static Key key(const Smoke &smoke, const FleetStore &store);
    // Whether the smoke of `a` goes before that of `b`.
    static bool before(const Key &a, const Key &b);
    // The ids of the store's active smokes in that order; equal keys by id.
    static QStringList ordered(const FleetStore &store);

protected:
    void follow(FleetStore &store, QObject *context) override;
    QStringList currentKeys() const override;
    void forget() override { m_changedSmokes.clear(); }
    QVariantList rowValues(const QString &key) const override;

private:
    void update();

    QSet<QString> m_changedSmokes;
};

} // namespace cinderly
