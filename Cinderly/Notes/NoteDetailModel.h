#pragma once

#include "Cinderly/Domain/SmokeNote.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariantlist.h>
#include <QtQml/qqmlregistration.h>

#include "TesselUI/Following.h"

#include <optional>

namespace cinderly {

class FleetStore;
struct Smoke;

// One note of a smoke as its detail shows it: `NoteDetailModel { store: AppModel.store; smokeID: ...;
// noteID: ... }`. A note whose deletion waits, or that left the smoke, is gone (`exists` false); a
// photo whose deletion waits is left out.
class NoteDetailModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString smokeID READ smokeID WRITE setSmokeID NOTIFY changed)
    Q_PROPERTY(QString noteID READ noteID WRITE setNoteID NOTIFY changed)

    Q_PROPERTY(bool exists READ exists NOTIFY changed)
    // The day, and where the note falls in the smoke.
    Q_PROPERTY(QString dayLine READ dayLine NOTIFY changed)
    Q_PROPERTY(QString clockText READ clockText NOTIFY changed)
    Q_PROPERTY(QString presetLabel READ presetLabel NOTIFY changed)
    Q_PROPERTY(QString presetSymbol READ presetSymbol NOTIFY changed)
    Q_PROPERTY(QString preset READ preset NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    // The first six photos: { id, pending, pendingThumbnail, rendition, label }.
    Q_PROPERTY(QVariantList photos READ photos NOTIFY changed)
    Q_PROPERTY(double photoAspect READ photoAspect NOTIFY changed)
    Q_PROPERTY(QString waitingText READ waitingText NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY changed)

public:
    static constexpr qsizetype shownPhotos = 6;
    static constexpr double mosaicGap = 3;

    explicit NoteDetailModel(QObject *parent = nullptr);
    ~NoteDetailModel() override;

    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    const QString &smokeID() const { return m_smokeID; }
    void setSmokeID(const QString &smokeID);
    const QString &noteID() const { return m_noteID; }
    void setNoteID(const QString &noteID);

    bool exists() const { return note().has_value(); }
    QString dayLine() const;
    QString clockText() const;
    QString presetLabel() const;
    QString presetSymbol() const;
    QString preset() const;
    QString text() const;
    QVariantList photos() const;
    double photoAspect() const;
    QString waitingText() const;
    bool canEdit() const;
    QString deleteTitle() const;

    // The note as the detail shows it: none while its deletion waits or when the smoke lacks it.
    std::optional<SmokeNote> note() const;

    // The mosaic's tiles for a width: { x, y, width, height }.
    Q_INVOKABLE QVariantList tileFrames(double width) const;
    Q_INVOKABLE double mosaicHeight(double width) const;
    Q_INVOKABLE bool hasPhoto(const QString &photoID) const;
    // Hidden at once, with the store's undo.
    Q_INVOKABLE void deleteNote();

Q_SIGNALS:
    void storeChanged();
    void changed();

private:
    std::optional<Smoke> smoke() const;

    QPointer<FleetStore> m_store;
    tessel::Following m_following;
    QString m_smokeID;
    QString m_noteID;
};

} // namespace cinderly
