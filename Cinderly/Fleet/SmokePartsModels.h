#pragma once

#include "Cinderly/Fleet/StoreListModel.h"

namespace cinderly {

struct Smoke;

// A list of one smoke's parts, read again whenever the store changes that smoke:
// `NoteListModel { store: AppModel.store; smokeID: page.smokeID }`.
class SmokePartsModel : public StoreListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString smokeID READ smokeID WRITE setSmokeID NOTIFY smokeIDChanged)

public:
    const QString &smokeID() const { return m_smokeID; }
    void setSmokeID(const QString &smokeID);

Q_SIGNALS:
    void smokeIDChanged();

protected:
    SmokePartsModel(QList<QByteArray> roles, QObject *parent);

    void follow(FleetStore &store, QObject *context) override;
    // The smoke as the store holds it, or null.
    const Smoke *smoke() const;
    // Reads the list again after a change of the smoke or of what the store hides.
    void changed();

private:
    QString m_smokeID;
    bool m_smokeChanged = false;
};

// The phases of the smoke's plan, in order.
//
// Roles: the properties of the `phase` value type (id, kind, name, plannedDuration, startedAt,
// isNew), then `phase`, the whole value.
class PhaseListModel : public SmokePartsModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PhaseListModel(QObject *parent = nullptr);

protected:
    QStringList currentKeys() const override;
    QVariantList rowValues(const QString &key) const override;
};

// The notes of the smoke's journal in their stored order (by time), pending ones included; a note
// whose deletion waits is left out, and so is a photo whose deletion waits.
//
// Roles: the properties of the `note` value type (id, time, text, preset, presetLabel, title,
// symbol, photoCount, photos, author, isPending), then `note`, the whole value.
class NoteListModel : public SmokePartsModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit NoteListModel(QObject *parent = nullptr);

protected:
    void follow(FleetStore &store, QObject *context) override;
    QStringList currentKeys() const override;
    QVariantList rowValues(const QString &key) const override;
};

// The photos of one note of the smoke, in order, without those whose deletion waits.
//
// Roles: the properties of the `photo` value type (id, noteID, width, height, thumbWidth,
// thumbHeight, createdAt, isPending), then `photo`, the whole value.
class PhotoListModel : public SmokePartsModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString noteID READ noteID WRITE setNoteID NOTIFY noteIDChanged)

public:
    explicit PhotoListModel(QObject *parent = nullptr);

    const QString &noteID() const { return m_noteID; }
    void setNoteID(const QString &noteID);

Q_SIGNALS:
    void noteIDChanged();

protected:
    void follow(FleetStore &store, QObject *context) override;
    QStringList currentKeys() const override;
    QVariantList rowValues(const QString &key) const override;

private:
    QString m_noteID;
};

// The smoker slots of the smoke, in the service's order.
//
// Roles: the properties of the `smokeDevice` value type (id, position, kind, name, kindLabel,
// smokerID, cookID, startPhaseID, stopPhaseID, state, issue, startedAt, stoppedAt), then `device`,
// the whole value.
class SmokeDeviceListModel : public SmokePartsModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SmokeDeviceListModel(QObject *parent = nullptr);

protected:
    QStringList currentKeys() const override;
    QVariantList rowValues(const QString &key) const override;
};

} // namespace cinderly
