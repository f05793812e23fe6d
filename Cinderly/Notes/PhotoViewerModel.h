#pragma once

#include "Cinderly/Domain/SmokeNote.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariantlist.h>
#include <QtQml/qqmlregistration.h>

#include "TesselUI/Following.h"

namespace cinderly {

class AppModel;
class FleetStore;

// The photos of one note, one at a time: `PhotoViewerModel { app: AppModel; store: AppModel.store;
// smokeID: ...; noteID: ...; current: ... }`. Photos still waiting to send and those whose deletion
// waits are left out; when none is left, closeRequested(). The photo on show is copied into the
// user's private temporary folder for opening outside, under a name made from its whole id, and
// every copy made is removed when the viewer goes.
class PhotoViewerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::AppModel *app READ app WRITE setApp NOTIFY inputsChanged)
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY inputsChanged)
    Q_PROPERTY(QString smokeID READ smokeID WRITE setSmokeID NOTIFY inputsChanged)
    Q_PROPERTY(QString noteID READ noteID WRITE setNoteID NOTIFY inputsChanged)
    Q_PROPERTY(QString current READ current WRITE setCurrent NOTIFY currentChanged)

    // The photos' ids, in order.
    Q_PROPERTY(QStringList photos READ photoIDs NOTIFY changed)
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString pageLabel READ pageLabel NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    Q_PROPERTY(bool isCover READ isCover NOTIFY changed)
    // The copy of the photo on show, once written; empty until then or when it could not be.
    Q_PROPERTY(QString shareFile READ shareFile NOTIFY shareFileChanged)

public:
    explicit PhotoViewerModel(QObject *parent = nullptr);
    ~PhotoViewerModel() override;

    AppModel *app() const { return m_app.data(); }
    void setApp(AppModel *app);
    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    const QString &smokeID() const { return m_smokeID; }
    void setSmokeID(const QString &smokeID);
    const QString &noteID() const { return m_noteID; }
    void setNoteID(const QString &noteID);
    const QString &current() const { return m_current; }
    void setCurrent(const QString &current);
    // Where copies are written; the user's private temporary folder unless a test gives another.
    void setShareFolder(const QString &folder) { m_shareFolder = folder; }

    QList<SmokePhoto> photos() const;
    QStringList photoIDs() const;
    int index() const;
    QString title() const;
    QString pageLabel() const;
    QString caption() const;
    bool canEdit() const;
    bool isCover() const;
    const QString &shareFile() const { return m_shareFile; }

    // The copy's name for a photo id: none for an id that could reach outside the folder.
    static std::optional<QString> shareFileName(const QString &photoID);

    // No wrapping at either end.
    Q_INVOKABLE void step(int delta);
    // Deletes the photo on show (with the store's undo) and shows the next, the one before, or
    // closes when it was the only one.
    Q_INVOKABLE void deleteCurrent();
    Q_INVOKABLE void useAsCover();

Q_SIGNALS:
    void inputsChanged();
    void currentChanged();
    void changed();
    void shareFileChanged();
    void closeRequested();

private:
    void keepCurrent();
    void setShareFile(const QString &file);
    platform::Task<void> prepareShare(QString photoID);

    QPointer<AppModel> m_app;
    QPointer<FleetStore> m_store;
    tessel::Following m_following;
    QString m_smokeID;
    QString m_noteID;
    QString m_current;
    QString m_shareFolder;
    QString m_shareFile;
    QStringList m_written;
    platform::TaskHandle<void> m_sharing;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
