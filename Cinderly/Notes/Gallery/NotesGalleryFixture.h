#pragma once

// A fleet store with one smoke in progress and notes on it, for the gallery: a wrapped note with
// three photos (one still on this device), a note written offline, and a plain one.

#include <QtCore/qobject.h>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace cinderly {

class FleetStore;
class IdleFleetService;

class NotesGalleryFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store CONSTANT)
    Q_PROPERTY(QString smokeID READ smokeID CONSTANT)

public:
    explicit NotesGalleryFixture(QObject *parent = nullptr);
    ~NotesGalleryFixture() override;

    FleetStore *store() const { return m_store.get(); }
    static QString smokeID();

private:
    std::unique_ptr<IdleFleetService> m_service;
    std::unique_ptr<FleetStore> m_store;
};

} // namespace cinderly
