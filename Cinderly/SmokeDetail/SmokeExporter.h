#pragma once

// The exports of one smoke: the store prepares the file in the private temporary folder, the user
// picks where it goes, and a checked whole-file copy puts it there, so an existing file is replaced
// whole or kept. A file that cannot be read or a copy that fails is said in a toast and never saved
// as an empty file; a cancel is silent; the temporary file goes once the choice is made.
//
//     SmokeExporter { store: ...; smokeID: ...; saveLocation: SaveLocation }

// moc reads no further than the declarations it needs.
#ifndef Q_MOC_RUN
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"
#endif

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

class FleetStore;
class SaveLocation;

class SmokeExporter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString smokeID READ smokeID WRITE setSmokeID NOTIFY smokeIDChanged)
    Q_PROPERTY(cinderly::SaveLocation *saveLocation READ saveLocation WRITE setSaveLocation NOTIFY saveLocationChanged)
    Q_PROPERTY(bool preparingZip READ preparingZip NOTIFY preparingZipChanged)
    Q_PROPERTY(bool preparingJSON READ preparingJSON NOTIFY preparingJSONChanged)
    // A finished export waits for the user to choose where it goes.
    Q_PROPERTY(bool offering READ offering NOTIFY offeringChanged)

public:
    explicit SmokeExporter(QObject *parent = nullptr);
    ~SmokeExporter() override;

    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    const QString &smokeID() const { return m_smokeID; }
    void setSmokeID(const QString &smokeID);
    SaveLocation *saveLocation() const { return m_saveLocation.data(); }
    void setSaveLocation(SaveLocation *saveLocation);
    bool preparingZip() const { return m_preparingZip; }
    bool preparingJSON() const { return m_preparingJSON; }
    bool offering() const { return !m_offered.isEmpty(); }

    // Each does nothing while an export of its kind is being prepared.
    Q_INVOKABLE void exportJSON();
    Q_INVOKABLE void exportZip();

Q_SIGNALS:
    void storeChanged();
    void smokeIDChanged();
    void saveLocationChanged();
    void preparingZipChanged();
    void preparingJSONChanged();
    void offeringChanged();
    // The file reached the place chosen.
    void saved(const QString &path);

private:
    platform::Task<void> run(bool zip);
    void offer(const QString &file);
    void answered(int request, const QString &path);
    void setPreparing(bool zip, bool preparing);
    void dropOffered();

    QPointer<FleetStore> m_store;
    QString m_smokeID;
    QPointer<SaveLocation> m_saveLocation;
    QMetaObject::Connection m_answers;
    bool m_preparingZip = false;
    bool m_preparingJSON = false;
    // The temporary file on offer and its request.
    QString m_offered;
    int m_request = 0;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
