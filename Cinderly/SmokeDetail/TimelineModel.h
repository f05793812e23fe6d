#pragma once

// The rows of a smoke's timeline for a list view that makes only the rows in view: the groups
// latest first, each group's items latest first, the group's heading carried by its first row.
//
//     TimelineModel { store: ...; smokeID: ...; showsAutomatic: ...; now: ... }
//
// Roles: itemID, kind ("note", "phaseStart", "finish", "deviceStart", "deviceStop", "event"),
// symbol, time (the clock time in the smoke's zone), title, secondary (drawn in the secondary ink),
// smallTitle, heading (on the first row of a group, else empty), firstInGroup, noteID, isPending,
// photoCount, firstPhotoID, firstPhotoPending (its upload still waits), photoLabel ("1 photo").

#include "Cinderly/Fleet/SmokePartsModels.h"

#include <QtCore/qhash.h>
#include <QtCore/qvariantlist.h>

namespace cinderly {

class TimelineModel : public SmokePartsModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showsAutomatic READ showsAutomatic WRITE setShowsAutomatic NOTIFY showsAutomaticChanged)
    // Milliseconds since 1970; 0: the page clock's now.
    Q_PROPERTY(double now READ now WRITE setNow NOTIFY nowChanged)
    // The show/hide button of automatic events applies: some device of the smoke has a cook.
    Q_PROPERTY(bool hasRecordings READ hasRecordings NOTIFY summaryChanged)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY summaryChanged)
    // The first three one-tap presets: { preset, label, symbol }.
    Q_PROPERTY(QVariantList quickPresets READ quickPresets NOTIFY summaryChanged)

public:
    explicit TimelineModel(QObject *parent = nullptr);

    bool showsAutomatic() const { return m_showsAutomatic; }
    void setShowsAutomatic(bool shows);
    double now() const { return m_now; }
    void setNow(double now);
    bool hasRecordings() const { return m_hasRecordings; }
    bool canEdit() const { return m_canEdit; }
    const QVariantList &quickPresets() const { return m_quickPresets; }

    // Deletes the note as the timeline shows it, with the store's undo; only where the smoke may
    // be edited.
    Q_INVOKABLE bool deleteNote(const QString &noteID);

Q_SIGNALS:
    void showsAutomaticChanged();
    void nowChanged();
    void summaryChanged();

protected:
    void follow(FleetStore &store, QObject *context) override;
    QStringList currentKeys() const override;
    QVariantList rowValues(const QString &key) const override;

private:
    void setSummary(bool hasRecordings, bool canEdit, QVariantList quickPresets) const;

    bool m_showsAutomatic = false;
    double m_now = 0;
    // What currentKeys() read, for rowValues() and the summary.
    mutable QHash<QString, QVariantList> m_rows;
    mutable bool m_hasRecordings = false;
    mutable bool m_canEdit = false;
    mutable QVariantList m_quickPresets;
};

} // namespace cinderly
