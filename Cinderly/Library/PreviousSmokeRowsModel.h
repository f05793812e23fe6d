#pragma once

#include "Cinderly/Domain/PreviousSmoke.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariantlist.h>
#include <QtQml/qqmlregistration.h>

#include "TesselUI/Following.h"

namespace cinderly {

class FleetStore;

// The rows of earlier smokes that the smoke page's card and the new-smoke sheet's logbook show:
// each smoke's facts, its strip on one scale common to all rows, and its metrics. The owner hands
// it the smokes; the recordings the store lacks are loaded one after another through the store's
// live service, each shared with any other load of the same cook, so that the strips can be drawn.
class PreviousSmokeRowsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The card or the logbook that lists earlier smokes makes its rows.")
    Q_PROPERTY(QString scaleText READ scaleText NOTIFY changed)
    Q_PROPERTY(double scaleHours READ scaleHours NOTIFY changed)
    // { cookID, smokeID, title, facts, rating, tiles [{ label, value }], notes, durationHours, points }.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    static constexpr std::int64_t stripSamples = 60;

    explicit PreviousSmokeRowsModel(QObject *parent = nullptr);
    ~PreviousSmokeRowsModel() override;

    void setStore(FleetStore *store);
    // "F" or "C".
    void setUnit(const QString &unit);
    // Starts the loads of the recordings the store lacks.
    void setItems(QList<PreviousSmoke> items);
    const QList<PreviousSmoke> &items() const { return m_items; }

    QString scaleText() const;
    double scaleHours() const;
    QVariantList rows() const;
    int count() const { return int(m_items.size()); }

Q_SIGNALS:
    void changed();

private:
    void loadMissingCooks();
    platform::Task<void> loadCooks(QStringList cookIDs);

    QPointer<FleetStore> m_store;
    tessel::Following m_following;
    QString m_unit = QStringLiteral("F");
    QList<PreviousSmoke> m_items;
    platform::TaskHandle<void> m_cookWalk;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
