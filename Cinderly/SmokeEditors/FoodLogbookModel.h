#pragma once

// How the latest earlier smokes of one food type went, loaded from the service when the food type
// is set: loading, the smokes as the earlier-smokes card's rows, none, or that they could not load.

#include "Cinderly/Domain/PreviousSmoke.h"
#include "Cinderly/Library/PreviousSmokeRowsModel.h"

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cinderly {

class FleetStore;

class FoodLogbookModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY changed)
    Q_PROPERTY(QString foodType READ foodType WRITE setFoodType NOTIFY changed)
    // "F" or "C".
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The sentence shown in place of rows: none while loading or when there are rows.
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(cinderly::PreviousSmokeRowsModel *rows READ rows CONSTANT)

public:
    explicit FoodLogbookModel(QObject *parent = nullptr);
    ~FoodLogbookModel() override;

    FleetStore *store() const { return m_store; }
    void setStore(FleetStore *store);
    QString foodType() const { return m_foodType; }
    void setFoodType(const QString &foodType);
    QString unit() const { return m_unit; }
    void setUnit(const QString &unit);

    // The catalogue's label in lower case, else the id itself.
    static QString typeName(const QString &foodType);
    QString title() const;
    bool loading() const { return !m_items && !m_failed; }
    QString message() const;
    PreviousSmokeRowsModel *rows() const { return m_rows; }

Q_SIGNALS:
    void changed();

private:
    void reload();
    platform::Task<void> load(QString foodType);

    QPointer<FleetStore> m_store;
    QString m_foodType;
    QString m_unit = QStringLiteral("F");
    std::optional<QList<PreviousSmoke>> m_items;
    PreviousSmokeRowsModel *m_rows;
    bool m_failed = false;
    platform::TaskHandle<void> m_load;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
