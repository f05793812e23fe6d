#pragma once

// A fleet store of fixture smokes for the gallery and the benchmarks: one planned, one running with
// a recording smoker, notes, photos and marks, one finished and rated, one without phases and one
// of twelve phases. `smokeIDs` lists them in that order.

#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace cinderly {

class FleetStore;
class IdleFleetService;

class SmokeDetailFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store CONSTANT)
    Q_PROPERTY(QStringList smokeIDs READ smokeIDs CONSTANT)

public:
    explicit SmokeDetailFixture(QObject *parent = nullptr);
    ~SmokeDetailFixture() override;

    FleetStore *store() const { return m_store.get(); }
    static QStringList smokeIDs();

private:
    std::unique_ptr<IdleFleetService> m_service;
    std::unique_ptr<FleetStore> m_store;
};

} // namespace cinderly
