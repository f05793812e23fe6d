#pragma once

// A fleet store of fixture records for the editors' gallery page: two smokers, a finished brisket
// smoke and a planned one to edit.

#include <QtCore/qobject.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace cinderly {

class FleetStore;
class IdleFleetService;

class EditorsFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store CONSTANT)
    Q_PROPERTY(QString plannedSmokeID READ plannedSmokeID CONSTANT)
    Q_PROPERTY(QString pastSmokeID READ pastSmokeID CONSTANT)
    // A draft with a food, for the new-smoke form.
    Q_PROPERTY(QVariantMap draft READ draft CONSTANT)
    // The plan card of a brisket served tomorrow at 17:00 in New York.
    Q_PROPERTY(QVariantMap planAnswer READ planAnswer CONSTANT)

public:
    explicit EditorsFixture(QObject *parent = nullptr);
    ~EditorsFixture() override;

    FleetStore *store() const { return m_store.get(); }
    static QString plannedSmokeID();
    static QString pastSmokeID();
    QVariantMap draft() const;
    QVariantMap planAnswer() const;

private:
    std::unique_ptr<IdleFleetService> m_service;
    std::unique_ptr<FleetStore> m_store;
};

} // namespace cinderly
